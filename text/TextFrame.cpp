/*
 * Puts a frame around a text object: border lines for single sides, a rectangular, circular or
 * elliptical shape, vertical placement of the rows, and grips outside the box. Many overrides let
 * CTextObj do its work and then add the frame's part; Draw instead paints the background and
 * border first, so that the text lies above them. m_nFrameShape decides what is painted, where the
 * vertical alignment is kept and whether resizing keeps the sides equal. Changes of shape or
 * alignment end in a reflow, and ArrangeRows finishes the layout by moving the rows to their
 * height.
 */
#include "text/TextFrame.h"

#include <algorithm>

#include "model/Alignment.h"
#include "model/BorderPainter.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "base/CellText.h"
#include "base/StyledLines.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/StringTable.h"

// The schema number has to agree with kSchema, since Serialize reads the wrap fields only for that
// value.
IMPLEMENT_SERIAL(CTextFrame, CTextObj, 2001)

namespace {

// Objects of this schema end after the vertical alignment; those of kSchema go on with wrap type
// and margins.
constexpr int kOldSchema = 2000;
constexpr int kSchema = 2001;
constexpr int kHandleGapPx = 3;
constexpr int kPatternLine = 2;
constexpr int kPatternSize = 4;
constexpr int kBorderBandPx = 7;
constexpr int kCircleStatusText = 41580;
constexpr int kDropButtonSide = 46;
constexpr COLORREF kDropButtonColor = 0xD2D2D2;

}  // namespace

CTextFrame::CTextFrame() = default;

CTextFrame::CTextFrame(CVexelData* document, const CRect& rect, CBasicObj* parent)
    : CTextObj(document, rect, parent) {}

CTextFrame::~CTextFrame() = default;

void CTextFrame::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CTextObj::Serialize(ar);
    WriteFrameFields(ar, true);
    return;
  }
  // Read before the rows: every nested object read sets the schema anew.
  const int schema = ar.GetObjectSchema();
  // Refused before any field is read, since the layout of another schema is not known and misread
  // bytes would upset whatever follows in the archive.
  if (schema != kOldSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a text box of an unknown schema");
  CTextObj::Serialize(ar);
  ReadFrameFields(ar, schema == kSchema);
}

// Order and widths are the stored layout and must match ReadFrameFields: nine values of 32 bits,
// 36 bytes together, then the 16-bit wrap type and the margins. A new field needs a new schema and
// a condition of its own, like withWrap.
void CTextFrame::WriteFrameFields(CArchive& ar, bool withWrap) const {
  ar << int32_t(m_bLeftSide) << int32_t(m_bTopSide) << int32_t(m_bRightSide) << int32_t(m_bBottomSide);
  ar << int32_t(m_nBorderStyle) << uint32_t(m_crBorder) << int32_t(m_nBorderWidth);
  ar << int32_t(m_nFrameShape) << int32_t(m_nFrameVertAlign);
  if (withWrap) ar << uint16_t(GetWrapType()) << GetWrapMargins();
}

void CTextFrame::ReadFrameFields(CArchive& ar, bool withWrap) {
  // Locals of fixed width take the values first, so the layout in the archive does not depend on
  // the types of the members.
  int32_t left = 0, top = 0, right = 0, bottom = 0, style = 0, width = 0, shape = 0, vertAlign = 0;
  uint32_t color = 0;
  ar >> left >> top >> right >> bottom >> style >> color >> width >> shape >> vertAlign;
  m_bLeftSide = left;
  m_bTopSide = top;
  m_bRightSide = right;
  m_bBottomSide = bottom;
  m_nBorderStyle = style;
  m_crBorder = color;
  m_nBorderWidth = width;
  m_nFrameShape = shape;
  m_nFrameVertAlign = vertAlign;
  // For the older schema, wrap type and margins keep the values the object already has.
  if (withWrap) {
    uint16_t wrapType = 0;
    CRect wrapMargins;
    ar >> wrapType >> wrapMargins;
    SetWrapType(wrapType);
    SetWrapMargins(wrapMargins);
  }
}

