// Zoom, the page grid and scrolling: page sizes at the zoom, pages per row,
// the grid's offset in the client area, which pages are placed, the scroll
// ranges, the scroll bars' codes, the wheel, and keeping an object or the
// caret in view. Vertical positions count divisor pixels each, so that the
// range stays below 0x7FFF while the pixel offset stays exact.
//
// Painting: the pages' bodies first, then their objects, then the text
// selection; double-buffered when the grid moved, and the background only
// where no page lies; a print job's page at the print scale; pictures of
// objects for the clipboard.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/BasicObj.h"
#include "model/ObjectList.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "platform/PrintInfo.h"
#include "platform/SystemMetrics.h"
#include "text/TextTool.h"
#include "view/PageNumTip.h"
#include "view/PrintSettings.h"
#include "view/TableView.h"

namespace {
// SetZoom turns kRelative into kPercent before storing the mode, and LayoutPages switches between
// kPercent and kMultiPage by itself.
enum ZoomMode { kRelative = 0, kPercent = 1, kPageWidth = 2, kPageHeight = 3, kWholePage = 4, kTwoPages = 5, kMultiPage = 6 };
// Client space kept free around one page (the gaps and a margin).
constexpr int kFitMarginPx = 9;
constexpr int kMultiPageMarginPx = 15;
constexpr int kPagesAcross = 5;
constexpr int kZoomStep = 10;
// Keeps the vertical scroll range below 0x7FFF.
constexpr int kMaxScrollUnits = 32767;
// A page that is not placed lies this far above the grid.
constexpr int kParkedTop = -32767;
constexpr int kMapModeText = 1;

// Left free above and below the grid's last page at the end of the range.
constexpr int kEndMarginPx = 6;
// Kept visible around an object scrolled into view.
constexpr int kEnsureMarginPx = 5;
// Between the caret and the client edge after scrolling to it.
constexpr int kCaretMarginPx = 3;
// The uncovered strip is repainted this much wider.
constexpr int kStripSlackPx = 3;

int Sign(int v) { return v < 0 ? -1 : 1; }
}  // namespace

// Without a form the count is 0, so callers need only one test for having nothing to lay out.
int CTableView::PageCount() const { return m_pWorkForm != nullptr ? m_pWorkForm->GetPageCount() : 0; }

// The form must exist. A page extent of 254 at zoom 100 and resolution 96 gives 100 * 254 * 96 /
// 25400 = 96 pixels.
CSize CTableView::PageSizeAt(int zoom) const {
  const CSize size = m_pWorkForm->GetPageSize();
  return CSize(MulDiv(zoom * size.cx, m_nResolution, 25400), MulDiv(zoom * size.cy, m_nResolution, 25400));
}

void CTableView::SetZoom(int mode, int percent) {
  if (m_pWorkForm == nullptr) return;
  // The form keeps the request as it came in, even when there are no pages; the view's own mode
  // and zoom get the resolved values further down.
  m_pWorkForm->SetZoomMode(mode);
  m_pWorkForm->SetZoom(percent);
  if (PageCount() == 0) return;
  const CRect client = GetClientRect();
  m_clientSize = CSize(client.Width(), client.Height());
  const CSize page = PageSizeAt(100);
  // Both extents are divisors in the fits that follow.
  if (page.cx == 0 || page.cy == 0) return;
  // A client 1009 pixels wide and a page 800 wide at 100 percent give 1000 * 100 / 800 = 125
  // percent.
  const int widthFit = MulDiv(m_clientSize.cx - kFitMarginPx, 100, page.cx);
  const int heightFit = MulDiv(m_clientSize.cy - kFitMarginPx, 100, page.cy);
  int zoom = percent;
  switch (mode) {
    case kRelative:
      // Here percent is a change, not a level: 100 with -10 gives 90. The mode becomes kPercent,
      // so that the result is kept as a plain level.
      zoom = m_nZoom + percent;
      mode = kPercent;
      break;
    case kPercent: break;
    case kPageWidth: zoom = widthFit; break;
    case kPageHeight: zoom = heightFit; break;
    case kWholePage: zoom = std::min(widthFit, heightFit); break;
    case kTwoPages:
      zoom = std::min(MulDiv(m_clientSize.cx - kFitMarginPx, 100, 2 * page.cx + kPageGapPx), heightFit);
      break;
    case kMultiPage:
      // Zero asks for five pages across. MulDiv rounds to the nearest, so one percent is taken off
      // to keep the fifth page from being pushed out: a client of 1015 and a page of 800 give 25 -
      // 1 = 24.
      if (zoom == 0) zoom = MulDiv(m_clientSize.cx - kMultiPageMarginPx, 100, kPagesAcross * page.cx) - 1;
      break;
    default: return;
  }
  m_nZoomMode = mode;
  m_nZoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // The order matters: the layout sets the page size, pages per row and offset; placing uses them
  // and may reflow; the scroll sizes need the final layout; and EnsureVisible scrolls within those
  // ranges.
  LayoutPages(false);
  PlaceVisiblePages();
  UpdateScrollSizes();
  NotifyUpdateRuler();
  EnsureVisible(nullptr);
  if (IsWindow()) InvalidateRect(nullptr, true);
}

