// Drawing a table: its fill, each visible cell's fill, contents and inner
// lines, the frame of a single selected cell on screen, and the outer border.
// Cell rectangles are relative to the table, so the cells draw with the
// viewport origin at the table's top-left corner.

#include <algorithm>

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

void CTableFrame::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const bool printing = IsPrintingIn(*view, *dc);
  const int noPrint = IsNoPrint();
  if (printing && noPrint == kNoPrintHidden) return;
  const bool contentsOnly = printing && noPrint == kNoPrintOverlay;
  if (!contentsOnly) FillRectangle(view, *dc);

  const CRect px = view->RectToPixels(m_rect);
  const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  const int width = m_rect.Width();
  const int height = m_rect.Height();
  // One pass per layer, so that no cell's fill covers a neighbour's text or line.
  std::vector<CTableCell*> visible;
  CRect clip;
  dc->GetClipBox(&clip);
  for (const auto& row : m_grid.Rows()) {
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
  if (m_selection.Cells().size() == 1 && !printing) {
    const CRect cellPx = view->RectToPixels(m_selection.Cells().front()->CellRect());
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, kSelectedCellFramePx, 0));
    const CBrush oldBrush = dc->SelectStockBrush(HOLLOW_BRUSH);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->Rectangle(cellPx.left + 1, cellPx.top + 1, cellPx.right, cellPx.bottom);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  dc->SelectStockBrush(HOLLOW_BRUSH);
  dc->SetViewportOrg(oldOrg);
  if (!contentsOnly) DrawBorder(view, *dc);
  CBasicObj::Draw(view, dc);
}

void CTableFrame::DrawBorder(CViewServices* view, CDC& dc) {
  if (view == nullptr) return;
  const bool printing = IsPrintingIn(*view, dc);
  const COLORREF color = printing && view->IsBlackPrint() ? COLORREF(0) : m_crBorder;
  const CRect px = view->RectToPixels(m_rect);
  const int w = px.Width();
  const int h = px.Height();
  const CPoint oldOrg = dc.OffsetViewportOrg(px.left, px.top);
  const int* side = m_bBorderVisible;
  if (m_nBorderStyle < kBorderDouble) {
    if (side[0]) DrawStyledLine(view, dc, {0, 0}, {0, h}, m_nBorderStyle, m_nBorderWidth, color);
    if (side[2]) DrawStyledLine(view, dc, {w, 0}, {w, h}, m_nBorderStyle, m_nBorderWidth, color);
    if (side[1]) DrawStyledLine(view, dc, {0, 0}, {w, 0}, m_nBorderStyle, m_nBorderWidth, color);
    if (side[3]) DrawStyledLine(view, dc, {0, h}, {w, h}, m_nBorderStyle, m_nBorderWidth, color);
  } else {
    CBorderPainter painter(&dc);
    painter.m_nStyle = m_nBorderStyle;
    painter.m_crColor = color;
    painter.m_nLineWidth = std::max(1, view->ScaleToPixels(kBorderThinWidth));
    painter.m_nThickWidth = std::max(2, view->ScaleToPixels(kBorderThickWidth));
    painter.DrawFrame(0, 0, w, h, side[0], side[1], side[2], side[3], view);
  }
  dc.SetViewportOrg(oldOrg);
}
