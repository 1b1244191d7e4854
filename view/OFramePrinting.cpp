// The frame's printing commands and the notifications of the controls on
// its tool bars.

#include "dialogs/PrintDialogs.h"
#include "platform/MainWindow.h"
#include "platform/WinMessages.h"
#include "view/OFrame.h"
#include "view/PrintPreviewView.h"
#include "view/TableView.h"

void COFrame::OnFilePrintSetup() {
  CWnd* main = GetMainWindow();
  // Sending the command to itself would come back here without end.
  if (main == this) {
    PrinterSetup();
    return;
  }
  if (main != nullptr) main->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
}

void COFrame::OnFilePrintPreview() {
  if (CTableView* view = GetActiveTableView()) RunPrintPreview(this, *view);
}

bool COFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0 || FindControlEntry(HIWORD(wParam), LOWORD(wParam)) != nullptr)
    return CFrameWnd::OnCommand(wParam, lParam);
  CWnd* view = GetActiveView();
  if (view == nullptr || !view->IsWindow()) return CFrameWnd::OnCommand(wParam, lParam);
  view->SendMessage(WM_COMMAND, wParam, lParam);
  return true;
}
