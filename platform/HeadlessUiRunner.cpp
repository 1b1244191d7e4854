/*
 * Each request writes one line to stderr and returns at once, so no call here blocks.
 */
#include "platform/HeadlessUiRunner.h"

#include <cstdio>

#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"

int HeadlessUiRunner::ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  // The texts arrive in GB2312 and are converted to UTF-8 for the log.
  std::fprintf(stderr, "[no display] message box \"%s\" (%s, flags 0x%x) closed unanswered\n",
               Gb2312ToUtf8(text).c_str(), Gb2312ToUtf8(caption).c_str(), flags);
  return DefaultCloseAnswer(flags);
}

UINT HeadlessUiRunner::TrackPopupMenu(const CMenuData& menu, CPoint screen) {
  std::fprintf(stderr, "[no display] popup menu of %zu items at (%d, %d) dismissed\n", menu.size(), screen.x, screen.y);
  // 0 means that no command was chosen.
  return 0;
}

int HeadlessUiRunner::RunModal(CDialog& dialog) {
  std::fprintf(stderr, "[no display] dialog %s cancelled unshown\n", dialog.GetTemplateName().c_str());
  return IDCANCEL;
}

std::unique_ptr<IDialogWindow> HeadlessUiRunner::ShowModeless(CDialog& dialog) {
  std::fprintf(stderr, "[no display] modeless dialog %s open unshown\n", dialog.GetTemplateName().c_str());
  // There is no window object to own, so callers must accept null.
  return nullptr;
}
