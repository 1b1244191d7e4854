/*
 * Adds a frame pen, a field name and proportional resizing to the picture that CImage stores and
 * draws. A handle drag goes through MoveHandleTo, which gets its target from ResizedRect, stores
 * it and then has the page text wrapped again where needed. Draw paints the picture, then the
 * frame, then the selection tracker, each above the one before. The pen setters only store a value
 * and invalidate the object.
 */
#include "graphics/FrameImage.h"

#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "base/StyledLines.h"
#include "graphics/ObjectProperties.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/DC.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(CFrameImage, CImage, CFrameImage::kSchemaExtraValue)

namespace {

constexpr int IDS_PICTURE_PROPERTIES = 41541;

}  // namespace

void CFrameImage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CImage::Serialize(ar);
    ar << uint32_t(m_nFrameStyle) << uint32_t(m_crFrameColor) << uint32_t(m_nFrameWidth) << uint32_t(m_bKeepProportions);
    WriteWrapBlock(ar);
    ar << m_strFieldName << uint32_t(m_nExtraValue);
    return;
  }
  const int schema = ar.GetObjectSchema();
  // Checked before the base class reads, so an unknown layout is refused before any field changes.
  if (schema < kSchemaFrame || schema > kSchemaExtraValue)
    throw CArchiveException(CArchiveException::badSchema, "a picture frame of an unknown schema");
  CImage::Serialize(ar);
  ar >> m_nFrameStyle >> m_crFrameColor >> m_nFrameWidth;
  // Each schema adds one item at the end, so an older record simply stops earlier and the members
  // it lacks keep their present values. A new field belongs after the last one, under a schema of
  // its own.
  if (schema >= kSchemaKeepProportions) ar >> m_bKeepProportions;
  if (schema >= kSchemaWrap) ReadWrapBlock(ar);
  if (schema >= kSchemaFieldName) ar >> m_strFieldName;
  if (schema >= kSchemaExtraValue) ar >> m_nExtraValue;
}

std::unique_ptr<CBasicObj> CFrameImage::Clone() const {
  auto copy = std::make_unique<CFrameImage>(m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CFrameImage::CopyFrom(const CBasicObj& source) {
  CImage::CopyFrom(source);
  const CFrameImage* frame = DynamicDowncast<CFrameImage>(&source);
  // A source that is a plain picture gives only its CImage part; the frame pen here stays as it
  // was.
  if (frame == nullptr || frame == this) return;
  m_nFrameStyle = frame->m_nFrameStyle;
  m_crFrameColor = frame->m_crFrameColor;
  m_nFrameWidth = frame->m_nFrameWidth;
  m_nExtraValue = frame->m_nExtraValue;
}

void CFrameImage::Draw(CViewServices* view, CDC* dc) {
  if (dc == nullptr) return;
  // Preview counts as printing, so a picture marked as not printed is missing there too. Either
  // the device context or the view can report it.
  const bool printing = dc->IsPrinting() || (view != nullptr && (view->IsPrinting() || view->IsPrintPreview()));
  if (printing && IsNoPrint()) return;
  // The natural size follows the screen, as for every picture.
  if (!printing) UpdateNaturalSize(view);
  DrawPicture(view, dc);
  // Without a view the picture is still drawn, but not the frame, whose place and pen depend on
  // the view's scale.
  if (m_nFrameStyle != kLineNone && view != nullptr) {
    const COLORREF color = printing && view->IsBlackPrint() ? RGB(0, 0, 0) : m_crFrameColor;
    const CRect px = view->RectToPixels(m_rect);
    // The frame is drawn from 0,0 with the origin moved to the picture's corner; the origin is put
    // back before the tracker is drawn.
    const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
    DrawRectFrame(view, *dc, CRect(0, 0, px.Width(), px.Height()), m_nFrameStyle, m_nFrameWidth, color);
    dc->SetViewportOrg(oldOrg);
  }
  if (view != nullptr && view->IsInitialised() && !printing && view->IsObjectSelected(this)) DrawTracker(view, dc, 1, 0);
}

CRect CFrameImage::ResizedRect(int handle, CPoint point, CViewServices* view) {
  CRect r = ProposedRect(m_rect, handle, point);
  const int pw = m_pDib->GetWidth(), ph = m_pDib->GetHeight();
  // With the flag off the proposal stands. A bitmap with an empty side also ends here, which keeps
  // the divisions below from dividing by zero.
  if (m_bKeepProportions == 0 || pw == 0 || ph == 0) return r;
  CRect proposed = r;
  proposed.OffsetRect(-m_rect.left, -m_rect.top);
  InvalidateRect(view, proposed);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // A side handle sets one dimension and the other follows from the bitmap. At a corner the
  // smaller proposed side leads: for a 200 by 100 bitmap, 60 by 80 becomes 60 by 30, and 80 by 60
  // becomes 120 by 60.
  switch (handle) {
    case kHandleLeft:
    case kHandleRight: r.bottom = r.top + w * ph / pw; break;
    case kHandleBottom:
    case kHandleTop: r.right = r.left + h * pw / ph; break;
    case kHandleBottomLeft:
    case kHandleBottomRight:
      if (w < h) r.bottom = r.top + w * ph / pw;
      else r.right = r.left + h * pw / ph;
      break;
    // Each corner moves only its own edges, so the opposite corner stays fixed: here the bottom
    // and left, in the default case the bottom and right.
    case kHandleTopRight:
      if (w < h) r.top = r.bottom - w * ph / pw;
      else r.right = r.left + h * pw / ph;
      break;
    default:
      if (w < h) r.top = r.bottom - w * ph / pw;
      else r.left = r.right - h * pw / ph;
      break;
  }
  return r;
}

void CFrameImage::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (GetLock() != 0 || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  if (handle == kRotateHandle) {
    // Invalidated before and after the turn, as the old and the new outline cover different areas.
    InvalidateSelfOrParent(view, false);
    SetAngle(PointAngle(GetCenter(), point) * 10);
    InvalidateSelfOrParent(view, false);
    return;
  }
  const CRect r = ResizedRect(handle, point, view);
  // Has to come before SetRect, while m_rect still describes the old place.
  InvalidateSelfOrParent(view, false);
  SetRect(r);
  // Integer division can leave a side empty: a width of 1 with a 200 by 100 bitmap gives a height
  // of 0, raised to 1 here.
  if (m_rect.right == m_rect.left) m_rect.right = m_rect.left + 1;
  if (m_rect.bottom == m_rect.top) m_rect.bottom = m_rect.top + 1;
  InvalidateSelfOrParent(view, true);
  // Only a picture placed directly on a page, with wrapping on, pushes text aside; one inside a
  // parent skips this.
  if (m_pParent == nullptr && m_nWrapType != kWrapNone) {
    if (CTablePage* page = GetPage(view)) view->RewrapPageText(page);
  }
  view->SetModified();
}

// The frame is the only pen, so the last argument is ignored in all three setters. They work
// without a view too.
void CFrameImage::SetLineStyle(CViewServices* view, int style, int) {
  m_nFrameStyle = style;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CFrameImage::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crFrameColor = color;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CFrameImage::SetLineWidth(CViewServices* view, int width, int) {
  m_nFrameWidth = width;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CFrameImage::AddMenuItems(CMenuData& menu) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kMenuPictureProperties, LoadStringRes(IDS_PICTURE_PROPERTIES) + "(&O)...", MF_STRING, {}});
}

void CFrameImage::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, ObjectSheetKind::kPicture);
}
