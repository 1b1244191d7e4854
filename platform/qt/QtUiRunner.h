#pragma once
// The program's runner: message boxes as QMessageBox, dialogs as a QDialog
// built from their template.

#include "platform/UiRunner.h"

class QtUiRunner final : public UiRunner {
 public:
  int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
  int RunModal(CDialog& dialog) override;
  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override;

 public:
  void ShowModeless(CDialog& dialog) override;
  void PumpModeless(CDialog& dialog) override;
  void HideModeless(CDialog& dialog) override;
};
