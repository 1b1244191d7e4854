#pragma once
// The runner of a process without a display to show anything on: it reports
// each interaction on stderr and answers as closing it would (Cancel; OK for a
// plain box), so that nothing waits for a user who is not there.

#include "platform/UiRunner.h"

class HeadlessUiRunner final : public UiRunner {
 public:
  int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
  int RunModal(CDialog& dialog) override;
  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override;
  std::unique_ptr<IDialogWindow> ShowModeless(CDialog& dialog) override;
};