std::unique_ptr<CBasicObj> CTextFrame::Clone() const {
  // The copy is built with a null document, and the caller owns it.
  auto copy = std::make_unique<CTextFrame>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CTextFrame::CopyFrom(const CBasicObj& source) {
  CTextObj::CopyFrom(source);
  const auto* frame = DynamicDowncast<CTextFrame>(&source);
  // A source that is no text frame gives only what CTextObj::CopyFrom takes; the frame fields here
  // stay as they were.
  if (frame == nullptr) return;
  m_nFrameVertAlign = frame->m_nFrameVertAlign;
  m_nFrameShape = frame->m_nFrameShape;
  m_bLeftSide = frame->m_bLeftSide;
  m_bTopSide = frame->m_bTopSide;
  m_bRightSide = frame->m_bRightSide;
  m_bBottomSide = frame->m_bBottomSide;
  m_nBorderStyle = frame->m_nBorderStyle;
  m_crBorder = frame->m_crBorder;
  m_nBorderWidth = frame->m_nBorderWidth;
}

// ---- border and frame ----

void CTextFrame::SetLineStyle(CViewServices* view, int style, int) {
  m_nBorderStyle = style;
  // Without a view the style is still set, but nothing is repainted or marked as modified.
  if (view == nullptr) return;
  view->InvalidateObject(this, 0);
  view->SetModified();
}

int CTextFrame::GetLineStyle(int) const { return m_nBorderStyle; }

void CTextFrame::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crBorder = color;
  if (view == nullptr) return;
  view->InvalidateObject(this, 0);
  view->SetModified();
}

COLORREF CTextFrame::GetLineColor(int) const { return m_crBorder; }

void CTextFrame::SetLineWidth(CViewServices*, int width, int) { m_nBorderWidth = width; }

int CTextFrame::GetLineWidth(int) const { return m_nBorderWidth; }

void CTextFrame::SetSides(int left, int top, int right, int bottom) {
  m_bLeftSide = left;
  m_bTopSide = top;
  m_bRightSide = right;
  m_bBottomSide = bottom;
}

// Sides count in the order of SetSides, from 0 for left to 3 for bottom; another number is
// answered with false.
bool CTextFrame::HasSide(int side) const {
  switch (side) {
    case 0: return m_bLeftSide != 0;
    case 1: return m_bTopSide != 0;
    case 2: return m_bRightSide != 0;
    case 3: return m_bBottomSide != 0;
    default: return false;
  }
}

void CTextFrame::SetFrameShape(CViewServices* view, int shape) {
  // Setting the present shape again must stop here, or it would undo a line style, alignment or
  // line spacing chosen since.
  if (shape == m_nFrameShape) return;
  m_nFrameShape = shape;
  if (shape != kShapeRectangle) {
    TextBoxAttrib& box = EditTextBox();
    box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = 0;
  }
  // From here on the steps hold for a change back to the rectangle too; only the margins are
  // limited to the other shapes.
  m_nBorderStyle = kLineSolid;
  RowAttrib para = GetDefaultParaFormat();
  para.m_nLineSpace = 0;
  para.m_nAlignment = kAlignCentre;
  SetDefaultParaFormat(para);
  // Rows carry paragraph formats of their own, so changing the default alone would leave the
  // existing ones as they were.
  for (const auto& row : Rows()) {
    row->SetRowLineSpace(0);
    row->SetRowAlignment(kAlignCentre);
  }
  Reflow(view, 0, false);
}

void CTextFrame::SetVertAlign(CViewServices* view, int value) {
  // The alignment has two homes: CTextObj keeps it for the rectangle, m_nFrameVertAlign for the
  // other shapes. GetVertAlign makes the same choice, so the two conditions must change together.
  if (m_nFrameShape == kShapeRectangle) {
    CTextObj::SetVertAlign(view, value);
    return;
  }
  m_nFrameVertAlign = value;
  Reflow(view, 0, false);
  if (view != nullptr) view->InvalidateObject(this, 0);
}

int CTextFrame::GetVertAlign() const {
  return m_nFrameShape != kShapeRectangle ? m_nFrameVertAlign : CTextObj::GetVertAlign();
}

void CTextFrame::SetAlignment(CViewServices* view, int value) {
  RowAttrib para = GetDefaultParaFormat();
  para.m_nAlignment = value;
  SetDefaultParaFormat(para);
  // An object without rows has only its default format to change, and there is nothing to lay out.
  if (Rows().empty()) return;
  for (const auto& row : Rows()) row->SetRowAlignment(value);
  Reflow(view, 0, false);
}

int CTextFrame::GetAlignment() const {
  // The first row speaks for the whole text, even if later rows are aligned otherwise.
  const CTextRow* row = GetFirstRow();
  return row != nullptr ? row->GetAlignment() : GetDefaultParaFormat().m_nAlignment;
}

void CTextFrame::ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) {
  CTextObj::ArrangeRows(view, recomputeWidths, startRow);
  // Comes second because it needs the row heights that the base class has just settled; it changes
  // only top and bottom.
  PlaceRowsVertically();
}

