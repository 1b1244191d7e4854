/*
 * Paints a ruler from measures pushed in by SetViewMeasures and from the selection, which
 * OnUpdateCmdUI polls at idle time and hands to SetObjectRect. These only store values and
 * invalidate; Draw later moves the origin to the page edge and lays down the band, then the
 * table's boxes or the scale. The cursor mark takes another path: it is inverted straight onto the
 * window, and Draw puts it back after painting. Create must come first, since it makes the window
 * and measures the font that thickness and label spacing depend on.
 */
#include "view/RulerBar.h"

#include <algorithm>
#include <string>

#include "model/BasicObj.h"
#include "model/WorkForm.h"
#include "platform/ImageDC.h"
#include "platform/PaintDC.h"
#include "platform/StringTable.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "table/TableFrame.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {
constexpr int IDS_PAGE_SETUP = 42040;          // 页面设置(&U)...
constexpr int IDS_HOR_RULER = 42041;           // 水平标尺(&H)
constexpr int IDS_VER_RULER = 42042;           // 垂直标尺(&V)
constexpr int IDS_RULER_BANDS = 42043;         // 标尺转换(&C)
constexpr int IDS_RULER_SCALE = 42044;         // 刻度尺(&A)
constexpr int IDS_RULER_LABELS = 42045;        // 行列标识(&B)
constexpr int IDS_RULER_TABLE_HEADER = 42046;  // 显示表头(&C)
constexpr int kSmallFontPoints = 7;
constexpr int kLargeFontPoints = 10;
// The page band starts this far into the ruler, across and along.
constexpr int kBandInsetPx = 4;
// The gap between the window-coloured extent and the shadow.
constexpr int kShadowGapPx = 4;
// Depth of the band: the client depth less this.
constexpr int kDepthMarginPx = 8;
// A private message in the WM_USER range; OnRepaint answers it by invalidating the whole ruler.
constexpr UINT kMessageRepaint = 0x7F0;
// The corner box runs from this inset to the depth plus the reach.
constexpr int kCornerInsetPx = 3;
constexpr int kCornerReachPx = 5;
constexpr BYTE kVariablePitch = 2;
constexpr BYTE kSwissFamily = 0x20;

CFont RulerFont(int points, int dpi) {
  LOGFONT lf;
  // A negative height asks for the character height without internal leading: 7 points at 96 dpi
  // give 7 * 96 / 72, rounded to 9, so -9.
  lf.lfHeight = -MulDiv(points, dpi, 72);
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = kVariablePitch | kSwissFamily;
  lf.lfFaceName = "Arial";
  return CFont(lf);
}

CBrush HalftoneBrush() {
  // Rows of 0xAA and 0x55; a set bit is white, so PATINVERT flips those pixels.
  CBrush::Pattern pattern{};
  for (int y = 0; y < 8; ++y) {
    const int bits = y % 2 == 0 ? 0xAA : 0x55;
    // The highest bit is the leftmost pixel, so even rows are white at x = 0, 2, 4, 6 and odd rows
    // at 1, 3, 5, 7. A one-pixel line in either direction therefore flips every second pixel and
    // looks dotted.
    for (int x = 0; x < 8; ++x) pattern[size_t(y * 8 + x)] = (bits & (0x80 >> x)) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  return CBrush::FromPattern(pattern);
}

const CMenuData& RulerMenu() {
  // Built on the first call and then kept, so the labels stay those the string table gave at that
  // moment.
  static const CMenuData menu = {
      {ID_PAGE_SETUP, LoadStringRes(IDS_PAGE_SETUP), MF_STRING, {}},
      {ID_TOGGLE_HOR_RULER, LoadStringRes(IDS_HOR_RULER), MF_STRING, {}},
      {ID_TOGGLE_VER_RULER, LoadStringRes(IDS_VER_RULER), MF_STRING, {}},
      {0, LoadStringRes(IDS_RULER_BANDS), MF_POPUP,
       {{ID_RULER_SCALE, LoadStringRes(IDS_RULER_SCALE), MF_STRING, {}},
        {ID_RULER_LABELS, LoadStringRes(IDS_RULER_LABELS), MF_STRING, {}},
        {ID_RULER_TABLE_HEADER, LoadStringRes(IDS_RULER_TABLE_HEADER), MF_STRING, {}}}},
  };
  return menu;
}
}  // namespace

