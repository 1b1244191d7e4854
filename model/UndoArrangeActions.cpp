/*
 * Reverses a changed drawing order, a group made or dissolved, and a changed text-wrap mode. Init
 * takes the snapshot; Execute restores the view's context, files the opposite through the manager
 * and changes the document. When the opposite is filed matters, because its Init reads the live
 * objects: a wrap record is filed before the mode changes, a dissolved group after its members
 * have left it. Execute also passes a group's ownership between the document and the record that
 * keeps it while dissolved.
 */
#include "model/UndoArrangeActions.h"

#include <algorithm>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

namespace {
// Moved as rectangles only, as a group moves its children: a line keeps the
// order of its two points.
void ShiftRect(CBasicObj& obj, CPoint by) {
  // A line from (30,20) to (10,50) moved by (5,5) becomes (35,25) to (15,55), its left still
  // greater than its right.
  const CRect r = obj.GetRect();
  obj.SetRectDirect(r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y);
}

bool AnyIn(const std::vector<CBasicObj*>& list, const UndoObjectSet& objects) {
  return std::any_of(list.begin(), list.end(), [&](const CBasicObj* o) { return objects.count(o) != 0; });
}

}  // namespace

// ---- drawing order ----

bool CUndoLayerOrderAction::Init(const std::vector<CBasicObj*>& objects, const std::vector<CBasicObj*>& before,
                                 const std::vector<CBasicObj*>& after) {
  for (CBasicObj* obj : objects) AddObject(obj);
  // AddObject drops nulls, so a list of nothing but nulls fails here too.
  if (m_objects.empty()) return false;
  m_before = before;
  m_after = after;
  m_pContainer = nullptr;
  m_nPageIndex = m_objects.front()->GetPageIndex();
  return true;
}

bool CUndoLayerOrderAction::RefersToAny(const UndoObjectSet& objects) const {
  // The order lists name the page's other objects as well, so losing an object that did not move
  // also makes the record stale.
  return CUndoAction::RefersToAny(objects) || AnyIn(m_before, objects) || AnyIn(m_after, objects);
}

bool CUndoLayerOrderAction::Execute(CUndoManager& manager) {
  if (!RestoreContext()) return false;
  // The lists are passed unswapped; the direction alone decides which one applies. With before A B
  // C and after B C A, the undo side sets A B C and its opposite on the redo side sets B C A.
  manager.RecordLayerOrder(OppositeMode(), m_objects, m_before, m_after);
  CTablePage* page = PageAt(m_nPageIndex);
  if (page == nullptr) return true;
  page->SetDrawingOrder(m_nDirection == 1 ? m_before : m_after);
  m_pView->SetModified();
  if (!m_objects.empty()) m_pView->InvalidateObject(m_objects.front(), 0);
  return true;
}

// ---- group ----

bool CUndoGroupAction::Init(CBasicObj* group, const std::vector<CBasicObj*>& members) {
  if (group == nullptr) return false;
  m_pGroup = group;
  m_bGrouped = 1;
  for (CBasicObj* member : members) AddObject(member);
  m_pContainer = group->GetParent();
  if (!m_objects.empty()) m_nPageIndex = m_objects.back()->GetPageIndex();
  return true;
}

// The members must have left the group before this call, since the container is read from the
// first one's parent.
bool CUndoGroupAction::Init(std::unique_ptr<CBasicObj> group, const std::vector<CBasicObj*>& members) {
  if (!group) return false;
  CBasicObj* raw = group.get();
  if (!Init(raw, members)) return false;
  m_pOwnedGroup = std::move(group);
  m_bGrouped = 0;
  // Its members lie where it lay: on the page or in a container.
  if (!m_objects.empty()) m_pContainer = m_objects.front()->GetParent();
  return true;
}

bool CUndoGroupAction::RefersToAny(const UndoObjectSet& objects) const {
  return CUndoAction::RefersToAny(objects) || (m_pGroup != nullptr && objects.count(m_pGroup) != 0);
}