void CTextFrame::PlaceRowsVertically() {
  if (Rows().empty()) return;
  const int h = GetLastRow()->GetRect().bottom - GetFirstRow()->GetRect().top;
  int top = 0;
  // In a box 100 high, rows of 40 together start at (100 - 40) / 2 - 2 = 28 when centred. At the
  // bottom with a top margin of 5 they start at 100 - 5 - 40 = 55, otherwise at 0. Rows taller
  // than the box give a negative top and stick out above it.
  if (m_nFrameVertAlign == kVertAlignCentre) top = (m_rect.Height() - h) / 2 - 2;
  if (m_nFrameVertAlign == kVertAlignBottom) top = m_rect.Height() - TextBox().m_nTopMargin - h;
  for (const auto& row : Rows()) {
    const CRect r = row->GetRect();
    row->SetRectDirect(r.left, top, r.right, top + r.Height());
    top += r.Height();
  }
}

void CTextFrame::SetText(CViewServices* view, const std::string& text) {
  std::string cells = text;
  TextToCells(cells);
  ResetText(view, cells);
}

// ---- drawing ----

void CTextFrame::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  // Printing may be reported by the view or by the device context, so both are asked, here and for
  // the parts shown on screen only.
  if ((view->IsPrinting() || dc->IsPrinting()) && IsNoPrint()) return;
  if (!view->IsPrinting() && !dc->IsPrinting() && !TextBox().m_strItemList.empty()) DrawDropDownButton(view, *dc);
  switch (m_nFrameShape) {
    case kShapeRectangle:
      FillRectangle(view, *dc);
      DrawBorder(view, *dc);
      break;
    case kShapeCircle:
    case kShapeEllipse: {
      FillEllipse(view, *dc);
      const COLORREF color = view->IsBlackPrint() ? COLORREF(0) : m_crBorder;
      DrawEllipseFrame(view, *dc, view->RectToPixels(m_rect), m_nBorderStyle, m_nBorderWidth, color);
      break;
    }
    default:
      break;
  }
  CTextObj::Draw(view, dc);
  // Painted last so that the grips lie above the text, and kept off paper.
  if (!view->IsPrinting() && !dc->IsPrinting() && view->IsShowTrackers() && view->IsObjectSelected(this))
    DrawTracker(view, dc, 1, 0);
}

void CTextFrame::DrawBorder(CViewServices* view, CDC& dc) {
  const COLORREF color = view->IsBlackPrint() ? COLORREF(0) : m_crBorder;
  const CRect px = view->RectToPixels(m_rect);
  const int width = px.Width();
  const int height = px.Height();
  // Moves the origin to the corner of the box, so the lines below run from 0 to width and height.
  // It has to be set back at the end, or the text drawn next would be shifted.
  const CPoint oldOrg = dc.OffsetViewportOrg(px.left, px.top);
  // Single lines are drawn side by side; from the double lines on, the border
  // painter draws the whole frame.
  if (m_nBorderStyle < kBorderDouble) {
    if (m_bLeftSide) DrawStyledLine(view, dc, {0, 0}, {0, height}, m_nBorderStyle, m_nBorderWidth, color);
    if (m_bRightSide) DrawStyledLine(view, dc, {width, 0}, {width, height}, m_nBorderStyle, m_nBorderWidth, color);
    if (m_bTopSide) DrawStyledLine(view, dc, {0, 0}, {width, 0}, m_nBorderStyle, m_nBorderWidth, color);
    if (m_bBottomSide) DrawStyledLine(view, dc, {0, height}, {width, height}, m_nBorderStyle, m_nBorderWidth, color);
  } else {
    CBorderPainter painter(&dc);
    painter.m_nStyle = m_nBorderStyle;
    painter.m_crColor = color;
    // Scaling can give 0 when zoomed far out; the lower limits keep the lines visible and the
    // thick one thicker than the thin one.
    painter.m_nLineWidth = std::max(1, view->ScaleToPixels(kPatternLine));
    painter.m_nThickWidth = std::max(2, view->ScaleToPixels(kPatternSize));
    painter.DrawFrame(0, 0, width, height, m_bLeftSide, m_bTopSide, m_bRightSide, m_bBottomSide, view);
  }
  dc.SetViewportOrg(oldOrg);
}

void CTextFrame::DrawDropDownButton(CViewServices* view, CDC& dc) {
  const CRect px = view->RectToPixels(m_rect);
  const int d = view->ScaleToPixels(kDropButtonSide);
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, kDropButtonColor));
  // With the empty brush both rectangles are outlines and leave what is beneath them visible.
  const CBrush oldBrush = dc.SelectStockBrush(NULL_BRUSH);
  // Without a border line the box would vanish: its outline stays.
  if (m_nBorderStyle == kLineNone) dc.Rectangle(px);
  // The button is a square of side d, a quarter of d from the right edge and centred in height.
  // For a right edge at 200, top 0, height 60 and d = 40 it spans 150 to 190 across and 10 to 50
  // down. The inset of 8 puts the triangle between 158 and 182, its tip at 170, 42.
  const int right = px.right - d / 4;
  const int top = px.top + (px.Height() - d) / 2;
  dc.Rectangle(right - d, top, right, top + d);
  const int inset = d / 5;
  const CRect inner(right - d + inset, top + inset, right - inset, top + d - inset);
  const CPoint triangle[] = {{inner.left, inner.top}, {inner.right, inner.top},
                             {inner.left + inner.Width() / 2, inner.bottom}};
  dc.SelectObject(CBrush(kDropButtonColor));
  dc.Polygon(triangle, 3);
  // The first brush and pen go back into the context, so later drawing does not inherit the grey
  // ones.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