BEGIN_MESSAGE_MAP(CRulerBar, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_SIZEPARENT, &CRulerBar::OnSizeParent)
  ON_MESSAGE(kMessageMoveCursorPos, &CRulerBar::OnMoveCursorPos)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRulerBar::OnIdleUpdate)
  ON_MESSAGE(kMessageRepaint, &CRulerBar::OnRepaint)
END_MESSAGE_MAP()

CRulerBar::CRulerBar(int direction) : m_nDirection(direction) {}

// The window starts with an empty rectangle and gets its place from OnSizeParent. CS_DBLCLKS is
// needed for OnLButtonDblClk to be called at all.
int CRulerBar::Create(COFrame* frame, DWORD style, UINT id) {
  m_pFrame = frame;
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  if (!CWnd::Create(style | WS_CHILD, CRect(), frame, id, std::string(), CS_DBLCLKS)) return 0;
  MeasureFont();
  return m_nThickness;
}

void CRulerBar::MeasureFont() {
  std::unique_ptr<CDC> dc = GetClientDC();
  // Stands in when the window yields no device context, so the measures below are set in either
  // case.
  CImageDC probe(1, 1);
  CDC& measure = dc ? *dc : probe;
  m_nVerticalResolution = measure.GetDeviceCaps(LOGPIXELSY);
  m_nResolution = IsHorizontal() ? measure.GetDeviceCaps(LOGPIXELSX) : m_nVerticalResolution;
  m_smallFont = RulerFont(kSmallFontPoints, m_nVerticalResolution);
  m_largeFont = RulerFont(kLargeFontPoints, m_nVerticalResolution);
  const CFont old = measure.SelectObject(m_smallFont);
  TEXTMETRIC tm;
  measure.GetTextMetrics(&tm);
  measure.SelectObject(old);
  m_nFontHeight = tm.tmHeight;
  m_nWidestChar = tm.tmMaxCharWidth;
  // Two character heights without leading, plus two pixels: a text height of 11 with a leading of
  // 2 gives 9 * 2 + 2 = 20.
  m_nThickness = (tm.tmHeight - tm.tmInternalLeading) * 2 + 2;
}

// Document units are 0.1 mm, 254 to the inch, and zoom is in percent, hence 254 * 100 = 25400. At
// zoom 100 and 96 dpi, 254 units give 96 pixels.
int CRulerBar::DocToPixels(int v) const { return MulDiv(v, m_nZoom * m_nResolution, 25400); }
int CRulerBar::PixelsToDoc(int px) const { return MulDiv(px, 25400, m_nVerticalResolution * m_nZoom); }

void CRulerBar::SetObjectRect(const CRect& rect, bool tableBand, bool force) {
  bool changed = false;
  // An empty rectangle keeps the last extent, so the band does not vanish for an object without
  // width or height.
  if (!rect.IsRectEmpty() && rect != m_rcObject) {
    m_rcObject = rect;
    changed = true;
  }
  if (tableBand != m_bTableBand) {
    m_bTableBand = tableBand;
    changed = true;
  }
  if ((changed || force) && IsWindow()) Invalidate(true);
}