void CTableView::ZoomIn() {
  SetZoom(kPercent, m_nZoom + kZoomStep);
  // The caret was placed for the old zoom, so whoever owns it, the text tool or the single
  // selected object, must set it again after SetZoom.
  if (IsTextMode()) static_cast<CTextTool*>(GetTextTool())->RefreshCaret(this);
  else if (m_selection.size() == 1) m_selection.front()->UpdateCaret(this);
}

void CTableView::ZoomOut() {
  SetZoom(kPercent, m_nZoom - kZoomStep);
  if (IsTextMode()) static_cast<CTextTool*>(GetTextTool())->RefreshCaret(this);
  else if (m_selection.size() == 1) m_selection.front()->UpdateCaret(this);
}

// Works out the grid from the client size and zoom, then moves the offset only as far as needed to
// keep the current page's row in view. The scroll flag says whether pixels already on screen are
// shifted too. PlaceVisiblePages has to follow, since page origins are not touched here.
void CTableView::LayoutPages(bool scroll) {
  const int count = PageCount();
  if (count == 0) return;
  const CSize page = PageSizeAt(m_nZoom);
  // At least one pixel, since the sizes are used as divisors and a small zoom may round to zero.
  m_pageSize = CSize(std::max(1, page.cx), std::max(1, page.cy));
  const int cw = m_clientSize.cx;
  const int ch = m_clientSize.cy;
  // A row of n pages needs n + 1 gaps, so one gap is taken off first. With a gap of 10, say, a
  // client of 1000 and pages of 300 give 990 / 310 = 3 pages.
  const int fit = std::max(1, (cw - kPageGapPx) / (m_pageSize.cx + kPageGapPx));
  switch (m_nZoomMode) {
    case kPercent:
      m_nPerRow = fit;
      // The mode follows the number of pages that fit, because a multi-page grid starts at the top
      // left while a single column is centred.
      if (fit > 1) m_nZoomMode = kMultiPage;
      break;
    case kMultiPage:
      m_nPerRow = fit;
      if (fit == 1) m_nZoomMode = kPercent;
      break;
    case kTwoPages: m_nPerRow = 2; break;
    default: m_nPerRow = 1; break;
  }
  m_layoutSize.cx = m_nPerRow * (m_pageSize.cx + kPageGapPx) + kPageGapPx;
  // Rounds up, so that a part-filled last row counts: 7 pages at 3 per row make 9 / 3 = 3 rows.
  m_nRows = (count + m_nPerRow - 1) / m_nPerRow;
  m_layoutSize.cy = m_nRows * (m_pageSize.cy + kPageGapPx) + kPageGapPx;

  // A grid of 1200 in a client of 1000 may be offset from -200 to 0, which lets neither edge come
  // inside the client.
  if (m_layoutSize.cx > cw) m_layoutOffset.x = std::clamp(m_layoutOffset.x, cw - m_layoutSize.cx, 0);
  else m_layoutOffset.x = m_nZoomMode == kMultiPage ? 0 : (cw - m_layoutSize.cx) / 2;

  const int oldY = m_layoutOffset.y;
  // A grid that fits in height needs no scrolling, so the rest, which shifts and repaints the
  // window, is skipped.
  if (m_layoutSize.cy <= ch) {
    m_layoutOffset.y = m_nZoomMode == kMultiPage ? 0 : (ch - m_layoutSize.cy) / 2;
    return;
  }
  const int current = m_pPage != nullptr ? std::max(0, m_pWorkForm->GetPageIndex(m_pPage)) : 0;
  const int rowTop = RowTop(current);
  const int rowClientTop = rowTop + m_layoutOffset.y;
  // Only when the current page's row lies wholly outside the client is it brought to the top; a
  // row partly in view stays where it is.
  if (rowClientTop + m_pageSize.cy + kPageGapPx <= 0 || rowClientTop >= ch) m_layoutOffset.y = -rowTop;
  // The offset runs from 0 down to the grid's end plus a small margin: a client of 600 and a grid
  // of 2000 give -1409 as the lowest value.
  m_layoutOffset.y = std::max(std::min(m_layoutOffset.y, 0), ch - kFitMarginPx - m_layoutSize.cy);

  SetHasInvalidAreas(true);
  if (!IsWindow()) return;
  const int dy = m_layoutOffset.y - oldY;
  if (dy == 0) return;
  // After a move of more than the client height no pixel on screen can be reused.
  if (std::abs(dy) > ch) {
    InvalidateRect(nullptr, true);
    return;
  }
  if (scroll) {
    // Hidden so that its image is not carried along with the moved pixels. Hiding is counted, so
    // each HideCaret needs its ShowCaret.
    HideCaret();
    ScrollWindow(0, dy);
    ShowCaret();
  }
  // Content moving down uncovers the top, content moving up the bottom: -40 in a client of 600
  // leaves 560 to 600 to repaint.
  const CRect strip = dy > 0 ? CRect(0, 0, cw, dy) : CRect(0, ch + dy, cw, ch);
  InvalidateRect(&strip, true);
}

