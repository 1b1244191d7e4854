// The children of an object and the selection among them.

#include <algorithm>

#include "model/BasicObj.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"

// ---- children ----

bool CBasicObj::AddChild(std::unique_ptr<CBasicObj> child, int) {
  if (!child) return false;
  // Taken before the move, because child is empty once the vector owns the object.
  CBasicObj* added = child.get();
  MutableChildren().push_back(std::move(child));
  added->SetParent(this);
  // Pulled inside: a child beyond the container's extent starts at its edge.
  const int top = added->GetTop();
  // Positions are relative to the container, so its height is the limit: with a height of 200, a
  // child at 250 moves to 0, while one at exactly 200 stays.
  if (top > m_rect.bottom - m_rect.top) added->OffsetRect(0, -top);
  const int left = added->GetLeft();
  if (left > m_rect.right - m_rect.left) added->OffsetRect(-left, 0);
  return true;
}

CBasicObj* CBasicObj::ChildAt(CViewServices*, CPoint) { return nullptr; }

CBasicObj* CBasicObj::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? m_pOptional->children[size_t(index)].get() : nullptr;
}

int CBasicObj::FindChild(const CBasicObj* obj) const {
  const int count = GetChildCount();
  for (int i = 0; i < count; ++i)
    if (GetChild(i) == obj) return i;
  return -1;
}

// Takes the child out of both the array and the selection. Returns null if it is not a child here,
// and also when destroy is nonzero: the object then dies with the local owner, and the caller's
// pointer dangles.
std::unique_ptr<CBasicObj> CBasicObj::RemoveChild(CViewServices* view, CBasicObj* child, int destroy) {
  const int index = FindChild(child);
  if (index < 0 || child == nullptr) return nullptr;
  if (view != nullptr) view->InvalidateObject(this, 0);
  auto& children = m_pOptional->children;
  std::unique_ptr<CBasicObj> removed = std::move(children[size_t(index)]);
  children.erase(children.begin() + index);
  // Whether destroyed or handed back, it is no child of ours any more.
  std::erase(m_pOptional->childSelection, child);
  if (destroy != 0) return nullptr;
  return removed;
}

std::vector<std::unique_ptr<CBasicObj>> CBasicObj::RemoveAllChildren(int, int destroy) {
  if (!m_pOptional) return {};
  // The selection holds bare pointers to the children, so it is emptied before they go.
  m_pOptional->childSelection.clear();
  auto& children = m_pOptional->children;
  if (destroy != 0) {
    while (!children.empty()) children.pop_back();  // last first
    return {};
  }
  std::vector<std::unique_ptr<CBasicObj>> removed = std::move(children);
  children.clear();
  return removed;
}

bool CBasicObj::IsChildSelected(const CBasicObj* obj) const {
  const std::vector<CBasicObj*>& selection = ChildSelection();
  return obj != nullptr && std::find(selection.begin(), selection.end(), obj) != selection.end();
}

// With add zero the old selection is dropped first, even when the new child turns out not to
// belong here; a null child then simply clears it.
void CBasicObj::SelectChild(CViewServices* view, CBasicObj* child, int add) {
  if (add == 0) {
    // Edits end while the children are still selected, so that their
    // repaint covers the trackers.
    const std::vector<CBasicObj*> previous = ChildSelection();
    for (CBasicObj* selected : previous) selected->EndEdit(view);
    if (m_pOptional) m_pOptional->childSelection.clear();
  }
  // A successful FindChild also proves that m_pOptional exists, which the next line relies on.
  if (child == nullptr || IsChildSelected(child) || FindChild(child) < 0) return;
  m_pOptional->childSelection.push_back(child);
  child->DrawTracker(view, nullptr, 1, 1);
}

void CBasicObj::DeselectChild(CViewServices* view, CBasicObj* child) {
  if (!IsChildSelected(child)) return;
  InvalidateRect(view, child->GetRect());
  std::erase(m_pOptional->childSelection, child);
}

void CBasicObj::SelectChildrenInRect(CViewServices* view, const CRect& rect, int add) {
  if (add == 0) SelectChild(view, nullptr, 0);
  for (int i = 0; i < GetChildCount(); ++i) {
    CBasicObj* child = GetChild(i);
    if (child->IntersectsRect(view, rect)) SelectChild(view, child, 1);
  }
}

// The copies go to the end of the child array and are selected only after the loop, so that the
// selection passes from the originals to them as a whole.
void CBasicObj::DuplicateSelChildren(CViewServices* view) {
  std::vector<CBasicObj*> copies;
  const std::vector<CBasicObj*> selected = ChildSelection();
  for (CBasicObj* child : selected) {
    std::unique_ptr<CBasicObj> copy = child->Clone();
    if (copy) {
      CBasicObj* raw = copy.get();
      AddChild(std::move(copy));
      raw->SetLock(kClearLock);
      copies.push_back(raw);
      raw->SetParent(this);
    }
    if (view != nullptr) view->SetModified();
  }
  SelectChild(view, nullptr, 0);
  for (CBasicObj* copy : copies) SelectChild(view, copy, 1);
}

// Hands the removed children to the caller. Read-only mode removes nothing, form-fill mode skips
// locked children, and a null view counts as unprotected.
std::vector<std::unique_ptr<CBasicObj>> CBasicObj::DeleteSelChildren(CViewServices* view) {
  std::vector<std::unique_ptr<CBasicObj>> removed;
  const int mode = view != nullptr ? view->GetProtectMode() : kProtectNone;
  if (mode == kProtectReadOnly) return removed;
  // RemoveChild erases from the live selection, so the loop needs its own copy.
  const std::vector<CBasicObj*> selected = ChildSelection();
  for (CBasicObj* child : selected) {
    if (mode == kProtectFormFill && child->GetLock() != 0) continue;
    if (std::unique_ptr<CBasicObj> taken = RemoveChild(view, child, 0)) removed.push_back(std::move(taken));
  }
  // Locked children that were skipped stay in the array but lose their selection.
  if (m_pOptional) m_pOptional->childSelection.clear();
  return removed;
}

// ---- the child array in records ----

void CBasicObj::WriteChildArray(CArchive& ar) const {
  ar.WriteCount(Children().size());
  for (const auto& child : Children()) ar.WriteObject(child.get());
}

void CBasicObj::ReadChildArray(CArchive& ar) {
  if (m_pOptional) {
    m_pOptional->childSelection.clear();
    m_pOptional->children.clear();
  }
  const size_t count = ar.ReadCount(2);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CBasicObj> child = ar.ReadOwned<CBasicObj>();
    // A null result is dropped, so fewer children than the stored count may remain.
    if (!child) continue;
    child->SetParent(this);
    // Appended directly, not through AddChild, which could move a child that starts beyond the
    // extent.
    MutableChildren().push_back(std::move(child));
  }
}