void CRulerBar::OnUpdateCmdUI(COFrame* frame, bool disable) {
  (void)disable;
  // Looked up again on each update, so the stored view follows the frame's active one and becomes
  // null when there is none.
  m_pView = frame != nullptr ? frame->GetActiveTableView() : nullptr;
  if (m_pView == nullptr) return;
  CWorkForm* sheet = m_pView->GetCurrentWorkForm();
  if (sheet == nullptr) return;
  CRect extent;
  bool band = false;
  bool rangeChanged = false;
  if (const CBasicObj* obj = m_pView->GetFirstSelected()) {
    extent = obj->GetBoundRect();
    // Inside text the bounds are relative to the enclosing objects; the offset makes them page
    // relative, as the band needs.
    extent.OffsetRect(EnclosingOrigin(*obj));
    const auto* table = dynamic_cast<const CTableFrame*>(obj);
    if (table != nullptr && !table->CellSelection().Cells().empty()) {
      band = true;
      const SCellRange range = SelectedRange(*table);
      // A new cell range can leave both the table's rectangle and the band flag as they were, so
      // it has to force the repaint itself.
      rangeChanged = range != m_selRange;
      m_selRange = range;
    }
  }
  // Without a selection, or when the object's rectangle is all zero, the band shows the printable
  // area.
  if (extent == CRect()) extent = sheet->GetPrintRect();
  SetObjectRect(extent, band, rangeChanged);
}

bool CRulerBar::SetViewMeasures(int pageLength, int zoom, int pageOriginPx, int spanStart, int spanEnd) {
  // Unchanged measures return early, which spares a repaint when the view reports the same values
  // again.
  if (pageLength == m_nPageLength && zoom == m_nZoom && pageOriginPx == m_nPageOrigin && spanStart == m_nSpanStart &&
      spanEnd == m_nSpanEnd)
    return false;
  m_nPageLength = pageLength;
  // PixelsToDoc divides by the zoom, so zero must not be stored.
  m_nZoom = std::max(zoom, 1);
  m_nPageOrigin = pageOriginPx;
  m_nSpanStart = spanStart;
  m_nSpanEnd = spanEnd;
  if (IsWindow()) Invalidate(true);
  return true;
}

// Chooses a step in 0.1 mm, its number of divisions and the number a full step stands for
// (factor), all from how many pixels a step takes up. The loop at the end is then the same for
// each unit.
std::vector<CRulerBar::STick> CRulerBar::ScaleTicks(int unit) const {
  // Numbers need room: at least one and a half font heights apart.
  const int spacing = m_nFontHeight * 3 / 2;
  int step = 100;
  int divisions = 1;
  int factor = 10;
  bool everySecond = false;
  // Below these thresholds labels would crowd; the step doubles instead.
  auto metricDivisions = [&](int perUnitPx, int bigStep, int bigFactor) {
    // With a font height of 11 the spacing is 16. At zoom 100 and 96 dpi a centimetre is 38
    // pixels: 16 is not below 38 / 5 = 7 but is below 38, so there are 2 divisions.
    divisions = spacing < perUnitPx / 5 ? 10 : spacing < perUnitPx ? 2 : 1;
    if (divisions == 1) {
      // Crowding is met in two stages. First only every second step is labelled; at zoom 40 a
      // centimetre is 15 pixels and labels fall 2 cm apart. At zoom 20 it is 8 pixels, the step
      // doubles as well, and labels fall 4 cm apart.
      everySecond = true;
      if (spacing >= 2 * perUnitPx) {
        step = bigStep;
        factor = bigFactor;
      }
    }
  };
  switch (unit) {
    case kCentimetres:
      factor = 1;
      metricDivisions(MulDiv(m_nZoom, m_nResolution, 254), 200, 2);
      break;
    case kInches: {
      const int perInch = MulDiv(m_nZoom, m_nResolution, 100);
      step = 254;
      factor = 1;
      divisions = spacing < perInch / 4 ? 8 : 4;
      if (spacing >= perInch / 2) {
        everySecond = true;
        divisions = spacing < perInch ? 2 : 1;
      }
      break;
    }
    case kPoints: {
      // Despite its name this is the width of 50 points: 50 / 72 inch is about 17.6 mm, which is
      // the step of 176. At zoom 100 and 96 dpi it is 67 pixels.
      const int perHalfInch = MulDiv(m_nZoom, m_nResolution, 144);
      step = 176;
      factor = 50;
      divisions = spacing < perHalfInch / 10 ? 20 : spacing < perHalfInch / 5 ? 10 : spacing < perHalfInch ? 2 : 1;
      if (divisions == 1) {
        everySecond = true;
        if (spacing >= 2 * perHalfInch) {
          step = 352;
          factor = 100;
        }
      }
      break;
    }
    default:
      metricDivisions(MulDiv(m_nZoom, m_nResolution, 254), 200, 20);
      break;
  }
  std::vector<STick> ticks;
  const int labelEvery = divisions * (everySecond ? 2 : 1);
  // Starts at 1, so the page edge gets no mark, and a page length of 0 gives no ticks. The 64-bit
  // product keeps a long page from overflowing.
  for (int i = 1; int64_t(i) * step / divisions <= m_nPageLength; ++i) {
    const int at = int(int64_t(i) * step / divisions);
    const bool labelled = i % labelEvery == 0;
    // In millimetres with 2 divisions, i = 1 is a bare tick at 50 and i = 2 is labelled 2 * 10 / 2
    // = 10 at position 100, which is 10 mm.
    ticks.push_back({DocToPixels(at), labelled, labelled ? i * factor / divisions : 0});
  }
  return ticks;
}