// Finds the pages whose rows meet the client and gives them origins relative to m_ptLayoutOrigin.
// Origins from an earlier offset are dropped first, so this must run after each change of offset,
// page size or pages per row.
void CTableView::PlaceVisiblePages() {
  const int count = PageCount();
  m_pageOrigins.clear();
  if (count == 0) {
    m_visiblePages.clear();
    return;
  }
  m_layoutOffset.y = std::max(m_layoutOffset.y, -m_layoutSize.cy);
  const int stride = m_pageSize.cy + kPageGapPx;
  // Whole rows above the client are skipped: an offset of -1000, a stride of 400 and 3 pages per
  // row give 1000 / 400 = 2 rows, so page index 6 comes first.
  const int first = m_layoutOffset.y < 0 ? std::min(count - 1, -m_layoutOffset.y / stride * m_nPerRow) : 0;
  // In the same example a client of 600 gives (600 + 1000) / 400 + 1 = 5 rows, so index 14 is last
  // unless the document ends sooner.
  const int last = std::min(count - 1, ((m_clientSize.cy - m_layoutOffset.y) / stride + 1) * m_nPerRow - 1);
  if (m_pPage != nullptr) {
    const int current = m_pWorkForm->GetPageIndex(m_pPage);
    // The current page is used even when out of view, so it gets an origin far above the client
    // instead of none.
    if (current < first || current > last) SetPageOrigin(m_pPage, CPoint(kPageGapPx, kParkedTop));
  }
  // The first placed row is folded into the origin: -1000 + 2 * 400 = -200. Page origins thus
  // start at one gap and stay small however long the document is.
  m_ptLayoutOrigin = CPoint(m_layoutOffset.x, m_layoutOffset.y + first / m_nPerRow * stride);
  for (int i = first; i <= last; ++i) {
    const int column = (i - first) % m_nPerRow;
    const int row = (i - first) / m_nPerRow;
    SetPageOrigin(m_pWorkForm->GetPage(i),
                  CPoint(kPageGapPx + column * (m_pageSize.cx + kPageGapPx), kPageGapPx + row * stride));
  }
  m_visiblePages.clear();
  for (int i = first; i <= last; ++i) m_visiblePages.push_back(m_pWorkForm->GetPage(i));
  // Pages up to the last shown reflow the columns a new layout changed; a
  // reflow that adds or removes pages lays the grid out again.
  for (int i = 0; i <= last && i < m_pWorkForm->GetPageCount(); ++i) m_pWorkForm->GetPage(i)->ReflowColumns(this);
  // The list just built may no longer match the form's pages, so everything is done again until a
  // reflow leaves the count alone. The inner call has then already notified the ruler.
  if (m_pWorkForm->GetPageCount() != count) {
    LayoutPages(false);
    PlaceVisiblePages();
    UpdateScrollSizes();
    return;
  }
  NotifyUpdateRuler();
}

