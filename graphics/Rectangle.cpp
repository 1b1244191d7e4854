/*
 * Draws, copies and stores a framed rectangle with an optional fill. The record is written as base
 * part and pen, then wrap block, then field name, and loading follows the same order but stops
 * earlier for older schemas. The pen setters store one value and call Repaint, so the change shows
 * when the view next calls Draw.
 */
#include "graphics/Rectangle.h"

#include "base/LineStyles.h"
#include "base/StyledLines.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CRectangle, CFilledObj, CRectangle::kSchema)

namespace {
constexpr int IDS_RECTANGLE_PROPERTIES = 41526;
}

CRectangle::CRectangle() { m_crFill = kDefaultFill; }

CRectangle::CRectangle(CVexelData*, int left, int top, int right, int bottom, CBasicObj* parent)
    : CFilledObj(CRect(left, top, right, bottom), parent) {
  m_crFill = kDefaultFill;
}

void CRectangle::SerializeV2000(CArchive& ar) {
  CFilledObj::Serialize(ar);
  if (ar.IsStoring()) {
    StorePen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
    return;
  }
  LoadPen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
}

void CRectangle::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeV2000(ar);
    WriteWrapBlock(ar);
    ar << m_strFieldName;
    return;
  }
  // Kept in a local because the tests after SerializeV2000 need it too: 2000 ends with the pen,
  // 2001 adds the wrap block, 2002 also the field name.
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaWithoutWrap || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a rectangle of an unknown schema");
  SerializeV2000(ar);
  if (schema >= kSchemaWithoutField) ReadWrapBlock(ar);
  if (schema >= kSchema) ar >> m_strFieldName;
}

std::unique_ptr<CBasicObj> CRectangle::Clone() const {
  auto copy = std::make_unique<CRectangle>(nullptr, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
  copy->CopyFrom(*this);
  return copy;
}

void CRectangle::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* rect = DynamicDowncast<CRectangle>(&source);
  // A source of another class has still given its base part above; the pen then stays as it was.
  if (rect == nullptr || rect == this) return;
  m_nLineStyle = rect->m_nLineStyle;
  m_crLineColor = rect->m_crLineColor;
  m_nLineWidth = rect->m_nLineWidth;
}

void CRectangle::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  FillRectangle(view, *dc);
  if (m_nLineStyle != kLineNone) {
    const CRect px = view->RectToPixels(m_rect);
    // The frame is drawn from (0, 0), so the origin moves to the rectangle's corner. It must be
    // back before the base class draws, or that part would be shifted too.
    const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
    DrawRectFrame(view, *dc, CRect(0, 0, px.Width(), px.Height()), m_nLineStyle, m_nLineWidth,
                  PrintColor(view, dc, m_crLineColor));
    dc->SetViewportOrg(oldOrg);
  }
  CFilledObj::Draw(view, dc);
}

void CRectangle::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CRectangle::SetLineStyle(CViewServices* view, int style, int) {
  m_nLineStyle = style;
  Repaint(view);
}

void CRectangle::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crLineColor = color;
  Repaint(view);
}

void CRectangle::SetLineWidth(CViewServices* view, int width, int) {
  m_nLineWidth = width;
  Repaint(view);
}

void CRectangle::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, IDS_RECTANGLE_PROPERTIES); }

void CRectangle::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, ObjectSheetKind::kRectangle);
}