void CRulerBar::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CRulerBar::Draw(CDC& dc) {
  const CRect client = GetClientRect();
  // Stored for the band, the scale and CornerBox, so hit tests on the corner use the depth of the
  // last painting.
  m_nDepth = (IsHorizontal() ? client.Height() : client.Width()) - kDepthMarginPx;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  const CFont oldFont = dc.SelectObject(m_smallFont);
  if (IsHorizontal()) DrawCornerBox(dc);
  const int pageLengthPx = DocToPixels(m_nPageLength);
  const int edge = GetPageEdge();
  // Skips a page scrolled wholly out of the span. With a span start of 24 and an origin of -200
  // the edge is -176; a page 794 pixels long ends at 618 and is still drawn.
  if (edge < m_nSpanEnd && edge + pageLengthPx > m_nSpanStart) {
    const int saved = dc.SaveDC();
    if (IsHorizontal()) {
      // Clipping to the span hides the parts of the page that are scrolled away, and the
      // neighbour's thickness keeps the drawing off the vertical ruler's strip.
      dc.IntersectClipRect(std::max(m_nSpanStart, m_nNeighbourThickness), 0, m_nSpanEnd, client.bottom);
      dc.SetViewportOrg(edge, kBandInsetPx);
    } else {
      dc.IntersectClipRect(0, m_nSpanStart, client.right, m_nSpanEnd);
      dc.SetViewportOrg(kBandInsetPx, edge);
    }
    CTableFrame* table = ShowsBandBoxes() ? GetBandTable() : nullptr;
    DrawPageBand(dc, pageLengthPx, table != nullptr);
    if (table != nullptr) DrawTableBand(dc, *table);
    else DrawScale(dc);
    // Drops the clip and the shifted origin; the mark below is placed in client pixels.
    dc.RestoreDC(saved);
  }
  dc.SelectObject(oldFont);
  // Painting has wiped the mark. Without this the next move would invert a line that is not there
  // and leave it behind.
  if (m_nCursorMark >= 0) InvertMark(dc);
}

void CRulerBar::DrawEdge(CDC& dc, const CRect& rc, Edge edge) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF topLeft = edge == Edge::kRaised ? light : shadow;
  const COLORREF bottomRight = edge == Edge::kRaised ? shadow : light;
  // The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
  // other colour.
  dc.FillSolidRect(rc.left, rc.top, rc.Width() - 1, 1, topLeft);
  dc.FillSolidRect(rc.left, rc.top, 1, rc.Height() - 1, topLeft);
  dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), bottomRight);
  dc.FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, bottomRight);
}