void CTableView::UpdateScrollSizes() {
  if (PageCount() == 0) return;
  const int ch = m_clientSize.cy;
  // A grid of 100000 in a client of 600 gives 99408 / 32167 + 1 = 4 pixels per unit, and the
  // extent becomes 600 + 99409 / 4 = 25452.
  m_nDivisor = std::max(1, (m_layoutSize.cy - ch + 8) / (kMaxScrollUnits - ch) + 1);
  const int extent =
      m_layoutSize.cy <= ch ? m_layoutSize.cy : ch + (m_layoutSize.cy - ch + kFitMarginPx) / m_nDivisor;
  if (!IsWindow()) return;
  // Both thumbs go to zero before the range changes and are set again from the offsets, so that no
  // old position is read against the new range.
  SetScrollPos(SB_HORZ, 0);
  SetScrollPos(SB_VERT, 0);
  SetScrollSizes(kMapModeText, CSize(m_layoutSize.cx, extent));
  // From here on OnPrepareDC shifts the drawing origin.
  m_bScrollSizesSet = true;
  if (m_layoutSize.cx > m_clientSize.cx) SetScrollPos(SB_HORZ, -m_layoutOffset.x);
  if (m_layoutSize.cy > ch) SetScrollPos(SB_VERT, -(m_layoutOffset.y / m_nDivisor));
}

// True for each page of the placed rows, the last of which may lie just below the client.
bool CTableView::IsPageVisible(const CTablePage* page) const {
  return std::find(m_visiblePages.begin(), m_visiblePages.end(), page) != m_visiblePages.end();
}

// Points in the gaps between pages, or beside the grid, give null.
CTablePage* CTableView::PageFromPoint(CPoint pointPx) const {
  const CPoint layout(pointPx.x - m_ptLayoutOrigin.x, pointPx.y - m_ptLayoutOrigin.y);
  for (CTablePage* page : m_visiblePages) {
    const CPoint origin = GetPageOrigin(page);
    if (CRect(origin, m_pageSize).PtInRect(layout)) return page;
  }
  return nullptr;
}

// Gives a page number counted from 1, the first of the row at the thumb. With a span of 25000, 10
// rows and 3 pages per row, a thumb 12500 units down is at row 5, so page 16. The product is taken
// in 64 bits because position times rows can outgrow an int.
int CTableView::PageAtThumb(int pos, int minPos, int end) const {
  const int span = (m_clientSize.cy - kEndMarginPx) / m_nDivisor + end - minPos;
  const int row = span > 0 ? int(int64_t(pos - minPos) * m_nRows / span) : 0;
  return std::clamp(row * m_nPerRow + 1, 1, std::max(1, PageCount()));
}

void CTableView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)bar;
  const int ch = m_clientSize.cy;
  int minPos = 0, maxPos = 0;
  GetScrollRange(SB_VERT, &minPos, &maxPos);
  const int end = GetScrollLimit(SB_VERT);
  const int current = GetScrollPos(SB_VERT);
  int step = 0;
  bool thumb = false;
  int target = current;
  switch (code) {
    case SB_LINEUP:
      if (current <= minPos) return;
      step = -(ch / 10);
      break;
    case SB_LINEDOWN:
      if (current >= end) return;
      step = ch / 10;
      break;
    case SB_PAGEUP:
      if (current <= minPos) return;
      // A page step leaves a few pixels of the previous view visible.
      step = -(ch - kEndMarginPx);
      break;
    case SB_PAGEDOWN:
      if (current >= end) return;
      step = ch - kEndMarginPx;
      break;
    case SB_THUMBTRACK:
      if (m_pPageNumTip) m_pPageNumTip->ShowPage(PageAtThumb(int(pos), minPos, end));
      thumb = true;
      target = int(pos);
      break;
    case SB_THUMBPOSITION:
      thumb = true;
      target = int(pos);
      break;
    case SB_ENDSCROLL:
      if (m_pPageNumTip) m_pPageNumTip->Hide();
      return;
    default: return;
  }
  // A line or page step moves the thumb at least one unit, and the content
  // by whole units, so that the thumb follows the content.
  if (!thumb) target = current + Sign(step) * std::max(std::abs(step) / m_nDivisor, 1);
  target = std::clamp(target, minPos, std::max(minPos, end));
  const int oldOffset = m_layoutOffset.y;
  // Only the change is scaled, so pixels that are no multiple of the divisor survive: 3 units at
  // divisor 4 move 12 pixels from wherever the offset stood.
  m_layoutOffset.y -= (target - current) * m_nDivisor;
  SetScrollPos(SB_VERT, target);
  // Whole units seldom hit the ends exactly, so both ends are set to their exact pixel offset.
  if (target == 0) m_layoutOffset.y = 0;
  else if (target == end && ch + kEndMarginPx < m_layoutSize.cy) m_layoutOffset.y = ch - m_layoutSize.cy - kEndMarginPx;
  const int dy = m_layoutOffset.y - oldOffset;
  PlaceVisiblePages();
  if (!IsWindow() || dy == 0) return;
  if (std::abs(dy) > ch) {
    SetHasInvalidAreas(true);
    InvalidateRect(nullptr, true);
    return;
  }
  ScrollWindow(0, dy);
  const CRect strip = dy > 0 ? CRect(0, 0, m_clientSize.cx, dy + kStripSlackPx)
                             : CRect(0, ch + dy - kStripSlackPx, m_clientSize.cx, ch);
  InvalidateRect(&strip, true);
}

