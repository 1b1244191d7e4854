#include "graphics/GroupObj.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Geometry.h"
#include "graphics/ObjectProperties.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CGroupObj, CBasicObj, CGroupObj::kSchema)

namespace {
constexpr int IDS_OBJECT_PROPERTIES = 41539;

// A length times a percentage, truncated; held within the int range so that
// a stored scale of any size gives a defined rectangle.
int ScaledLength(int length, float scale) {
  const double scaled = std::trunc(double(length) * double(scale) / 100.0);
  if (!(scaled > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min() / 2;
  if (scaled >= double(std::numeric_limits<int>::max() / 2)) return std::numeric_limits<int>::max() / 2;
  return int(scaled);
}

// The smallest rectangle holding both. Unlike UnionRect it keeps a flat
// rectangle (a level line's), so that a group of level lines has a place.
CRect Covering(const CRect& a, const CRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
}  // namespace

CGroupObj::CGroupObj(CVexelData*, const CRect& rect, CBasicObj* parent) : CBasicObj(rect, parent) {}

CGroupObj::~CGroupObj() = default;

void CGroupObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    WriteChildArray(ar);
    WriteWrapBlock(ar);
    ar << m_fScale;
    return;
  }
  // Records carry no length: a layout this reader does not know cannot be
  // stepped over without misreading everything after it.
  const int schema = ar.GetObjectSchema();
  if (schema != kOldestSchema && schema != kWrapSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a group of an unknown schema");
  CBasicObj::Serialize(ar);
  ReadChildArray(ar);
  if (schema >= kWrapSchema) {
    ReadWrapBlock(ar);
  }
  m_fScale = kFullScale;
  if (schema == kSchema) {
    float scale = kFullScale;
    ar >> scale;
    // A scale that is no number would give no rectangle at all.
    m_fScale = std::isfinite(scale) ? scale : kFullScale;
  } else {
    // Moved as rectangles only: a line keeps the order of its two points.
    for (const auto& child : m_children) child->OffsetRect(-m_rect.left, -m_rect.top);
  }
}

std::unique_ptr<CBasicObj> CGroupObj::Clone() const {
  auto copy = std::make_unique<CGroupObj>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CGroupObj::CopyFrom(const CBasicObj& source) {
  if (&source == this) return;
  CBasicObj::CopyFrom(source);
  for (const auto& child : source.Children()) {
    if (std::unique_ptr<CBasicObj> copy = child->Clone()) AddChild(std::move(copy));
  }
  m_rect = source.GetRect();
  if (const auto* group = DynamicDowncast<CGroupObj>(&source)) m_fScale = group->m_fScale;
}

CRect CGroupObj::GetBoundRect() const {
  CRect extent;
  bool first = true;
  for (const auto& child : m_children) {
    CRect bound = child->GetBoundRect();
    if (first) {
      extent = bound;
      first = false;
    } else {
      extent = Covering(extent, NormalizeRect(bound));
    }
  }
  return {m_rect.left, m_rect.top, m_rect.left + ScaledLength(extent.Width(), m_fScale),
          m_rect.top + ScaledLength(extent.Height(), m_fScale)};
}

void CGroupObj::Adopt(std::unique_ptr<CBasicObj> child) {
  child->SetLock(kClearLock);
  child->SetParent(this);
  m_children.push_back(std::move(child));
}

bool CGroupObj::AddChild(std::unique_ptr<CBasicObj> child, int) {
  if (!child) return false;
  const CRect bound = child->GetBoundRect();
  if (m_children.empty()) m_rect = bound;
  Adopt(std::move(child));
  m_rect = Covering(m_rect, bound);
  return true;
}

bool CGroupObj::AddObjects(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>> objects, int) {
  bool any = false;
  for (auto& obj : objects) {
    if (!obj) continue;
    const CRect bound = obj->GetBoundRect();
    if (!any) m_rect = bound;
    any = true;
    m_rect = Covering(m_rect, bound);
    obj->SetPage(nullptr);
    Adopt(std::move(obj));
  }
  if (!any) return false;
  for (const auto& child : m_children) child->OffsetRect(-m_rect.left, -m_rect.top);
  if (view != nullptr) view->SetModified();
  return true;
}

void CGroupObj::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (m_nLock != 0 || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  const CRect old = m_rect;
  if (handle == kRotateHandle) {
    // A group does not turn; the angle is passed on as the base does.
    view->InvalidateObject(this, 0);
    SetAngle(PointAngle(old.CenterPoint(), point) * 10);
    view->InvalidateObject(this, 0);
  }
  view->InvalidateObject(this, 0);
  SetRect(ProposedRect(old, handle, point));
  const int oldWidth = old.Width();
  const int oldHeight = old.Height();
  // A flat group has no proportions to keep and no width to scale by: it
  // keeps its scale.
  if (oldWidth != 0 && oldHeight != 0) {
    const double aspect = oldWidth * 100.0 / oldHeight;
    const int newWidth = m_rect.Width();
    if (newWidth != oldWidth)
      m_rect.bottom = m_rect.top + int(std::trunc(newWidth * 100.0 / aspect));
    else if (m_rect.Height() != oldHeight)
      m_rect.right = m_rect.left + int(std::trunc(m_rect.Height() * aspect / 100.0));
    m_fScale = float(MulDiv(m_rect.Width(), 100, oldWidth) * double(m_fScale) / 100.0);
  }
  UpdateExtent();
  view->InvalidateObject(m_pParent != nullptr ? m_pParent : this, 0);
  if (m_pParent == nullptr && m_nWrapType != kWrapNone) {
    if (CTablePage* page = GetPage(view)) view->RewrapPageText(page);
  }
  view->SetModified();
}

void CGroupObj::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  if ((view->IsPrinting() || dc->IsPrinting()) && IsNoPrint()) return;
  const CRect px = view->RectToPixels(m_rect);
  const CPoint origin = dc->OffsetViewportOrg(px.left, px.top);
  for (const auto& child : m_children) child->Draw(view, dc);
  dc->SetViewportOrg(origin);
  CBasicObj::Draw(view, dc);
}

void CGroupObj::AddMenuItems(CMenuData& menu) { AppendPropertiesItem(menu, IDS_OBJECT_PROPERTIES); }
