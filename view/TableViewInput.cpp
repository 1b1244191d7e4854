// Mouse input and the scrolling it drives: points reach the current page and
// its tool in layout coordinates, then the host hears of them (the host's
// handler may replace the document or delete the sheet, so nothing held
// before a raise is used after it); the right button's menus; the
// auto-scroll timer while a tool drags outside the client area, the page
// keys with the caret following, and the arrow keys moving the selected
// objects; and what the view hands to its frame.
//
// Keys and typed text: the combinations that are text-tool commands become
// those commands, sent to the view itself so that the host reaches the same
// handlers; other keys go to the current tool or the active object.
// Characters, the input method's result and characters from the host become
// cells for the text tool or the one selected object.

#include <algorithm>

#include "model/BasicObj.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEventSink.h"

namespace {
enum ContextMenuSetting { kBuiltinMenu = 1, kUserMenu = 2 };

constexpr int kNoScroll = -1;
// Points probed above the old caret when no page lies under it (the gap).
constexpr int kCaretProbesPx[] = {0, 6, 12, 18};
// The caret's new place is kept this far inside its column.
constexpr int kColumnInsetPx = 5;
}  // namespace

CPoint CTableView::ClientToLayout(CPoint pointPx) const {
  return CPoint(pointPx.x - m_ptLayoutOrigin.x, pointPx.y - m_ptLayoutOrigin.y);
}

void CTableView::TellFrameOfEdits() {
  if (GetParent() != nullptr) GetParent()->SendMessage(WM_IDLEUPDATECMDUI, 1);
}

void CTableView::MakePageCurrentAt(CPoint pointPx) {
  CTablePage* page = PageFromPoint(pointPx);
  if (page == nullptr || page == m_pPage) return;
  // The selection belongs to the page it was made on.
  Select(nullptr, false);
  SetCurrentPage(page, 0);
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
  if (!IsInitialised() || m_pWorkForm == nullptr) return;
  SetCapture();
  SetFocus();
  MakePageCurrentAt(point);
  NotifyUpdateRuler();
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnLButtonDown(this, flags, at);
  if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->IsActive() == 0) HideCaret();
  if (m_pEventSink != nullptr) m_pEventSink->FireLButtonDown();
  TellFrameOfEdits();
}

void CTableView::OnMouseMove(UINT flags, CPoint point) {
  SendCursorPos(point);
  if (m_pWorkForm == nullptr) return;
  if (GetProtectMode() == 2) {
    CBasicObj* first = GetFirstSelected();
    if (first == nullptr || (first->GetLock() != 0 && first->IsActive() == 0)) return;
  }
  if ((flags & MK_LBUTTON) != 0 && IsTextMode()) {
    if (CTablePage* page = PageFromPoint(point); page != nullptr) SetCurrentPage(page, 0);
  }
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnMouseMove(this, flags, at);
}

void CTableView::OnLButtonUp(UINT flags, CPoint point) {
  if (m_pWorkForm == nullptr) return;
  if (IsTextMode()) {
    if (CTablePage* page = PageFromPoint(point); page != nullptr) SetCurrentPage(page, 0);
  }
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnLButtonUp(this, flags, at);
  ReportSelFont();
  if (m_pEventSink != nullptr) m_pEventSink->FireLButtonUp();
  TellFrameOfEdits();
}

void CTableView::OnLButtonDblClk(UINT flags, CPoint point) {
  if (m_pWorkForm == nullptr || GetProtectMode() == 1) return;
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnLButtonDblClk(this, flags, at);
  ReportSelFont();
  if (m_pEventSink != nullptr) m_pEventSink->FireDblClick();
}

void CTableView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  HandleKey(key, repeat, flags);
  if (m_pEventSink == nullptr) return;
  m_pEventSink->FireKeyDown(int(key), int(flags));
  // The handler may have replaced everything; only the sink is asked again.
  if (m_pEventSink != nullptr && key != VK_CONTROL && GetKeyState(VK_CONTROL) < 0)
    m_pEventSink->FireCtrlKeyDown(int(key), int(flags));
}