// Horizontal positions are plain pixels, with no divisor, so the change in position is also the
// distance to scroll.
void CTableView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)bar;
  // Steps follow the client height, as they always have.
  const int ch = m_clientSize.cy;
  int minPos = 0, maxPos = 0;
  GetScrollRange(SB_HORZ, &minPos, &maxPos);
  const int current = GetScrollPos(SB_HORZ);
  int target = current;
  switch (code) {
    case SB_LINELEFT: target = current - ch / 10; break;
    case SB_LINERIGHT: target = current + ch / 10; break;
    case SB_PAGELEFT: target = current - (ch - kEndMarginPx); break;
    case SB_PAGERIGHT: target = current + (ch - kEndMarginPx); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = int(pos); break;
    default: return;
  }
  target = std::clamp(target, minPos, std::max(minPos, GetScrollLimit(SB_HORZ)));
  const int change = target - current;
  if (change == 0) return;
  SetScrollPos(SB_HORZ, target);
  m_layoutOffset.x = std::min(0, m_layoutOffset.x - change);
  PlaceVisiblePages();
  if (!IsWindow()) return;
  if (std::abs(change) > m_clientSize.cx) {
    SetHasInvalidAreas(true);
    InvalidateRect(nullptr, true);
    return;
  }
  ScrollWindow(-change, 0);
  // Moving right by 30 shifts the content left and uncovers the last 30 columns; moving left
  // uncovers the first ones.
  const CRect strip = change < 0 ? CRect(0, 0, -change, ch) : CRect(m_clientSize.cx - change, 0, m_clientSize.cx, ch);
  InvalidateRect(&strip, true);
}

bool CTableView::OnMouseWheel(UINT flags, short delta, CPoint p) {
  (void)flags;
  (void)p;
  CScrollBar* bar = GetScrollBarCtrl(SB_VERT);
  if (bar == nullptr || !bar->IsWindowEnabled()) return true;
  // Whole steps come out of the added-up deltas and are sent as line messages, so the wheel obeys
  // the same limits as the scroll bar's arrows.
  const int steps = m_wheel.Add(delta);
  for (int i = 0; i < std::abs(steps); ++i) SendMessage(WM_VSCROLL, steps > 0 ? SB_LINEUP : SB_LINEDOWN);
  return true;
}