CRect CRulerBar::CornerBox() const {
  // The depth is the client depth less 8, so the box keeps 3 pixels free on either side: a client
  // depth of 24 gives 16, and the box runs from 3 to 21.
  return CRect(kCornerInsetPx, kCornerInsetPx, m_nDepth + kCornerReachPx, m_nDepth + kCornerReachPx);
}

void CRulerBar::DrawCornerBox(CDC& dc) {
  const CRect box = CornerBox();
  if (m_bTableBand) {
    DrawEdge(dc, box, Edge::kRaised);
    return;
  }
  DrawEdge(dc, box, Edge::kPressed);
  CRect inner = box;
  inner.DeflateRect(1, 1);
  DrawEdge(dc, inner, Edge::kRaised);
}

void CRulerBar::DrawPageBand(CDC& dc, int pageLengthPx, bool boxes) {
  const int from = DocToPixels(IsHorizontal() ? m_rcObject.left : m_rcObject.top);
  const int to = DocToPixels(IsHorizontal() ? m_rcObject.right : m_rcObject.bottom);
  // Along the ruler [a, b), across the band's depth.
  auto along = [&](int a, int b) {
    return IsHorizontal() ? CRect(a, 0, b, m_nDepth) : CRect(0, a, m_nDepth, b);
  };
  // The boxes of columns or rows stand on the ruler's face instead.
  if (!boxes) dc.FillSolidRect(along(from, to), GetSysColor(COLOR_WINDOW));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // With an extent from 40 to 300 on a page of 400 pixels, the shadow covers 0 to 36 and 304 to
  // 400; the 4 pixels between keep the ruler's face. An extent reaching the page edge gets no
  // shadow there.
  if (from - kShadowGapPx > 0) dc.FillSolidRect(along(0, from - kShadowGapPx), shadow);
  if (to + kShadowGapPx < pageLengthPx) dc.FillSolidRect(along(to + kShadowGapPx, pageLengthPx), shadow);
}

void CRulerBar::DrawScale(CDC& dc) {
  const int middle = m_nDepth / 2;
  for (const STick& tick : ScaleTicks(m_nUnit)) {
    if (!tick.labelled) {
      if (IsHorizontal()) {
        dc.MoveTo(tick.posPx, middle - 1);
        // LineTo leaves out its end point, so the tick is two pixels long.
        dc.LineTo(tick.posPx, middle + 1);
      } else {
        dc.MoveTo(middle - 1, tick.posPx);
        dc.LineTo(middle + 1, tick.posPx);
      }
      continue;
    }
    const std::string text = std::to_string(tick.number);
    const CSize size = dc.GetTextExtent(text);
    // The number is centred on its position by its measured extent, both along the ruler and
    // across it.
    if (IsHorizontal()) dc.TextOut(tick.posPx - size.cx / 2, middle - size.cy / 2, text);
    else dc.TextOut(middle - size.cx / 2, tick.posPx - size.cy / 2, text);
  }
}

void CRulerBar::InvertMark(CDC& dc) {
  const CRect client = GetClientRect();
  const CBrush old = dc.SelectObject(HalftoneBrush());
  // PATINVERT is its own inverse only over the same pixels, so removing a mark needs the position
  // and client size it was drawn with.
  if (IsHorizontal()) dc.PatBlt(m_nCursorMark, 1, 1, client.Height() - 2, PATINVERT);
  else dc.PatBlt(1, m_nCursorMark, client.Width() - 2, 1, PATINVERT);
  dc.SelectObject(old);
}

void CRulerBar::MoveCursorMark(CPoint screen) {
  if (!IsWindowVisible()) return;
  const CPoint at = ScreenToClient(screen);
  std::unique_ptr<CDC> dc = GetClientDC();
  // Leaves before the position changes, so the stored mark still matches what is on the screen.
  if (!dc) return;
  if (m_nCursorMark >= 0) InvertMark(*dc);
  // A mouse before the ruler's start gives a negative position: the old mark is gone, no new one
  // is drawn, and Draw skips it too.
  m_nCursorMark = IsHorizontal() ? at.x : at.y;
  if (m_nCursorMark >= 0) InvertMark(*dc);
}

