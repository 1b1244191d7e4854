#include "table/TablePainter.h"

#include <algorithm>
#include <vector>

#include "base/LineStyles.h"
#include "base/StyledLines.h"
#include "model/BorderPainter.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "table/TableCell.h"
#include "table/TableDrawSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

// Overlay print: only the contents are printed, without fills and lines.
constexpr int kNoPrintHidden = 1;
constexpr int kNoPrintOverlay = 2;
constexpr int kSelectedCellFramePx = 2;
// The widths of the double and triple border lines, before scaling.
constexpr int kBorderThinWidth = 2;
constexpr int kBorderThickWidth = 4;
// What the cells' own visibility test allows beyond the clip.
constexpr int kVisibleSlackPx = 4;

}  // namespace

bool CTablePainter::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return false;
  const bool printing = IsPrintingIn(*view, *dc);
  const int noPrint = m_table.IsNoPrint();
  if (printing && noPrint == kNoPrintHidden) return false;
  const bool contentsOnly = printing && noPrint == kNoPrintOverlay;
  if (!contentsOnly) m_table.FillRectangle(view, *dc);

  const CRect& rect = m_table.m_rect;
  const CRect px = view->RectToPixels(rect);
  const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  const int width = rect.Width();
  const int height = rect.Height();
  // One pass per layer, so that no cell's fill covers a neighbour's text or line.
  std::vector<CTableCell*> visible;
  CRect clip;
  dc->GetClipBox(&clip);
  for (const auto& row : m_table.Grid().Rows()) {
    if (row->Cells().empty()) continue;
    // Rows are sorted by top: once one starts below what can be drawn, so
    // do all after it, and a long table costs only its visible part.
    if (view->ScaleToPixels(row->Cells().front()->CellRect().top) > clip.bottom + kVisibleSlackPx) break;
    for (CTableCell* cell : row->Cells())
      if (cell->IsVisibleIn(view, *dc)) visible.push_back(cell);
  }
  if (!contentsOnly) {
    for (CTableCell* cell : visible) cell->FillRectangle(view, *dc);
  }
  for (CTableCell* cell : visible) cell->Draw(view, dc);
  if (!contentsOnly) {
    // The outer edges belong to the table's border.
    for (CTableCell* cell : visible) {
      if (cell->CellRect().right != width) cell->DrawRightBorder(view, *dc);
      if (cell->CellRect().bottom != height) cell->DrawBottomBorder(view, *dc);
    }
  }
  if (m_table.CellSelection().Cells().size() == 1 && !printing) DrawSelectedCellFrame(view, *dc);
  dc->SelectStockBrush(HOLLOW_BRUSH);
  dc->SetViewportOrg(oldOrg);
  if (!contentsOnly) DrawBorder(view, *dc);
  return true;
}

void CTablePainter::DrawSelectedCellFrame(CViewServices* view, CDC& dc) const {
  const CRect cellPx = view->RectToPixels(m_table.CellSelection().Cells().front()->CellRect());
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, kSelectedCellFramePx, 0));
  const CBrush oldBrush = dc.SelectStockBrush(HOLLOW_BRUSH);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.Rectangle(cellPx.left + 1, cellPx.top + 1, cellPx.right, cellPx.bottom);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void CTablePainter::DrawBorder(CViewServices* view, CDC& dc) {
  if (view == nullptr) return;
  const bool printing = IsPrintingIn(*view, dc);
  const COLORREF color = printing && view->IsBlackPrint() ? COLORREF(0) : m_table.m_crBorder;
  const CRect px = view->RectToPixels(m_table.m_rect);
  const int w = px.Width();
  const int h = px.Height();
  const CPoint oldOrg = dc.OffsetViewportOrg(px.left, px.top);
  const int* side = m_table.m_bBorderVisible;
  const int style = m_table.m_nBorderStyle;
  if (style < kBorderDouble) {
    const int lineWidth = m_table.m_nBorderWidth;
    if (side[0]) DrawStyledLine(view, dc, {0, 0}, {0, h}, style, lineWidth, color);
    if (side[2]) DrawStyledLine(view, dc, {w, 0}, {w, h}, style, lineWidth, color);
    if (side[1]) DrawStyledLine(view, dc, {0, 0}, {w, 0}, style, lineWidth, color);
    if (side[3]) DrawStyledLine(view, dc, {0, h}, {w, h}, style, lineWidth, color);
  } else {
    CBorderPainter painter(&dc);
    painter.m_nStyle = style;
    painter.m_crColor = color;
    painter.m_nLineWidth = std::max(1, view->ScaleToPixels(kBorderThinWidth));
    painter.m_nThickWidth = std::max(2, view->ScaleToPixels(kBorderThickWidth));
    painter.DrawFrame(0, 0, w, h, side[0], side[1], side[2], side[3], view);
  }
  dc.SetViewportOrg(oldOrg);
}