void CTableView::EnsureVisible(CBasicObj* obj) {
  if (m_pWorkForm == nullptr || !IsWindow()) return;
  if (m_layoutSize.cx <= m_clientSize.cx && m_layoutSize.cy <= m_clientSize.cy) return;
  // A new layout brings the current page's row back into the client, since it moves the offset
  // when that row is out of view.
  if (m_pPage != nullptr && !IsPageVisible(m_pPage)) {
    LayoutPages(false);
    PlaceVisiblePages();
    UpdateScrollSizes();
  }
  if (obj == nullptr) obj = GetFirstSelected();
  CRect target;
  // With the text tool the caret is the target: its column may be a page tall.
  const bool caretTarget = obj == nullptr && IsTextMode() && GetCaretSize().cy > 0;
  if (obj != nullptr) target = obj->GetViewRect(this);
  else if (caretTarget) target = CRect(GetCaretPos(), GetCaretSize());
  else if (m_pPage != nullptr) target = LayoutToClientRect(CRect(GetPageOrigin(m_pPage), m_pageSize));
  else return;
  target.InflateRect(0, kEnsureMarginPx);
  if (target.Width() < 1) target.right = target.left + 1;
  if (target.Height() < 1) target.bottom = target.top + 1;
  const CRect client(0, 0, m_clientSize.cx, m_clientSize.cy);
  if (target.left >= 0 && target.top >= 0 && target.right <= client.right && target.bottom <= client.bottom) return;

  int dy = 0;
  if (caretTarget) {
    if (target.top < kCaretMarginPx) dy = target.top - kCaretMarginPx;
    else if (target.bottom > client.bottom - kCaretMarginPx) dy = target.bottom - (client.bottom - kCaretMarginPx);
  } else if (target.top < 0 || target.bottom > client.bottom) {
    // Centred, unless it cannot fit: then its top, where reading starts, not
    // its middle with neither edge in view.
    dy = target.Height() > client.Height() ? target.top : target.CenterPoint().y - client.Height() / 2;
  }
  // Sent as a thumb position, so OnVScroll does the clamping. At position 5 with divisor 4, -50
  // pixels give 5 - 12 = -7; it survives the cast to UINT and back and is raised to the range's
  // minimum.
  if (dy != 0) OnVScroll(SB_THUMBPOSITION, UINT(GetScrollPos(SB_VERT) + dy / m_nDivisor), nullptr);
  if (m_layoutSize.cx > m_clientSize.cx && (target.left < 0 || target.right > client.right)) {
    const int dx =
        target.Width() > client.Width() ? target.left - kEnsureMarginPx : target.CenterPoint().x - client.Width() / 2;
    OnHScroll(SB_THUMBPOSITION, UINT(std::max(0, GetScrollPos(SB_HORZ) + dx)), nullptr);
  }
}

void CTableView::OnPrepareDC(CDC* dc) {
  if (!m_bScrollSizesSet) return;
  // Logical coordinates are layout coordinates.
  dc->SetViewportOrg(m_ptLayoutOrigin);
}

// While a repaint of moved content is due, the clip is drawn off screen and copied in one go;
// otherwise drawing goes straight to the window.
void CTableView::OnDraw(CDC* dc) {
  if (m_pWorkForm == nullptr || IsPrinting()) return;
  if (!HasInvalidAreas()) {
    DrawContent(*dc);
    return;
  }
  CRect clip;
  dc->GetClipBox(&clip);
  if (!clip.IsRectEmpty()) {
    CImageDC buffer(clip.Width(), clip.Height(), GetSysColor(COLOR_BTNSHADOW), m_nResolution);
    buffer.SetViewportOrg(-clip.left, -clip.top);
    DrawContent(buffer);
    buffer.SetViewportOrg(0, 0);
    dc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &buffer, 0, 0, SRCCOPY);
  }
  SetHasInvalidAreas(false);
}

void CTableView::DrawContent(CDC& dc) {
  CRect clip;
  dc.GetClipBox(&clip);
  // Page origins are added to whatever origin the DC came with, so the same code serves the window
  // and the buffer.
  const CPoint base = dc.GetViewportOrg();
  std::vector<CTablePage*> shown;
  for (CTablePage* page : m_visiblePages)
    if (CRect meet; meet.IntersectRect(CRect(GetPageOrigin(page), m_pageSize), clip)) shown.push_back(page);
  for (CTablePage* page : shown) {
    const CPoint origin = GetPageOrigin(page);
    dc.SetViewportOrg(base.x + origin.x, base.y + origin.y);
    page->DrawPage(this, dc);
    page->DrawOverlay(this, dc);
  }
  // Objects draw relative to the current page.
  CTablePage* const current = m_pPage;
  // A second pass, so that no page's body can cover an object drawn for an earlier page.
  for (CTablePage* page : shown) {
    const CPoint origin = GetPageOrigin(page);
    dc.SetViewportOrg(base.x + origin.x, base.y + origin.y);
    m_pPage = page;
    page->Draw(this, &dc);
  }
  m_pPage = current;
  dc.SetViewportOrg(base);
  if (!IsPrintPreview()) {
    if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->HasSelection()) first->PaintSelection(this, dc);
    if (IsTextMode()) {
      auto* tool = static_cast<CTextTool*>(GetTextTool());
      if (tool->HasNonEmptySelection(this)) tool->InvalidateSelection(this, &dc);
    }
  }
}

