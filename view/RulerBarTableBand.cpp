// The ruler's table band: one box per column of the selected table along the
// horizontal ruler and one per row along the vertical ruler, and the
// selection of whole columns or rows by pressing or dragging over them.

#include <algorithm>
#include <string>

#include "base/ItemList.h"
#include "platform/Gdi.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "view/OFrame.h"
#include "view/RulerBar.h"
#include "view/TableView.h"

namespace {
// Objects inside text lie relative to their run, row and text object.
constexpr int kEnclosingLevels = 3;
// Drags shorter than this (0.1 mm) along the ruler select nothing.
constexpr int kMinDragDoc = 5;
// The screen's system font: bold, 16 pixels high at 96 dpi.
constexpr int kSystemFontHeightPx = 16;
constexpr int kScreenDpi = 96;

// MulDiv scales the height to the device and rounds to the nearest pixel: at 144 dpi, 16 * 144 /
// 96 gives 24.
CFont SystemFont(int dpi) {
  LOGFONT lf;
  lf.lfHeight = MulDiv(kSystemFontHeightPx, dpi, kScreenDpi);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfFaceName = "System";
  return CFont(lf);
}
}  // namespace

// Sums the left and top of up to three parents, stopping early where the chain of parents ends. An
// object outside a text run gets no offset at all.
CPoint CRulerBar::EnclosingOrigin(const CBasicObj& obj) {
  CPoint origin;
  if (!obj.IsInTextRun()) return origin;
  int levels = 0;
  for (const CBasicObj* up = obj.GetParent(); up != nullptr && levels < kEnclosingLevels;
       up = up->GetParent(), ++levels)
    origin.Offset(up->GetLeft(), up->GetTop());
  return origin;
}

// Both corners are inclusive, which is why BandBoxes tests with i <= last.
CRulerBar::SCellRange CRulerBar::SelectedRange(const CTableFrame& table) {
  SCellRange range;
  table.GetSelTopLeft(range.topRow, range.leftCol);
  table.GetSelBottomRight(range.bottomRow, range.rightCol);
  return range;
}

// The table's own corner is added to what encloses it, so a table inside text and one placed
// directly on the page both end up measured from the same origin.
CPoint CRulerBar::TableOrigin(const CTableFrame& table) {
  CPoint origin = EnclosingOrigin(table);
  origin.Offset(table.GetRect().left, table.GetRect().top);
  return origin;
}

// Also refreshes m_pView, which SelectBandLine and SelectDraggedLines hand on to the table, so a
// lookup like this one has to come before them. A selected table without selected cells counts as
// none.
CTableFrame* CRulerBar::GetBandTable() {
  if (!m_bTableBand || m_pFrame == nullptr) return nullptr;
  m_pView = m_pFrame->GetActiveTableView();
  CTableFrame* table = m_pView != nullptr ? m_pView->GetSelectedTable() : nullptr;
  return table != nullptr && !table->CellSelection().Cells().empty() ? table : nullptr;
}

// Unlike GetBandTable this ignores m_bTableBand and the cell selection: the table has to be active
// instead. It refreshes m_pView in the same way.
CTableFrame* CRulerBar::GetEditedTable() {
  if (m_pFrame == nullptr) return nullptr;
  m_pView = m_pFrame->GetActiveTableView();
  CTableFrame* table = m_pView != nullptr ? m_pView->GetSelectedTable() : nullptr;
  return table != nullptr && table->IsActive() ? table : nullptr;
}

