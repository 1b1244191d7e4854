#pragma once
// The program's runner: message boxes as QMessageBox, dialogs as a QDialog
// built from their template.

#include "platform/UiRunner.h"

class QtUiRunner final : public UiRunner {
 public:
  int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
  int RunModal(CDialog& dialog) override;
  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override;
  // A dialog window over the active window that does not block it.
  std::unique_ptr<IDialogWindow> ShowModeless(CDialog& dialog) override;

 public:
  int RunFileDialog(SFileDialogRequest& request) override;
  int RunColourDialog(SColourDialogRequest& request) override;
  CSize DialogBaseUnits(const SDialogTemplate& dialogTemplate) override;

 public:
  void ShowStatus(CDialog& dialog) override;
  void PumpStatus(CDialog& dialog) override;
  void HideStatus(CDialog& dialog) override;

 public:
  void ShowWhatsThis(const std::string& text, CPoint screen) override;
};
