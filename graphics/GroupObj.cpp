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

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

int Clamped(long long v) { return int(std::clamp(v, kIntMin, kIntMax)); }

// A length times a percentage, truncated; held within the int range so that
// a stored scale or rectangle of any size gives a defined extent.
long long ScaledLength(long long length, float scale) {
  const double scaled = std::trunc(double(length) * double(scale) / 100.0);
  if (!(scaled > double(kIntMin))) return kIntMin;
  if (scaled >= double(kIntMax)) return kIntMax;
  return (long long)scaled;
}

// The rectangle moved; coordinates beyond the int range stop at its ends, as
// only a damaged record can hold such rectangles.
CRect Offset(const CRect& r, long long dx, long long dy) {
  return {Clamped(r.left + dx), Clamped(r.top + dy), Clamped(r.right + dx), Clamped(r.bottom + dy)};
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
    MoveChildrenToTheGroup();
  }
}

std::unique_ptr<CBasicObj> CGroupObj::Clone() const { return CloneWith(&CBasicObj::Clone); }

std::unique_ptr<CBasicObj> CGroupObj::CloneSnapshot() const { return CloneWith(&CBasicObj::CloneSnapshot); }

std::unique_ptr<CBasicObj> CGroupObj::CloneWith(ChildCopier copyChild) const {
  auto copy = std::make_unique<CGroupObj>(nullptr, m_rect);
  copy->CopyWith(*this, copyChild);
  return copy;
}

void CGroupObj::CopyFrom(const CBasicObj& source) { CopyWith(source, &CBasicObj::CloneSnapshot); }

void CGroupObj::CopyWith(const CBasicObj& source, ChildCopier copyChild) {
  if (&source == this) return;
  CBasicObj::CopyFrom(source);
  // The copy replaces the children: a restored group holds no doubles.
  CBasicObj::RemoveAllChildren(0, 1);
  for (const auto& child : source.Children()) {
    if (std::unique_ptr<CBasicObj> copy = (child.get()->*copyChild)()) AddChild(std::move(copy));
  }
  m_rect = source.GetRect();
  if (const auto* group = DynamicDowncast<CGroupObj>(&source)) m_fScale = group->m_fScale;
}

CRect CGroupObj::GetBoundRect() const {
  CRect extent;
  bool first = true;
  for (const auto& child : Children()) {
    CRect bound = child->GetBoundRect();
    if (first) {
      extent = bound;
      first = false;
    } else {
      extent = Covering(extent, NormalizeRect(bound));
    }
  }
  const long long width = (long long)extent.right - extent.left;
  const long long height = (long long)extent.bottom - extent.top;
  return {m_rect.left, m_rect.top, Clamped(m_rect.left + ScaledLength(width, m_fScale)),
          Clamped(m_rect.top + ScaledLength(height, m_fScale))};
}

void CGroupObj::MoveChildrenToTheGroup() {
  // Moved as rectangles only: a line keeps the order of its two points.
  for (const auto& child : Children()) {
    const CRect r = Offset(child->GetRect(), -(long long)m_rect.left, -(long long)m_rect.top);
    child->SetRectDirect(r.left, r.top, r.right, r.bottom);
  }
}

void CGroupObj::Adopt(std::unique_ptr<CBasicObj> child) {
  child->SetLock(kClearLock);
  child->SetParent(this);
  MutableChildren().push_back(std::move(child));
}

bool CGroupObj::AddChild(std::unique_ptr<CBasicObj> child, int) {
  if (!child) return false;
  const CRect bound = child->GetBoundRect();
  if (!HasChildren()) m_rect = bound;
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
  MoveChildrenToTheGroup();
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
  for (const auto& child : Children()) child->Draw(view, dc);
  dc->SetViewportOrg(origin);
  CBasicObj::Draw(view, dc);
}

void CGroupObj::AddMenuItems(CMenuData& menu) { AppendPropertiesItem(menu, IDS_OBJECT_PROPERTIES); }