bool CTableView::OnEraseBkgnd(CDC* dc) {
  CRect clip;
  dc->GetClipBox(&clip);
  if (clip.IsRectEmpty()) return true;
  // The pages are cut out of the filled area, as they paint their own bodies and would flicker if
  // erased first.
  CRgn pages;
  for (CTablePage* page : m_visiblePages) {
    const CRect placed = LayoutToClientRect(CRect(GetPageOrigin(page), m_pageSize));
    pages.CombineRgn(pages, CRgn::FromRect(placed), RGN_OR);
  }
  CRgn background;
  background.CombineRgn(CRgn::FromRect(clip), pages, RGN_DIFF);
  dc->FillRgn(background, CBrush(GetSysColor(COLOR_BTNSHADOW)));
  return true;
}

void CTableView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (m_pWorkForm == nullptr) return;
  CTablePage* const current = m_pPage;
  const int zoom = m_nZoom;
  // The print job counts pages from 1, the form from 0.
  CTablePage* page = PrintSettings().bigPage ? current : m_pWorkForm->GetPage(info->m_nCurPage - 1);
  if (page == nullptr) return;
  m_pPage = page;
  m_nZoom = PrintSettings().scale;
  page->Print(this, *dc);
  m_nZoom = zoom;
  m_pPage = current;
}

// ---- pictures of objects ----

std::unique_ptr<CDib> CTableView::RenderObjectsToBitmap(const std::vector<CBasicObj*>& objects, int percent) {
  if (objects.empty() || percent <= 0) return nullptr;
  const CRect bounds = GetObjectsBounds(objects);
  if (bounds.IsRectEmpty()) return nullptr;
  const int mode = m_nZoomMode, zoom = m_nZoom;
  constexpr int kPercentMode = 1;
  SetZoomState(kPercentMode, percent);
  CRect px = RectToPixels(bounds);
  const auto pixels = [&] { return uint64_t(px.Width() + 1) * uint64_t(px.Height() + 1); };
  // Pixels grow with the square of the zoom; step down to what the limit takes.
  for (int fit = percent; pixels() > CDib::kMaxPixels && fit > 1;) {
    // Twice the limit squared out: four times too many pixels at 100 percent give 100 * 0.5 - 1 =
    // 49. The minus one makes each round smaller, so the loop ends.
    fit = std::max(1, int(fit * std::sqrt(double(CDib::kMaxPixels) / double(pixels()))) - 1);
    SetZoomState(kPercentMode, fit);
    px = RectToPixels(bounds);
  }
  std::unique_ptr<CDib> picture;
  if (pixels() <= CDib::kMaxPixels) {
    CImageDC dc(px.Width() + 1, px.Height() + 1, GetSysColor(COLOR_WINDOW), m_nResolution);
    // The objects stay where they are: the picture's origin moves to them.
    dc.SetViewportOrg(-px.left, -px.top);
    // Drawn as unselected: the picture shows the objects, not their handles.
    std::vector<CBasicObj*> selected;
    // The view's own selection is set aside, not copied, and the second swap puts it back
    // unchanged.
    selected.swap(Selection());
    for (CBasicObj* obj : objects) obj->Draw(this, &dc);
    selected.swap(Selection());
    picture = std::make_unique<CDib>(dc.ToDib());
  }
  SetZoomState(mode, zoom);
  return picture;
}

std::unique_ptr<CDib> CTableView::RenderObjectsToSize(const std::vector<CBasicObj*>& objects, int widthPx,
                                                      int heightPx) {
  std::unique_ptr<CDib> natural = RenderObjectsToBitmap(objects, 100);
  if (natural == nullptr || natural->Width() <= 0 || natural->Height() <= 0) return nullptr;
  // The smaller ratio keeps the picture inside both limits: 200 by 100 into 100 by 100 gives 50
  // percent.
  const int percent = std::min(widthPx * 100 / natural->Width(), heightPx * 100 / natural->Height());
  return RenderObjectsToBitmap(objects, percent);
}

bool CTableView::CopyBitmapToClipboard(const std::vector<CBasicObj*>& objects) {
  // The picture is made before the clipboard is opened, so that the clipboard is held only while
  // the data is handed over.
  const std::unique_ptr<CDib> picture = RenderObjectsToBitmap(objects, 100);
  if (picture == nullptr || !OpenClipboard()) return false;
  const std::vector<uint8_t> packed = picture->WritePacked();
  const bool placed =
      SetClipboardData(CF_DIB, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  CloseClipboard();
  return placed;
}
