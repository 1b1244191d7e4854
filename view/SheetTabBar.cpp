/*
 * Shows the document's work sheets as a row of slanted tabs beside a small scroll bar, with a
 * splitter at the right end that resizes the bar. PlaceChildren divides the client area,
 * LayoutTabs computes the tabs from the scroll offset, and both drawing and hit testing use that
 * one layout. Drawing also stores the width and end of the tabs, which scrolling and the context
 * menu read later, so these are as fresh as the last paint. Switching sheets, resizing and menu
 * commands go through the frame.
 */
#include "view/SheetTabBar.h"

#include <algorithm>

#include "model/VexelData.h"
#include "platform/ImageDC.h"
#include "platform/PaintDC.h"
#include "platform/StringTable.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {
constexpr int IDS_SWITCH_WORKFORM = 41686;  // 切换工作表
constexpr int IDS_INSERT_SHEET = 42050;         // 插入工作表(&I)
constexpr int IDS_INSERT_SHEET_LAST = 42051;    // 在最后插入工作表(&L)
constexpr int IDS_INSERT_SHEET_BEFORE = 42052;  // 在前插入工作表(&A)
constexpr int IDS_INSERT_SHEET_AFTER = 42053;   // 在后插入工作表(&B)
constexpr int IDS_COPY_SHEET = 42054;           // 复制工作表(&C)
constexpr int IDS_PASTE_SHEET = 42055;          // 粘贴工作表(&P)
constexpr int IDS_PASTE_SHEET_LAST = 42056;     // 在最后粘贴工作表(&L)
constexpr int IDS_PASTE_SHEET_BEFORE = 42057;   // 在前粘贴工作表(&A)
constexpr int IDS_PASTE_SHEET_AFTER = 42058;    // 在后粘贴工作表(&B)
constexpr int IDS_DELETE_SHEET = 42059;         // 删除工作表(&D)
constexpr int IDS_RENAME_SHEET = 42060;         // 重命名工作表(&R)
// The sheet list of the menu appears from this many sheets on, with at most
// kMaxSwitchItems of them.
constexpr int kSwitchMenuFromSheets = 6;
constexpr int kMaxSwitchItems = 30;
// The tab's slanted sides: 10 pixels out at the top, 4 at the bottom.
constexpr int kTopSlantPx = 10;
constexpr int kBottomSlantPx = 4;
constexpr int kTextTopPx = 2;
constexpr int kAreaGapPx = 2;
constexpr int kLightWeight = 300;
constexpr char kSongFace[] = "\xCB\xCE\xCC\xE5";  // 宋体
constexpr COLORREF kSplitterFace = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kSplitterShadow = RGB(0x80, 0x80, 0x80);

// Eight tenths of the bar's height, rounded down: a bar of 17 pixels gives 13.
CFont TabFont(int barHeight) {
  LOGFONT lf;
  lf.lfHeight = barHeight * 8 / 10;
  lf.lfWeight = kLightWeight;
  // The sheet names are Chinese text; the Latin face has none of its glyphs
  // here and no system font linking lends them, so the Song face draws them.
  lf.lfFaceName = kSongFace;
  return CFont(lf);
}
}  // namespace

BEGIN_MESSAGE_MAP(CSheetTabBar, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

bool CSheetTabBar::Create(COFrame* frame, CVexelData* document, COLORREF color) {
  // The members are set before CWnd::Create because creating the window already sends it messages,
  // and their handlers may use them.
  m_pFrame = frame;
  m_pDocument = document;
  m_crBackground = color;
  SetBackgroundColor(color);
  // Keeps the frame's own painting out of the bar's area.
  frame->ModifyStyle(0, WS_CLIPCHILDREN);
  const int height = GetSystemMetrics(SM_CYVTHUMB);
  const CRect client = frame->GetClientRect();
  // Lies along the frame's bottom edge. The width is held at 0 or more for a tab bar narrower than
  // the splitter.
  const CRect rect(0, client.bottom - height, std::max(frame->GetTabBarWidth() - kSplitterWidthPx, 0), client.bottom);
  return CWnd::Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, frame, kSheetTabBarId);
}

// Returning -1 makes the window's creation fail.
int CSheetTabBar::OnCreate() {
  if (CWnd::OnCreate() == -1) return -1;
  const int h = GetSystemMetrics(SM_CYVTHUMB);
  m_font = TabFont(h);
  if (!m_wndScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 2 * h, h), this, 1)) return -1;
  PlaceChildren();
  return 0;
}

void CSheetTabBar::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  PlaceChildren();
}