CPoint CTextFrame::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  // Converted from pixels so that the gap looks the same at any zoom; without a view the 3 is
  // taken as document units.
  const int g = view != nullptr ? view->ScaleToDoc(kHandleGapPx) : kHandleGapPx;
  const CRect r = GetRect();
  const int midX = r.left + (r.right - r.left) / 2;
  const int midY = r.top + (r.bottom - r.top) / 2;
  visible = true;
  switch (handle) {
    case kHandleTopLeft: return {r.left - g, r.top - g};
    case kHandleLeft: return {r.left - g, midY};
    case kHandleBottomLeft: return {r.left - g, r.bottom + g};
    case kHandleBottom: return {midX, r.bottom + g};
    case kHandleBottomRight: return {r.right + g, r.bottom + g};
    case kHandleRight: return {r.right + g, midY};
    case kHandleTopRight: return {r.right + g, r.top - g};
    case kHandleTop: return {midX, r.top - g};
    default: break;
  }
  // An unknown handle number is reported through visible; the point 0, 0 means nothing then.
  visible = false;
  return {0, 0};
}

int CTextFrame::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  const int hit = CTextObj::HitTest(view, point, handleFlag);
  // The base class comes first, so a resize grip lying within the border band wins over the
  // border.
  if (hit != kNoHandle) return hit;
  return HitTestFrameBorder(view, point) ? kBorderHandle : kNoHandle;
}

bool CTextFrame::HitTestFrameBorder(CViewServices* view, CPoint point) const {
  const int band = view != nullptr ? view->ScaleToDoc(kBorderBandPx) : kBorderBandPx;
  CRect box = m_rect;
  // PtInRect needs left below right and top below bottom, which a box dragged past its opposite
  // edge does not have.
  box.NormalizeRect();
  CRect grown = box;
  grown.InflateRect(band, band);
  // Only the strip outside the box counts, as points inside belong to the text. With a box from
  // 100 to 200 and a band of 7, x = 95 hits, while 90 and 100 do not.
  return grown.PtInRect(point) && !box.PtInRect(point);
}

void CTextFrame::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  // A locked object or a protected view ignores the drag, as does a call without a view, which the
  // lines below need.
  if (GetLock() != 0 || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  CTextObj::MoveHandleTo(handle, point, view);
  // Two opposite corners change both sides at once, so the shorter side is drawn out to the
  // longer: 80 wide and 50 high becomes 80 by 80. The top left corner of the new rectangle stays,
  // and the growth goes right or down.
  if (m_nFrameShape == kShapeCircle && (handle == kHandleTopLeft || handle == kHandleBottomRight)) {
    const CRect r = m_rect;
    if (r.Height() < r.Width()) {
      SetRect(r.left, r.top, r.right, r.top + r.Width());
    } else {
      SetRect(r.left, r.top, r.left + r.Height(), r.bottom);
    }
  }
  Reflow(view, 0, false);
  view->InvalidateObject(this, 0);
}

std::string CTextFrame::GetStatusText() const {
  if (m_nFrameShape != kShapeCircle) return CTextObj::GetStatusText();
  const CRect r = m_rect;
  // Centre and radius in tenths of the document unit: a box from 100 to 300 across and 200 to 400
  // down gives 20, 30 and 10. The halving is done on integers, so an odd sum loses its half before
  // the scaling.
  return FormatString(kCircleStatusText,
                      {(r.left + r.right) / 2 * 0.1, (r.top + r.bottom) / 2 * 0.1, r.Width() / 2 * 0.1});
}

void CTextFrame::EndEdit(CViewServices* view) {
  CTextObj::EndEdit(view);
  if (view != nullptr) Invalidate(view, 0);
}

void CTextFrame::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (GetLock() == kStickyLock) return;
  CRect box = m_rect;
  box.NormalizeRect();
  if (!box.PtInRect(point)) return;
  // Activated before the base class handles the press, so that it already meets an active object.
  if (!IsActive()) Activate(view);
  CTextObj::OnLButtonDown(view, flags, point);
}

void CTextFrame::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (GetLock() == kStickyLock) return;
  CTextObj::OnLButtonDblClk(view, flags, point);
}
