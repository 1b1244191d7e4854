// What the view hands to the frame that holds it.

#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

void CTableView::SendCursorPos(CPoint pointPx) {
  CPoint screen = ClientToScreen(pointPx);
  if (GetParent() != nullptr) GetParent()->SendMessage(kMessageMoveCursorPos, 0, LPARAM(&screen));
}

void CTableView::SetFrameOpenPath(const std::string& path) {
  if (auto* frame = dynamic_cast<COFrame*>(GetParent())) frame->SetPendingOpenPath(path);
}
