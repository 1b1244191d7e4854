/*
 * Stores, copies and paints the inside of an object. Each setter changes the state first and then,
 * if given a view, invalidates the object and reports a modification; with a null view only the
 * state changes. The painters for colour and hatch share one routine, which runs the caller's
 * shape once per brush and then puts the device context back. A fill picture is owned here, has
 * this object as its parent and takes the place of colour and hatch; only the rectangle painter
 * draws it.
 */
#include "model/FilledObj.h"

#include <vector>

#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CFilledObj, CBasicObj, 2000)

namespace {

// Any style outside this range, kNoHatch (99) included, paints no hatch, so an odd number read
// from a file never reaches the brush.
bool IsHatch(int style) { return style >= HS_HORIZONTAL && style <= HS_DIAGCROSS; }
}  // namespace

CFilledObj::~CFilledObj() { m_pFillImage.reset(); }

void CFilledObj::Serialize(CArchive& ar) {
  CBasicObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << int32_t(m_bNoFill);
    if (m_bNoFill == 0) {
      ar.WriteObject(m_pFillImage.get());
      ar << uint32_t(m_crFill) << int32_t(m_nHatchStyle) << uint32_t(m_crHatch);
    }
    return;
  }
  ar >> m_bNoFill;
  // Must mirror the order and the condition of the storing branch. With a non-zero flag nothing
  // more was written, so the picture, colours and hatch style keep the values they had before the
  // load.
  if (m_bNoFill == 0) {
    m_pFillImage = ar.ReadOwnedNamed<CBasicObj>("CImage");
    if (m_pFillImage) m_pFillImage->SetParent(this);
    ar >> m_crFill >> m_nHatchStyle >> m_crHatch;
  }
}

std::unique_ptr<CBasicObj> CFilledObj::Clone() const {
  auto copy = std::make_unique<CFilledObj>(m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CFilledObj::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const CFilledObj* filled = DynamicDowncast<CFilledObj>(&source);
  // Copying from itself must stop here: the next step would destroy the very picture that is to be
  // cloned.
  if (filled == nullptr || filled == this) return;
  DeleteFillImage();
  m_nHatchStyle = filled->m_nHatchStyle;
  m_crFill = filled->m_crFill;
  m_crHatch = filled->m_crHatch;
  m_bNoFill = filled->m_bNoFill;
  if (filled->m_pFillImage) {
    m_pFillImage = filled->m_pFillImage->Clone();
    if (m_pFillImage) m_pFillImage->SetParent(this);
  }
}

void CFilledObj::Draw(CViewServices* view, CDC* dc) { CBasicObj::Draw(view, dc); }

void CFilledObj::SetFillColor(CViewServices* view, COLORREF color) {
  m_crFill = color;
  DeleteFillImage();
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CFilledObj::SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture) {
  m_pFillImage = std::move(picture);
  if (m_pFillImage) {
    // The picture's rectangle is relative to this object: an object from (20, 30) to (120, 80)
    // gives its picture (0, 0, 100, 50).
    m_pFillImage->SetRect(0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    m_pFillImage->SetParent(this);
    // Only a real picture clears the no-fill flag; passing null drops the old picture and leaves
    // the flag as it was.
    m_bNoFill = 0;
  }
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CFilledObj::SetHatchStyle(CViewServices* view, int style) {
  m_nHatchStyle = style;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CFilledObj::SetHatchColor(CViewServices* view, COLORREF color) {
  m_crHatch = color;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CFilledObj::SetNoFill(CViewServices* view, int flag) {
  m_bNoFill = flag;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

template <class Paint>
void CFilledObj::PaintFill(CDC& dc, Paint&& paint) const {
  const CPen oldPen = dc.SelectStockPen(NULL_PEN);
  // With a transparent background the gaps between hatch lines keep the solid colour painted just
  // before.
  const int oldBkMode = dc.SetBkMode(TRANSPARENT);
  const CBrush oldBrush = dc.GetCurrentBrush();
  // "No colour" paints nothing rather than black.
  if (m_bNoFill == 0 && (m_crFill & 0xff000000u) == 0) {
    dc.SelectObject(CBrush(m_crFill));
    paint();
  }
  // Tested apart from m_bNoFill, so a hatch is painted even when the solid colour is not.
  if (m_nHatchStyle != kNoHatch && IsHatch(m_nHatchStyle)) {
    dc.SelectObject(CBrush(m_nHatchStyle, m_crHatch));
    paint();
  }
  dc.SelectObject(oldBrush);
  dc.SetBkMode(oldBkMode);
  dc.SelectObject(oldPen);
}

void CFilledObj::FillRectangle(CViewServices* view, CDC& dc) {
  if (view == nullptr) return;
  const CRect px = view->RectToPixels(m_rect);
  // Moves the origin to the object's corner, so that the picture and the rectangle can both be
  // drawn from (0, 0). The old origin is put back at the end.
  const CPoint oldOrg = dc.OffsetViewportOrg(px.left, px.top);
  if (m_pFillImage) {
    // Sized again at each draw, because the object's rectangle may have changed since
    // SetFillImage.
    m_pFillImage->SetRect(0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    m_pFillImage->Draw(view, &dc);
  } else {
    PaintFill(dc, [&] { dc.Rectangle(0, 0, px.Width(), px.Height()); });
  }
  dc.SetViewportOrg(oldOrg);
}

void CFilledObj::FillEllipse(CViewServices* view, CDC& dc) {
  if (view == nullptr || m_pFillImage) return;
  const CRect px = view->RectToPixels(GetBoundRect());
  const CPoint oldOrg = dc.OffsetViewportOrg(px.left, px.top);
  PaintFill(dc, [&] { dc.Ellipse(0, 0, px.Width(), px.Height()); });
  dc.SetViewportOrg(oldOrg);
}

void CFilledObj::FillRoundRect(CViewServices*, CDC& dc, int left, int top, int right, int bottom, int cornerWidthPx,
                               int cornerHeightPx) {
  if (m_pFillImage) return;
  PaintFill(dc, [&] { dc.RoundRect(left, top, right, bottom, cornerWidthPx, cornerHeightPx); });
}

void CFilledObj::FillPolygon(CViewServices* view, CDC& dc, const CPoint* points, int count) {
  if (view == nullptr || points == nullptr || count <= 0 || m_pFillImage) return;
  // Converted in a copy: drawing must never move the caller's points.
  std::vector<CPoint> px(points, points + count);
  for (CPoint& p : px) p = view->PointToPixels(p);
  PaintFill(dc, [&] { dc.Polygon(px.data(), count); });
}