void CTableView::OnRButtonDown(UINT flags, CPoint point) {
  if (!IsInitialised() || m_pWorkForm == nullptr || GetKeyState(VK_LBUTTON) < 0) return;
  MakePageCurrentAt(point);
  NotifyUpdateRuler();
  if (m_pPage != nullptr) m_pPage->OnRButtonDown(this, flags, ClientToLayout(point));
  if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->IsActive() == 0) HideCaret();
  if (GetKeyState(VK_LBUTTON) < 0 || m_pEventSink == nullptr) return;
  m_pEventSink->FirePopupMenu();
  if (m_pEventSink == nullptr) return;
  switch (m_pEventSink->GetContextMenuSetting()) {
    case kBuiltinMenu: ShowBuiltinMenu(point); break;
    // Without a menu file the user menu would only ever report a failed
    // open; the built-in menu stands in until a file is set.
    case kUserMenu:
      if (m_pEventSink->GetUserMenuFile().empty()) ShowBuiltinMenu(point);
      else ShowUserMenu(point);
      break;
    default: break;
  }
}

void CTableView::OnTimer(UINT id) {
  if (id != CDrawTool::kAutoScrollTimer) {
    CScrollView::OnTimer(id);
    return;
  }
  const CPoint cursor = ScreenToClient(CWnd::GetCursorPos());
  const CRect client = CWnd::GetClientRect();
  if (client.PtInRect(cursor)) return;
  const int hPos = GetScrollPos(SB_HORZ), vPos = GetScrollPos(SB_VERT);
  int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
  GetScrollRange(SB_HORZ, &hMin, &hMax);
  GetScrollRange(SB_VERT, &vMin, &vMax);
  m_nAutoScrollH = kNoScroll;
  if (cursor.x <= client.left && hPos > hMin)
    m_nAutoScrollH = SB_LINELEFT;
  else if (cursor.x >= client.right && hPos < GetScrollLimit(SB_HORZ))
    m_nAutoScrollH = SB_LINERIGHT;
  m_nAutoScrollV = kNoScroll;
  // The bottom edge counts one pixel early.
  if (cursor.y <= client.top && vPos > vMin)
    m_nAutoScrollV = SB_LINEUP;
  else if (cursor.y >= client.bottom - 1 && vPos < GetScrollLimit(SB_VERT))
    m_nAutoScrollV = SB_LINEDOWN;
  if (m_nAutoScrollH != kNoScroll)
    SendMessage(WM_HSCROLL, UINT(m_nAutoScrollH));
  else if (m_nAutoScrollV != kNoScroll)
    SendMessage(WM_VSCROLL, UINT(m_nAutoScrollV));
  // The rulers mark the cursor even when the replay below is skipped.
  SendCursorPos(cursor);

  // The drag goes on where the content now lies under the cursor.
  if (IsTextMode()) {
    if (CTablePage* page = PageFromPoint(cursor); page != nullptr) SetCurrentPage(page, 0);
  } else if (GetProtectMode() != 0) {
    return;
  }
  UINT flags = MK_LBUTTON;
  if (GetKeyState(VK_SHIFT) < 0)
    flags = MK_SHIFT;
  else if (GetKeyState(VK_CONTROL) < 0)
    flags = MK_CONTROL;
  OnMouseMove(flags, cursor);
  CScrollView::OnTimer(id);
}

void CTableView::PageScroll(UINT key) {
  if (m_pWorkForm == nullptr || m_layoutSize.cy <= m_clientSize.cy) return;
  const bool caretFollows = IsTextMode() && OwnTextTool()->GetCaretTextObj(this) != nullptr;
  const CPoint caret = GetCaretPos();
  OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
  if (!caretFollows) return;
  CTablePage* page = nullptr;
  CPoint at = caret;
  for (int up : kCaretProbesPx) {
    at = CPoint(caret.x, caret.y - up);
    if ((page = PageFromPoint(at)) != nullptr) break;
  }
  if (page == nullptr) return;
  SetCurrentPage(page, 1);
  CPoint point = ClientToPagePoint(at, page);
  CBasicObj* column = page->ColumnAt(this, point);
  if (column == nullptr) column = page->GetColumn(0);
  if (column == nullptr) return;
  const CRect box = column->GetRect();
  const int inset = ScaleToDoc(kColumnInsetPx);
  point.x = std::clamp(point.x, box.left + inset, std::max(box.left + inset, box.right - inset));
  point.y = std::clamp(point.y, box.top + inset, std::max(box.top + inset, box.bottom - inset));
  // A click there puts the caret into the column; the release ends the
  // press, so that the next key or click starts afresh.
  const CPoint layout = PageToLayoutPoint(PointToPixels(point), page);
  m_pPage->OnLButtonDown(this, MK_LBUTTON, layout);
  m_pPage->OnLButtonUp(this, 0, layout);
  if (HasCapture()) ReleaseCapture();
}