std::vector<CRulerBar::SBandBox> CRulerBar::BandBoxes(const CTableFrame& table) const {
  const SCellRange range = SelectedRange(table);
  const CPoint origin = TableOrigin(table);
  const int base = IsHorizontal() ? origin.x : origin.y;
  const int count = IsHorizontal() ? table.GetColCount() : table.GetRowCount();
  const int first = IsHorizontal() ? range.leftCol : range.topRow;
  const int last = IsHorizontal() ? range.rightCol : range.bottomRow;
  // The part of the band the view shows, from the page edge.
  const int visibleFrom = -m_nPageOrigin;
  // With a page origin of -200 and a span from 20 to 620, the visible stretch runs from 200 to
  // 800.
  const int visibleTo = m_nSpanEnd - m_nSpanStart - m_nPageOrigin;
  std::vector<SBandBox> boxes;
  for (int i = 0; i < count; ++i) {
    const CRect line = IsHorizontal() ? table.GetCol(i)->LineRect() : table.GetRow(i)->LineRect();
    // Each edge is converted from its full document position, not from a rounded width, so
    // rounding errors do not add up along the band.
    SBandBox box{DocToPixels(base + (IsHorizontal() ? line.left : line.top)),
                 DocToPixels(base + (IsHorizontal() ? line.right : line.bottom)), {}, i >= first && i <= last};
    // Rows outside the visible stretch are left out, so on the vertical ruler a box's place in the
    // result is not its row number. Columns are all kept.
    if (!IsHorizontal() && (box.toPx <= visibleFrom || box.fromPx >= visibleTo)) continue;
    if (!IsHorizontal()) {
      box.label = std::to_string(i + 1);
    } else if (const CTableCell* header = m_nBandMode == kTableHeader ? table.GetCell(0, i) : nullptr) {
      box.label = header->GetTextString();
    } else {
      // Header mode also ends up here for a column that has no cell in row 0.
      box.label = ColumnLetters(i);
    }
    boxes.push_back(std::move(box));
  }
  return boxes;
}

// Box positions count from the page edge and are used unshifted, so the dc's origin along the
// ruler has to lie at that edge.
void CRulerBar::DrawTableBand(CDC& dc, const CTableFrame& table) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const CFont systemFont = SystemFont(m_nVerticalResolution);
  for (const SBandBox& box : BandBoxes(table)) {
    const CRect rc = IsHorizontal() ? CRect(box.fromPx, 0, box.toPx, m_nDepth) : CRect(0, box.fromPx, m_nDepth, box.toPx);
    dc.FillSolidRect(rc, face);
    DrawEdge(dc, rc, box.selected ? Edge::kPressed : Edge::kRaised);
    // The font goes in before the label is measured, since the bold and the small font give
    // different extents.
    const CFont old = dc.SelectObject(box.selected ? systemFont : m_smallFont);
    const CSize size = dc.GetTextExtent(box.label);
    const CPoint centre = rc.CenterPoint();
    // A label wider than its box is cut on both sides: 60 pixels of text in a box from 100 to 140
    // start at 90 and show from 100 on.
    dc.ExtTextOut(centre.x - size.cx / 2, centre.y - size.cy / 2, ETO_CLIPPED, &rc, box.label);
    dc.SelectObject(old);
  }
}

// The reverse of the mapping in BandBoxes: the page edge comes off in pixels, then the table's
// origin in document units. The result is relative to the table's left or top.
int CRulerBar::PointToTable(CPoint point, const CTableFrame& table) const {
  const int fromEdge = (IsHorizontal() ? point.x : point.y) - GetPageEdge();
  const CPoint origin = TableOrigin(table);
  return PixelsToDoc(fromEdge) - (IsHorizontal() ? origin.x : origin.y);
}

void CRulerBar::SelectBandLine(CTableFrame& table, CPoint point, bool keep) {
  const int at = PointToTable(point, table);
  if (IsHorizontal()) table.SelectCol(m_pView, table.ColFromX(at), !keep);
  else table.SelectRow(m_pView, table.RowFromY(at), !keep);
}

void CRulerBar::SelectDraggedLines(CTableFrame& table, CPoint point) {
  const int from = PointToTable(m_ptPress, table);
  const int to = PointToTable(point, table);
  // Measured in document units: a drag from 100 to 104 selects nothing, one from 100 to 105 does.
  if (std::abs(to - from) < kMinDragDoc) return;
  // Sorting the two ends makes a drag to the left or upwards select the same lines as one the
  // other way.
  const int low = std::min(from, to);
  const int high = std::max(from, to);
  const CRect extent = table.GetRect();
  // Across the whole table: every cell of the columns (rows) dragged over.
  const CRect block = IsHorizontal() ? CRect(low, 0, high, extent.Height()) : CRect(0, low, extent.Width(), high);
  table.SelectCellsInRect(m_pView, block);
}