// Sets m_rcTabArea, on which drawing, hit testing and the splitter depend, so it runs on creation
// and at each size change. A bar 17 pixels high has its scroll bar from 0 to 34 and its tabs from
// 36 on.
void CSheetTabBar::PlaceChildren() {
  const CRect client = GetClientRect();
  const int h = client.Height();
  // A size message can arrive before the scroll bar has a window.
  if (m_wndScroll.IsWindow()) m_wndScroll.MoveWindow(CRect(0, 0, 2 * h, h));
  // The lower bound keeps the area from getting a negative width in a very narrow bar; it is then
  // empty and DrawTabs returns at once.
  m_rcTabArea = CRect(2 * h + kAreaGapPx, 0, std::max(2 * h + kAreaGapPx, client.right - kSplitterWidthPx), h);
}

std::string CSheetTabBar::GetTabName(int index) const {
  return m_pDocument != nullptr ? m_pDocument->GetWorkFormName(index) : std::string();
}

// Measures afresh at each call, so a renamed sheet or a new offset needs no cache to be cleared.
// The x values count from the left of the tab area, not of the bar.
std::vector<CSheetTabBar::STab> CSheetTabBar::LayoutTabs() const {
  std::vector<STab> tabs;
  if (m_pDocument == nullptr) return tabs;
  // This tiny image is never shown; it just lends a device context for measuring in the font that
  // DrawTabs uses.
  CImageDC measure(1, 1);
  measure.SelectObject(m_font);
  const int h = m_rcTabArea.Height();
  int x = m_nOffset + kFirstTabXPx;
  for (int i = 0; i < m_pDocument->GetWorkFormCount(); ++i) {
    const CWorkForm* sheet = m_pDocument->GetWorkForm(i);
    STab tab;
    // An asterisk marks a sheet with a password. It is part of the measured label, so the tab is
    // wide enough for it; GetTabName returns the name without it.
    tab.label = (sheet->GetSheetPassword().empty() ? std::string() : std::string("*")) + sheet->GetName();
    tab.x = x;
    tab.w = measure.GetTextExtent(tab.label).cx;
    // Runs top left, bottom left, bottom right, top right. With x = 50 and a name 40 wide, the top
    // reaches from 40 to 100 and the bottom from 46 to 94.
    tab.outline[0] = CPoint(x - kTopSlantPx, 0);
    tab.outline[1] = CPoint(x - kBottomSlantPx, h);
    tab.outline[2] = CPoint(x + tab.w + kBottomSlantPx, h);
    tab.outline[3] = CPoint(x + tab.w + kTopSlantPx, 0);
    tab.textRect = CRect(x - kBottomSlantPx, kTextTopPx, x + tab.w + kBottomSlantPx, h);
    x += tab.w + kTabAdvancePx;
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

// Returns -1 outside the tab area and past the last tab.
int CSheetTabBar::TabFromPoint(int x, int y) const {
  if (!m_rcTabArea.PtInRect(CPoint(x, y))) return -1;
  const int at = x - m_rcTabArea.left;
  const std::vector<STab> tabs = LayoutTabs();
  // Each tab owns the span from 6 pixels before its name to where the next
  // one's span begins, so every pixel of a name picks its own tab.
  for (size_t i = 0; i < tabs.size(); ++i) {
    const int from = tabs[i].x - kFirstTabXPx;
    // Open on the left and closed on the right, so a pixel on the border of two spans belongs to
    // the left tab alone.
    if (from < at && at <= from + tabs[i].w + kTabAdvancePx) return int(i);
  }
  return -1;
}

CRect CSheetTabBar::GetSplitterRect() const {
  const CRect client = GetClientRect();
  return CRect(m_rcTabArea.right, 0, client.right, client.bottom);
}

// All of the bar's drawing happens here. Returning true tells Windows that the background is done,
// so no default erase wipes the tabs.
bool CSheetTabBar::OnEraseBkgnd(CDC* dc) {
  if (m_pDocument != nullptr && m_pDocument->GetWorkFormCount() > 0) DrawTabs(*dc);
  DrawSplitter(*dc);
  // What the tabs and the splitter leave: the scroll bar's strip and the gap.
  const CRect client = GetClientRect();
  dc->FillSolidRect(CRect(0, 0, m_rcTabArea.left, client.bottom), m_crBackground);
  return true;
}

// Constructing the paint DC begins the paint, which sends the erase message that draws the bar.
// Changes therefore have to call Invalidate(true); without the erase flag nothing would be
// redrawn.
void CSheetTabBar::OnPaint() { CPaintDC dc(this); }

void CSheetTabBar::DrawTabs(CDC& dc) {
  if (m_rcTabArea.IsRectEmpty()) return;
  // The tabs are drawn into an image and copied in one go, which avoids flicker and cuts off
  // whatever sticks out of the tab area.
  CImageDC image(m_rcTabArea.Width(), m_rcTabArea.Height(), m_crBackground);
  image.SelectObject(m_font);
  image.SetBkMode(TRANSPARENT);
  image.SelectStockPen(BLACK_PEN);
  const std::vector<STab> tabs = LayoutTabs();
  auto drawTab = [&](const STab& tab, COLORREF fill) {
    image.SelectObject(CBrush(fill));
    image.Polygon(tab.outline, 4);
    const CSize size = image.GetTextExtent(tab.label);
    image.TextOut(tab.textRect.left + (tab.textRect.Width() - size.cx) / 2,
                  tab.textRect.top + (tab.textRect.Height() - size.cy) / 2, tab.label);
  };
  // The sum of all tab spans, independent of the offset; OnHScroll uses it as its limit.
  m_nTabsWidth = 0;
  for (const STab& tab : tabs) {
    drawTab(tab, m_crBackground);
    m_nTabsWidth += tab.w + kTabAdvancePx;
  }
  const int afterLast = tabs.empty() ? m_nOffset + kFirstTabXPx : tabs.back().x + tabs.back().w + kTabAdvancePx;
  // In the bar's own coordinates, with two bar heights of slack: an area starting at 36, 17 high,
  // with tabs ending at 200 gives 36 + 200 + 34 = 270. OnRButtonDown offers no menu from there on.
  m_nTabsEnd = m_rcTabArea.left + afterLast + 2 * m_rcTabArea.Height();
  // The current tab is drawn a second time after all others, so no neighbour's slanted side covers
  // it. An index outside the list highlights nothing.
  if (m_nCurrent >= 0 && m_nCurrent < int(tabs.size())) {
    const STab& current = tabs[size_t(m_nCurrent)];
    drawTab(current, RGB(255, 255, 255));
    // Its top edge in white: the current sheet joins the page above.
    const int oldRop = image.SetROP2(R2_WHITE);
    // R2_WHITE draws white whatever the pen's colour, so the black pen can stay selected; the old
    // mode is put back afterwards.
    image.MoveTo(current.outline[0]);
    image.LineTo(current.outline[3]);
    image.SetROP2(oldRop);
  }
  dc.BitBlt(m_rcTabArea.left, m_rcTabArea.top, m_rcTabArea.Width(), m_rcTabArea.Height(), &image, 0, 0, SRCCOPY);
}

// Draws a raised ridge, lit from the top left: for a strip starting at 100 the white line stands
// at 101 and the grey one at 103. The white top line stops short of the grey one, so that keeps
// its full height.
void CSheetTabBar::DrawSplitter(CDC& dc) {
  const CRect strip = GetSplitterRect();
  if (strip.IsRectEmpty()) return;
  dc.FillSolidRect(strip, kSplitterFace);
  const int left = strip.left + 1;
  const int right = strip.left + 3;
  dc.FillSolidRect(CRect(right, strip.top, right + 1, strip.bottom), kSplitterShadow);
  dc.FillSolidRect(CRect(left, strip.bottom - 1, right + 1, strip.bottom), kSplitterShadow);
  dc.FillSolidRect(CRect(left, strip.top, left + 1, strip.bottom - 1), RGB(255, 255, 255));
  dc.FillSolidRect(CRect(left, strip.top, right, strip.top + 1), RGB(255, 255, 255));
}

void CSheetTabBar::OnLButtonDown(UINT, CPoint point) {
  if (GetSplitterRect().PtInRect(point)) {
    m_bDragging = true;
    m_ptLastDrag = point;
    // With the capture, moves and the button's release still reach the bar once the pointer has
    // left it.
    SetCapture();
    return;
  }
  const int index = TabFromPoint(point.x, point.y);
  // Only asks the frame to switch; m_nCurrent is not changed here.
  if (index >= 0 && m_pFrame != nullptr) m_pFrame->ActivateWorkForm(index);
}

void CSheetTabBar::OnRButtonDown(UINT, CPoint point) {
  if (m_pFrame == nullptr || !m_rcTabArea.PtInRect(point)) return;
  const int index = TabFromPoint(point.x, point.y);
  // The tab under the pointer is activated first, so the menu's commands meet the sheet that was
  // clicked.
  if (index >= 0) m_pFrame->ActivateWorkForm(index);
  if (point.x >= m_nTabsEnd || !m_pFrame->IsSheetMenuEnabled()) return;
  // The choice arrives at the frame as a command.
  m_pFrame->TrackPopupMenu(BuildMenu(), TPM_RIGHTBUTTON, ClientToScreen(point));
}

// Built anew for each click, so the sheet list follows the document.
CMenuData CSheetTabBar::BuildMenu() const {
  auto item = [](UINT id, int textId) { return CMenuItem{id, LoadStringRes(textId), MF_STRING, {}}; };
  CMenuData menu = {
      {0, LoadStringRes(IDS_INSERT_SHEET), MF_POPUP,
       {item(ID_INSERT_WORKFORM_LAST, IDS_INSERT_SHEET_LAST), item(ID_INSERT_WORKFORM_BEFORE, IDS_INSERT_SHEET_BEFORE),
        item(ID_INSERT_WORKFORM_AFTER, IDS_INSERT_SHEET_AFTER)}},
      item(ID_COPY_WORKFORM, IDS_COPY_SHEET),
      {0, LoadStringRes(IDS_PASTE_SHEET), MF_POPUP,
       {item(ID_PASTE_WORKFORM_LAST, IDS_PASTE_SHEET_LAST), item(ID_PASTE_WORKFORM_BEFORE, IDS_PASTE_SHEET_BEFORE),
        item(ID_PASTE_WORKFORM_AFTER, IDS_PASTE_SHEET_AFTER)}},
      item(ID_DELETE_WORKFORM, IDS_DELETE_SHEET),
      item(ID_RENAME_WORKFORM, IDS_RENAME_SHEET),
  };
  const int count = m_pDocument != nullptr ? m_pDocument->GetWorkFormCount() : 0;
  if (count >= kSwitchMenuFromSheets) {
    CMenuItem sheets{0, LoadStringRes(IDS_SWITCH_WORKFORM) + "(&6)", MF_POPUP, {}};
    // Item i carries the first switch id plus i, so the third sheet has first + 2 and reads "3."
    // before its name. With 40 sheets the first 30 are listed.
    for (int i = 0; i < std::min(count, kMaxSwitchItems); ++i)
      sheets.submenu.push_back({CTableView::ID_SWITCH_WORKFORM_FIRST + UINT(i),
                                "&" + std::to_string(i + 1) + "." + m_pDocument->GetWorkFormName(i), MF_STRING, {}});
    menu.push_back(std::move(sheets));
  }
  return menu;
}

void CSheetTabBar::OnMouseMove(UINT, CPoint point) {
  if (!m_bDragging || m_pFrame == nullptr) return;
  const int h = GetClientRect().Height();
  const int lowest = 2 * h + kSplitterWidthPx;
  // In a narrow frame the right-hand limit could fall below the left one, and std::clamp needs its
  // bounds in order. At a bar height of 17, a frame 800 wide allows up to 800 - 51 = 749.
  const int highest = std::max(lowest, m_pFrame->GetClientRect().Width() - 3 * h);
  // A fast drag past a limit stops at the limit rather than being dropped.
  const int x = std::clamp(point.x, lowest, highest);
  const bool atLimit = x != point.x;
  // Small moves are skipped to save layouts, except at a limit, which the splitter could otherwise
  // miss by a few pixels.
  if (x == m_ptLastDrag.x || (!atLimit && std::abs(x - m_ptLastDrag.x) < kSplitterStepPx)) return;
  // The width has to be stored before the layout that uses it.
  m_pFrame->SetTabBarWidth(x);
  m_pFrame->RecalcLayout();
  // Keeps the clamped position, so the next distance counts from where the splitter really stands.
  m_ptLastDrag = CPoint(x, point.y);
  Invalidate(true);
}

void CSheetTabBar::OnLButtonUp(UINT, CPoint) {
  if (!m_bDragging) return;
  m_bDragging = false;
  ReleaseCapture();
}

bool CSheetTabBar::OnSetCursor(CWnd*, UINT, UINT) {
  const CPoint at = ScreenToClient(GetCursorPos());
  // The drag flag keeps the sizing cursor while the pointer runs ahead of the splitter.
  SetCursor(CCursorId::System(GetSplitterRect().PtInRect(at) || m_bDragging ? IDC_SIZEWE : IDC_ARROW));
  return true;
}

void CSheetTabBar::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  int offset = m_nOffset;
  if (code == SB_LINELEFT) offset -= kScrollStepPx;
  else if (code == SB_LINERIGHT) offset += kScrollStepPx;
  else return CWnd::OnHScroll(code, pos, bar);
  // The offset runs from 0 downwards. With tabs 300 wide, 0 to -299 is accepted; a step beyond
  // either end is dropped whole, not shortened.
  if (offset <= 0 && -offset < m_nTabsWidth) {
    m_nOffset = offset;
    Invalidate(true);
  }
  CWnd::OnHScroll(code, pos, bar);
}