void CTableView::MoveSelectionByKey(UINT key) {
  CBasicObj* first = GetFirstSelected();
  if (first == nullptr || first->IsInTextRun() || m_pPage == nullptr) return;
  int dx = 0, dy = 0;
  switch (key) {
    case VK_LEFT: dx = -m_nMoveStep; break;
    case VK_RIGHT: dx = m_nMoveStep; break;
    case VK_UP: dy = -m_nMoveStep; break;
    case VK_DOWN: dy = m_nMoveStep; break;
    default: return;
  }
  const std::vector<CBasicObj*> moved = m_selection;
  const int page = m_pWorkForm != nullptr ? m_pWorkForm->GetPageIndex(m_pPage) : 0;
  UndoManager().RecordMove(UndoMode::NewEdit, moved, -dx, -dy, page, page);
  for (CBasicObj* obj : moved) obj->MoveBy(this, dx, dy);
  EnsureVisible(nullptr);
  if (m_pPage != nullptr) m_pPage->RewrapText(this);
}

// ---- what the view hands to the frame that holds it ----

void CTableView::SendCursorPos(CPoint pointPx) {
  CPoint screen = ClientToScreen(pointPx);
  if (GetParent() != nullptr) GetParent()->SendMessage(kMessageMoveCursorPos, 0, LPARAM(&screen));
}

void CTableView::SetFrameOpenPath(const std::string& path) {
  if (auto* frame = dynamic_cast<COFrame*>(GetParent())) frame->SetPendingOpenPath(path);
}

CViewServices* CTableView::SendFrameCommand(UINT commandId) {
  auto* frame = dynamic_cast<COFrame*>(GetParent());
  if (frame == nullptr) return this;
  frame->SendMessage(WM_COMMAND, commandId, 0);
  CTableView* active = frame->GetActiveTableView();
  return active != nullptr ? active : this;
}

namespace {
constexpr UINT kKeyA = 'A';
constexpr UINT kKeyC = 'C';
constexpr UINT kKeyV = 'V';
constexpr UINT kKeyX = 'X';
constexpr UINT kKeyY = 'Y';
constexpr UINT kKeyZ = 'Z';
constexpr int kReadOnly = 1;
constexpr int kFormFill = 2;

struct SKeyCommand {
  UINT key;
  UINT command;
};
constexpr SKeyCommand kCtrlShiftKeys[] = {{VK_END, ID_TEXT_SELECT_TO_DOC_END}, {VK_HOME, ID_TEXT_SELECT_TO_DOC_START}};
constexpr SKeyCommand kCtrlKeys[] = {
    {VK_END, ID_TEXT_MOVE_TO_DOC_END}, {VK_HOME, ID_TEXT_MOVE_TO_DOC_START}, {kKeyA, ID_EDIT_SELECT_ALL},
    {kKeyC, ID_EDIT_COPY},           {kKeyV, ID_EDIT_PASTE},              {kKeyX, ID_EDIT_CUT},
    {kKeyY, ID_EDIT_REDO},           {kKeyZ, ID_EDIT_UNDO},               {VK_INSERT, ID_EDIT_COPY},
};
constexpr SKeyCommand kShiftKeys[] = {
    {VK_END, ID_TEXT_SELECT_TO_LINE_END}, {VK_HOME, ID_TEXT_SELECT_TO_LINE_START}, {VK_LEFT, ID_TEXT_SELECT_LEFT},
    {VK_UP, ID_TEXT_SELECT_UP},           {VK_RIGHT, ID_TEXT_SELECT_RIGHT},        {VK_DOWN, ID_TEXT_SELECT_DOWN},
    {VK_DELETE, ID_EDIT_CUT},             {VK_INSERT, ID_EDIT_PASTE},              {VK_TAB, ID_TABLE_PREV_CELL},
};

template <size_t N>
UINT CommandOf(const SKeyCommand (&table)[N], UINT key) {
  for (const SKeyCommand& entry : table)
    if (entry.key == key) return entry.command;
  return 0;
}

bool TakesInput(const CBasicObj* obj) { return obj != nullptr && (obj->GetLock() == 0 || obj->IsActive() != 0); }

constexpr uint16_t kFirstPrintable = 32;
// Longer results are left to the default processing, which types them as
// character pairs.
constexpr size_t kLongCompositionBytes = 98;
}  // namespace

