// How a cell looks: its drop-down button, check box or radio button, rows,
// embedded objects, note mark and field-name hint, and the right and bottom
// lines the table asks it to draw. Everything is drawn with the viewport
// origin at the cell's top-left corner, in pixels.

#include <algorithm>

#include "base/LineStyles.h"
#include "base/StyledLines.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "table/TableCell.h"
#include "table/TableDrawSupport.h"
#include "table/TableFrame.h"
#include "text/SenAttrib.h"

namespace {

// Sizes in 0.1 mm.
constexpr int kDropButtonSide = 46;
constexpr int kCheckBoxSide = 35;
constexpr int kHintFontHeight = 43;
constexpr COLORREF kDropButtonFrame = 0xC6C6C6;
constexpr COLORREF kDropButtonArrow = 0xD2D2D2;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
// A COLORREF holds blue, green and red from the high byte down, so this is pure red.
constexpr COLORREF kNoteMark = 0x0000FF;
constexpr COLORREF kHintText = 0xC0C0C0;
constexpr COLORREF kHiddenLinePreview = 0xC0C0C0;
// In pixels, unlike the sizes above, so the mark keeps its size when the view's scale changes.
constexpr int kNoteMarkPx = 6;

// The text is empty, or holds only its closing line break.
bool IsBlankText(const std::string& cells) {
  // The length is given because the literal holds a zero byte: without it the view would end after
  // the line feed and never equal the two-byte text.
  static constexpr std::string_view kLineFeedCell{"\n\0", 2};
  return cells.empty() || cells == kLineFeedCell;
}

}  // namespace