void CRulerBar::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Band depth and mark length come from the client size, so a resize repaints everything, not
  // just the newly exposed strip.
  Invalidate(true);
}

LRESULT CRulerBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* params = reinterpret_cast<SSizeParentParams*>(lParam);
  // A hidden ruler takes no room from the frame's free rectangle.
  if (params == nullptr || (GetStyle() & WS_VISIBLE) == 0) return 0;
  CRect& free = params->rect;
  CRect strip = free;
  if (IsHorizontal()) {
    // Cuts the strip off the free rectangle, never more than is left: with 600 pixels free and a
    // thickness of 20 the ruler gets 0 to 20 and the rest starts at 20.
    strip.bottom = strip.top + std::min(m_nThickness, free.Height());
    free.top = strip.bottom;
  } else {
    strip.right = strip.left + std::min(m_nThickness, free.Width());
    free.left = strip.right;
  }
  // Without apply only the remaining room is worked out and the window stays where it is.
  if (params->apply) MoveWindow(strip, true);
  return 0;
}

LRESULT CRulerBar::OnMoveCursorPos(WPARAM, LPARAM lParam) {
  // The point is read through the pointer, so it must still be valid when the message is handled.
  if (const auto* screen = reinterpret_cast<const CPoint*>(lParam)) MoveCursorMark(*screen);
  return 0;
}

LRESULT CRulerBar::OnIdleUpdate(WPARAM, LPARAM) {
  // A hidden ruler does not follow the selection; it catches up at the first idle update after it
  // is shown.
  if (IsWindowVisible()) OnUpdateCmdUI(m_pFrame, false);
  return 0;
}

LRESULT CRulerBar::OnRepaint(WPARAM, LPARAM) {
  Invalidate(true);
  return 0;
}

void CRulerBar::OnLButtonDown(UINT flags, CPoint point) {
  // Captured even without a table, so that a drag goes on outside the narrow ruler; OnLButtonUp
  // releases it.
  SetCapture();
  m_ptPress = point;
  CTableFrame* table = GetEditedTable();
  if (table == nullptr) return;
  if (!CornerBox().PtInRect(point)) {
    SelectBandLine(*table, point, (flags & MK_CONTROL) != 0);
    return;
  }
  table->SelectAllCells(m_pView);
  // The pressed look is drawn directly and not stored; the horizontal ruler's next painting with
  // the table band on shows the box raised again.
  if (std::unique_ptr<CDC> dc = GetClientDC()) DrawEdge(*dc, CornerBox(), Edge::kPressed);
}

void CRulerBar::OnMouseMove(UINT flags, CPoint point) {
  // Only a move with the left button down extends the selection; plain hovering changes nothing.
  if ((flags & MK_LBUTTON) == 0) return;
  if (CTableFrame* table = GetEditedTable()) SelectDraggedLines(*table, point);
}

void CRulerBar::OnLButtonUp(UINT, CPoint) {
  if (HasCapture()) ReleaseCapture();
}

void CRulerBar::OnLButtonDblClk(UINT, CPoint) {
  if (m_pFrame == nullptr) return;
  // Posted, not sent, so the page setup command runs after this mouse handler has returned.
  if (CTableView* view = m_pFrame->GetActiveTableView()) view->PostMessage(WM_COMMAND, ID_PAGE_SETUP, 0);
}

void CRulerBar::OnRButtonDown(UINT, CPoint point) {
  if (m_pFrame == nullptr) return;
  // Owned by the frame: the choice arrives there as a command.
  m_pFrame->TrackPopupMenu(RulerMenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, ClientToScreen(point));
}