CTextTool* CTableView::OwnTextTool() const { return static_cast<CTextTool*>(GetTextTool()); }

void CTableView::HandleKey(UINT key, UINT repeat, UINT flags) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  UINT command = 0;
  if (ctrl && shift) command = CommandOf(kCtrlShiftKeys, key);
  else if (ctrl) command = CommandOf(kCtrlKeys, key);
  else if (shift) command = CommandOf(kShiftKeys, key);
  if (command != 0) {
    SendMessage(WM_COMMAND, command);
    return;
  }
  if (key == VK_PRIOR || key == VK_NEXT) {
    if (CTextTool* tool = OwnTextTool(); tool != nullptr && tool->HasSelection(this)) tool->CancelSelection(this, true);
    PageScroll(key);
    return;
  }
  const int protect = GetProtectMode();
  if (protect == kReadOnly) return;
  if (protect == kFormFill && key != VK_ESCAPE && !TakesInput(GetFirstSelected())) return;
  if (IsTextMode()) {
    m_pCurrentTool->OnKeyDown(this, key, repeat, flags);
  } else if (m_selection.size() == 1 && m_selection.front()->IsActive() != 0 && key != VK_ESCAPE) {
    m_selection.front()->OnKeyDown(this, key, repeat, flags);
  } else {
    if (key == VK_ESCAPE) Select(nullptr, false);
    else if (key == VK_DELETE || key == VK_BACK) SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    else MoveSelectionByKey(key);
    return;
  }
  ReportSelFont();
  if (key == VK_DELETE || key == VK_BACK) TellFrameOfEdits();
}

bool CTableView::RefusesTyping() const {
  const int protect = GetProtectMode();
  if (protect == kReadOnly) return true;
  const CBasicObj* first = GetFirstSelected();
  return protect == kFormFill && first != nullptr && first->IsActive() == 0;
}

void CTableView::TypeCells(const std::string& cells, UINT repeat, UINT flags) {
  if (m_selection.empty() && !IsTextMode()) {
    SetCurrentTool(GetTextTool());
    m_bObjectMode = false;
  }
  if (IsTextMode()) m_pCurrentTool->OnChar(this, cells);
  else if (m_selection.size() == 1 && !cells.empty()) m_selection.front()->InsertText(this, cells, repeat, flags);
  TellFrameOfEdits();
}

void CTableView::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (RefusesTyping()) return;
  uint16_t code = 0;
  if (CombineCharInput(ch, code, m_nPendingLead) == 0 || code < kFirstPrintable) return;
  std::string cell;
  cell.push_back(char(code & 0xFF));
  cell.push_back(char(code >> 8));
  TypeCells(cell, repeat, flags);
}

void CTableView::InsertText(const std::string& cells) {
  if (RefusesTyping()) return;
  TypeCells(cells, 1, 0);
}

LRESULT CTableView::OnImeComposition(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  if ((lParam & GCS_RESULTSTR) == 0) return Default();
  const std::string result = ImmGetCompositionString(GCS_RESULTSTR);
  if (result.size() >= kLongCompositionBytes) return Default();
  // Runs of single-byte characters become cells; double-byte runs already are.
  size_t i = 0;
  while (i < result.size()) {
    const bool wide = IsControlOrLeadByte(uint8_t(result[i]));
    size_t end = i;
    while (end < result.size() && IsControlOrLeadByte(uint8_t(result[end])) == wide) end += wide ? 2 : 1;
    std::string run = result.substr(i, end - i);
    if (!wide) TextToCells(run);
    InsertText(run);
    i = end;
  }
  return 0;
}

LRESULT CTableView::OnMessageInsertChar(WPARAM lead, LPARAM trail) {
  if (GetProtectMode() == kReadOnly) return 0;
  InsertText(std::string{char(lead & 0xFF), char(trail & 0xFF)});
  return 0;
}