bool CUndoGroupAction::Execute(CUndoManager& manager) {
  if (m_pGroup == nullptr) return true;  // executed already
  if (!RestoreContext()) return false;
  if (m_pContainer != nullptr) {
    ExecuteInContainer(manager, *m_pContainer);
    m_pGroup = nullptr;
    return true;
  }
  CBasicObj* group = m_pGroup;
  if (m_bGrouped) {
    // The group lies on the page that holds it, whatever its members' index says.
    CWorkForm* form = GetWorkForm();
    CTablePage* page = form != nullptr ? form->FindPageOf(group) : nullptr;
    if (page == nullptr) page = m_pView->GetCurrentPage();
    if (page == nullptr) return true;
    m_pView->InvalidateObject(group, 0);
    std::unique_ptr<CBasicObj> removed = page->RemoveObject(m_pView, group, false);
    // Members are placed relative to this origin: with origin (100,200) a member at (10,5) lands
    // on the page at (110,205), and the other branch takes it back to (10,5).
    const CPoint origin = group->ChildOrigin();
    for (CBasicObj* member : m_objects) {
      std::unique_ptr<CBasicObj> out = group->RemoveChild(m_pView, member, 0);
      if (!out) continue;
      ShiftRect(*out, origin);
      page->AddObject(m_pView, std::move(out), true);
      AppendToSelection(member);
    }
    // The opposite takes the group over once it has left the page.
    if (removed) manager.RecordGroup(OppositeMode(), std::move(removed), m_objects);
  } else {
    CTablePage* page = m_pView->GetCurrentPage();
    if (page == nullptr) return true;
    // The opposite gets a plain pointer only; ownership goes to the page further down.
    manager.RecordGroup(OppositeMode(), group, m_objects);
    // The group kept its place while apart; its members go back relative to it.
    const CRect placed = group->GetRect();
    const CPoint origin = group->ChildOrigin();
    for (CBasicObj* member : m_objects) {
      if (std::unique_ptr<CBasicObj> out = page->RemoveObject(m_pView, member, false)) {
        ShiftRect(*out, CPoint(-origin.x, -origin.y));
        group->AddChild(std::move(out), 0);
      }
    }
    // Whatever adding the members did to the group's rectangle is overwritten with the saved one.
    group->SetRectDirect(placed.left, placed.top, placed.right, placed.bottom);
    // From here the page owns the group, so it outlives this record, which the manager deletes
    // after Execute.
    page->AddObject(m_pView, std::move(m_pOwnedGroup), true);
    m_pView->Select(group, false);
    m_pView->InvalidateObject(group, 0);
  }
  m_pGroup = nullptr;
  return true;
}

void CUndoGroupAction::ExecuteInContainer(CUndoManager& manager, CBasicObj& container) {
  CBasicObj* group = m_pGroup;
  container.SelectChild(m_pView, nullptr, 0);
  const CPoint origin = group->ChildOrigin();
  if (m_bGrouped) {
    std::unique_ptr<CBasicObj> removed = container.RemoveChild(m_pView, group, 0);
    if (!removed) return;
    for (CBasicObj* member : m_objects) {
      std::unique_ptr<CBasicObj> out = group->RemoveChild(m_pView, member, 0);
      if (!out) continue;
      ShiftRect(*out, origin);
      container.AddChild(std::move(out), 0);
      container.SelectChild(m_pView, member, 1);
    }
    // Waits until the members are in the container, because the opposite takes its container from
    // the first member's parent.
    manager.RecordGroup(OppositeMode(), std::move(removed), m_objects);
  } else {
    const CRect placed = group->GetRect();
    for (CBasicObj* member : m_objects) {
      if (std::unique_ptr<CBasicObj> out = container.RemoveChild(m_pView, member, 0)) {
        ShiftRect(*out, CPoint(-origin.x, -origin.y));
        group->AddChild(std::move(out), 0);
      }
    }
    group->SetRectDirect(placed.left, placed.top, placed.right, placed.bottom);
    container.AddChild(std::move(m_pOwnedGroup), 0);
    container.SelectChild(m_pView, group, 0);
    // Filed once the group is in the container again, which it names.
    manager.RecordGroup(OppositeMode(), group, m_objects);
  }
  m_pView->InvalidateObject(&container, 0);
}

// ---- text-wrap mode ----

bool CUndoWrapModeAction::Init(CBasicObj* obj) {
  if (obj == nullptr || obj->GetParent() != nullptr) return false;
  m_pObject = obj;
  // Reads the mode in force now, so recording has to precede the change.
  m_nWrapType = obj->GetWrapType();
  AddObject(obj);
  m_nPageIndex = obj->GetPageIndex();
  return true;
}

bool CUndoWrapModeAction::RestoreContext() {
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  m_pView->Select(m_pObject, false);
  return MakePageCurrent(m_nPageIndex);
}

bool CUndoWrapModeAction::Execute(CUndoManager& manager) {
  // Filed before SetWrapType so that the opposite holds the present mode: when a change from 2 to
  // 5 is undone, the opposite keeps 5 while this record sets 2. Should restoring the context then
  // fail, the manager clears both lists and this new record with them.
  manager.RecordWrapMode(OppositeMode(), m_pObject);
  if (!RestoreContext()) return false;
  m_pObject->SetWrapType(m_nWrapType);
  if (CTablePage* page = m_pView->GetCurrentPage()) page->RewrapText(m_pView);
  m_pView->SetModified();
  m_pView->EnsureVisible(m_pObject);
  return true;
}