void CTableCell::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const bool printing = IsPrintingIn(*view, *dc);
  // Leaves before the origin and background mode are changed; any return added further down would
  // have to restore both.
  if (printing && IsNoPrint() != 0) return;
  const CRect px = view->RectToPixels(m_rect);
  const int w = px.Width();
  const int h = px.Height();
  const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  const int oldMode = dc->SetBkMode(TRANSPARENT);

  if (!printing && !GetDropString().empty()) DrawDropButton(view, *dc, w, h);
  if (GetKind() == kCellCheckBox || GetKind() == kCellRadio) DrawCheckControl(view, *dc, w, h);

  // Rows are drawn from last to first, so where two overlap the earlier one ends on top.
  for (int index = GetRowCount() - 1; index >= 0; --index) {
    CTextRow* row = GetRow(index);
    // The clip is the cell's rectangle moved into the row's own coordinates, in the units of
    // m_rect and not in pixels. For a cell of 300 by 100 and a row at left 10, top 40, it is (-10,
    // -40, 290, 60).
    CRect clip(0, 0, m_rect.Width(), m_rect.Height());
    clip.OffsetRect(-row->GetLeft(), -row->GetTop());
    row->SetClipRect(clip);
    row->Draw(view, dc);
  }

  // On screen the embedded objects and their trackers are cut off at the cell's edge; in print no
  // clip is set here. SaveDC must come before IntersectClipRect, so that RestoreDC takes the
  // narrowed clip away again before the note mark and the hint are drawn.
  if (HasChildren()) {
    const int saved = printing ? 0 : dc->SaveDC();
    if (!printing) dc->IntersectClipRect(0, 0, w, h);
    for (const auto& child : Children()) {
      child->Draw(view, dc);
      // The tracker follows its own object, so that it lies on top of it.
      if (!printing && IsChildSelected(child.get())) child->DrawTracker(view, dc, 1, 1);
    }
    if (!printing) dc->RestoreDC(saved);
  }

  // A filled triangle in the top right corner, without an outline because of the null pen. In a
  // cell 100 pixels wide its corners are (94, 0), (100, 0) and (100, 6).
  if (!printing && !GetNote().empty()) {
    const CPen oldPen = dc->SelectStockPen(NULL_PEN);
    const CBrush oldBrush = dc->SelectObject(CBrush(kNoteMark));
    const CPoint mark[] = {{w - kNoteMarkPx, 0}, {w, 0}, {w, kNoteMarkPx}};
    dc->Polygon(mark, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  if (!printing && view->IsShowFieldNames() && !GetFieldName().empty() && IsBlankText(GetCellText()))
    DrawFieldHint(view, *dc, w, h);

  dc->SetBkMode(oldMode);
  dc->SetViewportOrg(oldOrg);
}

void CTableCell::DrawDropButton(CViewServices* view, CDC& dc, int widthPx, int heightPx) const {
  // The button stands a quarter of its side in from the right edge and is centred in height. With
  // b = 20 in a cell of 100 by 40 pixels, the square runs from 75 to 95 across and from 10 to 30
  // down.
  const int b = view->ScaleToPixels(kDropButtonSide);
  const int right = widthPx - b / 4;
  const int top = heightPx / 2 - b / 2;
  const int bottom = heightPx / 2 + b / 2;
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, kDropButtonFrame));
  // The square is opaque, so that the cell's text does not run through it.
  const CBrush oldBrush = dc.SelectObject(CBrush(kWhite));
  dc.Rectangle(right - b, top, right, bottom);
  // A fifth is kept free on each side. The square above leaves (79, 14, 91, 26), so the arrow has
  // its corners at (79, 14), (91, 14) and (85, 26) and points down.
  const int insetX = b / 5;
  const int insetY = (bottom - top) / 5;
  const CRect inner(right - b + insetX, top + insetY, right - insetX, bottom - insetY);
  const CPoint arrow[] = {{inner.left, inner.top}, {inner.right, inner.top},
                          {inner.left + inner.Width() / 2, inner.bottom}};
  // What these two selections return is dropped on purpose: the caller's pen and brush are already
  // held in oldPen and oldBrush.
  dc.SelectStockPen(NULL_PEN);
  dc.SelectObject(CBrush(kDropButtonArrow));
  dc.Polygon(arrow, 3);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void CTableCell::DrawCheckControl(CViewServices* view, CDC& dc, int widthPx, int heightPx) const {
  // s is half the side, and the extra pixel on the left and at the bottom makes the box 2s + 1
  // both ways. With s = 5 in a cell of 100 by 40 it is (44, 15, 55, 26), which is 11 by 11.
  const int s = view->ScaleToPixels(kCheckBoxSide) / 2;
  const CRect box(widthPx / 2 - s - 1, heightPx / 2 - s, widthPx / 2 + s, heightPx / 2 + s + 1);
  // Only state 1 counts as checked; any other value draws an empty control.
  const bool checked = GetCheckState() == 1;
  // A monochrome control: black on white, so that it prints as it shows.
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, kBlack));
  const CBrush oldBrush = dc.SelectObject(CBrush(kWhite));
  if (GetKind() == kCellRadio) {
    dc.Ellipse(box);
    if (checked) {
      CRect dot = box;
      // A quarter is taken off each side, rounded down: the 11 pixel circle loses 2 on each side
      // and leaves a dot of 7.
      dot.DeflateRect(box.Width() / 4, box.Height() / 4);
      dc.SelectObject(CBrush(kBlack));
      dc.Ellipse(dot);
    }
  } else {
    dc.Rectangle(box);
    if (checked) {
      const int bw = box.Width();
      const int bh = box.Height();
      // The tick goes down from the left, then up to the right. In the box (44, 15, 55, 26) its
      // points are (46, 20), (48, 23) and (53, 17).
      const CPoint tick[] = {{box.left + bw / 5, box.top + bh / 2},
                             {box.left + bw * 2 / 5, box.top + bh * 3 / 4},
                             {box.right - bw / 5, box.top + bh / 4}};
      // The stroke grows with the box, from 1 pixel at a width of 11 to 3 at 24, and is never
      // thinner than 1.
      dc.SelectObject(CPen(PS_SOLID, std::max(1, bw / 8), kBlack));
      dc.Polyline(tick, 3);
    }
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void CTableCell::DrawFieldHint(CViewServices* view, CDC& dc, int widthPx, int heightPx) const {
  // Kept at 1 or more, since a font height of 0 would ask the system for its default size.
  const int fontPx = std::max(1, view->ScaleToPixels(kHintFontHeight));
  LOGFONT lf;
  // A negative height sets the size of the characters themselves, without the internal leading
  // that a positive one includes.
  lf.lfHeight = -fontPx;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = DefaultCharFormat().m_strFaceName;
  const CFont oldFont = dc.SelectObject(CFont(lf));
  const COLORREF oldColor = dc.SetTextColor(kHintText);
  const std::string& name = GetFieldName();
  const CSize extent = dc.GetTextExtent(name);
  // A band as high as the font is centred in the cell, and the measured text is centred on that
  // band. With a height of 40, fontPx 16 and a text 20 high, the band starts at 12 and the text at
  // 12 - 2 = 10.
  const int bandTop = heightPx / 2 - fontPx / 2;
  // A name wider than the cell gets a negative x and runs over both sides equally, as no clip is
  // set here.
  dc.TextOut((widthPx - extent.cx) / 2, bandTop + (fontPx - extent.cy) / 2, name);
  dc.SetTextColor(oldColor);
  dc.SelectObject(oldFont);
}

// ---- border lines ----

void CTableCell::DrawBorders(CViewServices* view, CDC& dc) {
  // The bottom line goes first, so the right line lies on top where they meet.
  DrawOneBorder(view, dc, false);
  DrawOneBorder(view, dc, true);
}

void CTableCell::DrawRightBorder(CViewServices* view, CDC& dc) { DrawOneBorder(view, dc, true); }

void CTableCell::DrawBottomBorder(CViewServices* view, CDC& dc) { DrawOneBorder(view, dc, false); }

void CTableCell::DrawOneBorder(CViewServices* view, CDC& dc, bool right) {
  if (view == nullptr) return;
  const bool printing = IsPrintingIn(*view, dc);
  // Style and colour come from the cell's record, the width from its options, where a cell that
  // was given none answers 2.
  int style = right ? m_record.m_nRightLineStyle : m_record.m_nBottomLineStyle;
  int width = right ? Options().rightLineWidth : Options().bottomLineWidth;
  COLORREF color = right ? m_record.m_crRightLine : m_record.m_crBottomLine;
  if (style == kLineNone) {
    // Invisible lines show while the table is edited, so that its cells can be seen.
    const CTableFrame* table = GetTable();
    // A line of style none is shown only on screen and only while the cell's table is selected in
    // this view. The grey applies to this call alone; the record keeps its style and colour.
    if (printing || table == nullptr || !view->IsObjectSelected(table)) return;
    style = kLineSolid;
    width = 0;
    color = kHiddenLinePreview;
  } else if (printing && view->IsBlackPrint()) {
    // Black print replaces the colour of visible lines only, as hidden ones have already returned
    // when printing.
    color = kBlack;
  }
  // The lines lie at x = w and y = h, on the edge of the cell's rectangle and not inside it. For
  // pixels (10, 20, 110, 60) the right line is at x = 110 and the bottom line at y = 60.
  const CRect px = view->RectToPixels(m_rect);
  const CPoint oldOrg = dc.OffsetViewportOrg(px.left, px.top);
  const int w = px.Width();
  const int h = px.Height();
  if (right) {
    DrawStyledLine(view, dc, {w, h}, {w, 0}, style, width, color);
  } else {
    DrawStyledLine(view, dc, {0, h}, {w, h}, style, width, color);
  }
  dc.SetViewportOrg(oldOrg);
}
