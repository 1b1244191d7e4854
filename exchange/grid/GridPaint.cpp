// How the grid draws itself: the background strips, the fixed cells with
// their raised look, the scrollable cells with the focus frame, the selection
// and the drop highlight, and the grid lines over them.

#include <algorithm>

#include "exchange/grid/GridCtrl.h"
#include "platform/DC.h"
#include "platform/DrawText.h"
#include "platform/Edges.h"
#include "platform/ImageList.h"
#include "platform/PaintDC.h"
#include "platform/SystemMetrics.h"

// Returning true reports the background as erased, so all filling is left to the paint and no bare
// background flashes up before it.
bool CVexelGridCtrl::OnEraseBkgnd(CDC* dc) {
  // The paint covers every pixel.
  (void)dc;
  return true;
}

void CVexelGridCtrl::OnPaint() {
  CPaintDC dc(this);
  OnDraw(dc);
}

// Works from back to front: background strips, fixed cells, scrollable cells, then the grid lines.
// The cells fall into four panes: the corner where fixed rows and columns cross, the fixed rows,
// the fixed columns and the scrolled cells. The last three each get their own clip, because a cell
// scrolled halfway under the fixed edge would otherwise paint over the fixed cells.
void CVexelGridCtrl::OnDraw(CDC& dc) {
  const CRect client = GetGridClientRect();
  const int fixedHeight = std::min(GetFixedRowHeight(), int(client.bottom));
  const int fixedWidth = std::min(GetFixedColumnWidth(), int(client.right));
  CRect visible;
  const CCellRange range = GetVisibleNonFixedCellRange(&visible);
  // With no scrollable cell in view, `visible` is not used and the cell area collapses to nothing
  // at the fixed edge.
  const int cellsRight = std::min(range.IsValid() ? int(visible.right) : fixedWidth, int(client.right));
  const int cellsBottom = std::min(range.IsValid() ? int(visible.bottom) : fixedHeight, int(client.bottom));
  // Where the grid itself ends; what lies beyond gets m_crBkColour. With a client 500 wide, cells
  // ending at 300 and a virtual width of 300 leave a strip from 300 to 500, while a virtual width
  // of 800 gives 500 and an empty strip.
  const int allRight = std::min(std::max(cellsRight, std::min(GetVirtualWidth(), int(client.right))), int(client.right));
  const int allBottom = std::min(std::max(cellsBottom, std::min(GetVirtualHeight(), int(client.bottom))), int(client.bottom));

  // The strips first, so that cells need not erase.
  dc.FillSolidRect(CRect(0, 0, fixedWidth, allBottom), m_crFixedBkColour);
  dc.FillSolidRect(CRect(fixedWidth, 0, allRight, fixedHeight), m_crFixedBkColour);
  dc.FillSolidRect(CRect(fixedWidth, fixedHeight, cellsRight, cellsBottom), m_crTextBkColour);
  dc.FillSolidRect(CRect(allRight, 0, client.right, client.bottom), m_crBkColour);
  dc.FillSolidRect(CRect(0, allBottom, allRight, client.bottom), m_crBkColour);

  CRect rect;
  for (int r = 0; r < m_nFixedRows; ++r)
    for (int c = 0; c < m_nFixedCols; ++c)
      if (GetCellRect(r, c, &rect)) DrawFixedCell(dc, r, c, CRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
  if (range.IsValid()) {
    // Intersecting can only shrink the clip, so each pane saves the state and restores it before
    // the next pane sets its own.
    dc.SaveDC();
    dc.IntersectClipRect(fixedWidth, 0, client.right, fixedHeight);
    for (int r = 0; r < m_nFixedRows; ++r)
      for (int c = range.minCol; c <= range.maxCol; ++c)
        if (GetCellRect(r, c, &rect)) DrawFixedCell(dc, r, c, CRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
    dc.RestoreDC(-1);
    dc.SaveDC();
    dc.IntersectClipRect(0, fixedHeight, fixedWidth, client.bottom);
    for (int r = range.minRow; r <= range.maxRow; ++r)
      for (int c = 0; c < m_nFixedCols; ++c)
        if (GetCellRect(r, c, &rect)) DrawFixedCell(dc, r, c, CRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
    dc.RestoreDC(-1);
    dc.SaveDC();
    dc.IntersectClipRect(fixedWidth, fixedHeight, client.right, client.bottom);
    CRect paintBox;
    dc.GetClipBox(&paintBox);
    for (int r = range.minRow; r <= range.maxRow; ++r) {
      for (int c = range.minCol; c <= range.maxCol; ++c) {
        if (!GetCellRect(r, c, &rect)) continue;
        // On a partial repaint the clip box is small, and cells wholly outside it are skipped
        // before any drawing work.
        if (rect.right <= paintBox.left || rect.left >= paintBox.right || rect.bottom <= paintBox.top ||
            rect.top >= paintBox.bottom)
          continue;
        // The rectangle stops one pixel short on the right and at the bottom, which leaves room
        // for the grid lines. A cell from 100 to 180 is passed as 100 to 179, fills pixels 100 to
        // 178, and its line falls on 179.
        DrawCell(dc, r, c, CRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
      }
    }

    // The lines come after the cells but inside the same clip, so no cell fill covers them and
    // they cannot run into the fixed cells.
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 0, m_crGridColour));
    const std::vector<int>& tops = RowTops();
    const std::vector<int>& lefts = ColLefts();
    const int vpos = m_scroll[SB_VERT].nPos;
    const int hpos = m_scroll[SB_HORZ].nPos;
    if (m_gridLines == EGridLines::kVertical || m_gridLines == EGridLines::kBoth) {
      for (int c = range.minCol; c <= range.maxCol; ++c) {
        // The next column's start, less the scroll position, less one, is this column's last
        // pixel: a start of 180 scrolled by 30 gives 149. ColLefts must therefore hold one entry
        // past the last column, and RowTops likewise for rows.
        const int x = lefts[size_t(c) + 1] - hpos - 1;
        dc.MoveTo(x, fixedHeight);
        dc.LineTo(x, cellsBottom);
      }
    }
    if (m_gridLines == EGridLines::kHorizontal || m_gridLines == EGridLines::kBoth) {
      for (int r = range.minRow; r <= range.maxRow; ++r) {
        const int y = tops[size_t(r) + 1] - vpos - 1;
        dc.MoveTo(fixedWidth, y);
        dc.LineTo(cellsRight, y);
      }
    }
    dc.SelectObject(oldPen);
    dc.RestoreDC(-1);
  }
}

// Returns false without drawing when drawing is switched off or the cell does not exist. `rect`
// lacks the cell's last pixel column and row; the fill and the raised edge add them back with + 1.
// A cell with no colour of its own relies on the strip laid down by OnDraw unless `erase` is set.
bool CVexelGridCtrl::DrawFixedCell(CDC& dc, int row, int col, CRect rect, bool erase) {
  if (!m_bAllowDraw) return false;
  const CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  const bool ownBk = cell->bkColour != kGridDefaultColour;
  if ((ownBk || erase) && !dc.IsPrinting()) {
    dc.FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1),
                     ownBk ? cell->bkColour : m_crFixedBkColour);
  }
  const COLORREF text = cell->fgColour != kGridDefaultColour ? cell->fgColour : m_crFixedTextColour;
  const CCellID focus = m_idCurrentCell;
  // Headings in the current cell's row or column are marked with a heavier font and a thicker
  // edge. With no current cell both indices are -1 and nothing matches.
  const bool onFocusLine = (focus.row == row && row >= 0) || (focus.col == col && col >= 0);
  LOGFONT font = cell->font;
  if (onFocusLine) font.lfWeight = FW_SEMIBOLD;
  if (onFocusLine) {
    CRect edge(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    DrawEdge(dc, edge, EDGE_RAISED, BF_RECT);
  } else {
    const CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    const CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    const CPen oldPen = dc.SelectObject(light);
    // LineTo leaves out its end point. The light pen thus stops before the top right corner, which
    // the dark pen then draws, and the last line aims at left - 1 so that the bottom left pixel is
    // covered too.
    dc.MoveTo(rect.left, rect.bottom);
    dc.LineTo(rect.left, rect.top);
    dc.LineTo(rect.right, rect.top);
    dc.SelectObject(dark);
    dc.LineTo(rect.right, rect.bottom);
    dc.LineTo(rect.left - 1, rect.bottom);
    dc.SelectObject(oldPen);
  }
  DrawCellContent(dc, *cell, rect, font, text);
  return true;
}

// Focus is tested before selection, so a cell that has both keeps its own colours and gets a black
// frame instead of the highlight.
bool CVexelGridCtrl::DrawCell(CDC& dc, int row, int col, CRect rect, bool erase) {
  if (!m_bAllowDraw) return false;
  const CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  const bool ownBk = cell->bkColour != kGridDefaultColour;
  const COLORREF bk = ownBk ? cell->bkColour : m_crTextBkColour;
  COLORREF text = cell->fgColour != kGridDefaultColour ? cell->fgColour : m_crTextColour;
  const CRect full(rect.left, rect.top, rect.right, rect.bottom);
  // Printing leaves out the backgrounds, and with them the highlight text colour, which is
  // readable only on the highlight fill.
  if (!dc.IsPrinting()) {
    if (cell->state & GVIS_FOCUSED) {
      if (erase || ownBk) dc.FillSolidRect(full, bk);
      const CBrush black(RGB(0, 0, 0));
      dc.FrameRect(full, black);
    } else if (cell->state & GVIS_SELECTED) {
      // Filled whatever `erase` says, since the strip underneath has the ordinary cell colour.
      dc.FillSolidRect(full, GetSysColor(COLOR_HIGHLIGHT));
      text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (erase || ownBk) {
      dc.FillSolidRect(full, bk);
    }
  }
  // Drawn after the fills, so a selected cell that is also the drop target shows both marks.
  if (cell->state & GVIS_DROPHILITED) {
    const CBrush black(RGB(0, 0, 0));
    dc.FrameRect(full, black);
  }
  DrawCellContent(dc, *cell, rect, cell->font, text);
  return true;
}

// A size of (0, 0) stands for no image, whether there is no list or the index is out of range, as
// a cell's default of -1 is.
CSize CVexelGridCtrl::ImageSizeOf(const CGridCell& cell) const {
  if (m_pImageList == nullptr || cell.image < 0 || cell.image >= m_pImageList->GetImageCount()) return CSize(0, 0);
  return m_pImageList->GetImageSize();
}

void CVexelGridCtrl::DrawCellContent(CDC& dc, const CGridCell& cell, CRect rect, const LOGFONT& font,
                                     COLORREF colour) const {
  rect.DeflateRect(1, 1);
  // With a margin of 4, a rectangle from 100 to 179 shrinks to 105 to 174. A 16 pixel image then
  // sits at 105 and the text starts at 105 + 16 + 4 = 125.
  rect.left += m_nMargin;
  rect.right -= m_nMargin;
  if (rect.IsRectEmpty()) return;
  if (const CSize image = ImageSizeOf(cell); image.cx > 0) {
    // Cells draw without erasing: an image taller or wider than its cell
    // would stay on the neighbours' background.
    dc.SaveDC();
    dc.IntersectClipRect(rect);
    m_pImageList->Draw(dc, cell.image, rect.TopLeft());
    dc.RestoreDC(-1);
    rect.left += image.cx + m_nMargin;
    if (rect.IsRectEmpty()) return;
  }
  const CFont oldFont = dc.SelectObject(CFont(font));
  const COLORREF oldColour = dc.SetTextColor(colour);
  // Transparent mode keeps the fill or highlight visible behind the letters. Mode, colour and font
  // are put back because the next cell uses the same DC.
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  DrawText(dc, cell.text, rect, cell.format);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColour);
  dc.SelectObject(oldFont);
}
