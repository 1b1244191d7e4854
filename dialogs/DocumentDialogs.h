#pragma once
// The dialogs that the document and its objects show: the password prompt, the
// set-password dialog, the document-information sheet, the objects'
// property sheets and the rotated-character dialog.

#include "model/DocumentUi.h"

struct SUpperServices;

class CDocumentDialogs final : public IDocumentUi {
 public:
  bool PromptForPassword(const std::string& caption, const std::string& expected) override;
  std::optional<std::string> AskNewPassword(const std::string& caption, const std::string& current) override;
  bool EditDocInfo(CDocInfo& info) override;
  std::unique_ptr<IObjectPropertySheet> MakeObjectPropertySheet(const SObjectSheet& sheet, CBasicObj& obj) override;
  std::optional<std::string> AskRotateChar(const std::string& current) override;
};

// Fills the user interface's slot; the composition step installs the set.
void InstallDialogs(SUpperServices& services);
