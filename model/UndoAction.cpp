/*
 * Gives undo records their common ground: the objects and container they concern, the document's
 * modified flag at their birth, and the way back to the view state of the edit. Pages are kept as
 * indices and looked up in the view's current work form when needed. RestoreContext distinguishes
 * an object in text, objects on a page and objects in a container, and rebuilds the selection to
 * match. It works from the object list, container and page index alone, so a subclass has to fill
 * these first.
 */
#include "model/UndoAction.h"

#include <algorithm>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

namespace {
// Pages a stale record may append to reach its index: far more than any
// trailing pages repagination removes, far less than a runaway loop.
constexpr int kMaxAppendedPages = 1000;
}  // namespace

bool IsInText(const CBasicObj* obj) { return obj != nullptr && obj->IsInTextRun(); }

CBasicObj* TopMostAncestor(CBasicObj* obj) {
  while (obj != nullptr && obj->GetParent() != nullptr) obj = obj->GetParent();
  return obj;
}

// Parents go in before their children. The set holds addresses only, so use it while they still
// name the intended objects.
void CollectSubtree(const CBasicObj* obj, UndoObjectSet& into) {
  if (obj == nullptr) return;
  into.insert(obj);
  for (const auto& child : obj->Children()) CollectSubtree(child.get(), into);
}

CUndoAction::CUndoAction(CUndoManager& manager) : m_manager(manager), m_pView(manager.GetOwner()) {
  if (m_pView != nullptr && m_pView->GetDocData() != nullptr) m_bModified = m_pView->GetDocData()->IsModified();
}

CUndoAction::~CUndoAction() { m_objects.clear(); }

void CUndoAction::AddObject(CBasicObj* obj) {
  if (obj != nullptr) m_objects.push_back(obj);
}

// Compares addresses and reads no object.
bool CUndoAction::RefersToAny(const UndoObjectSet& objects) const {
  if (m_pContainer != nullptr && objects.count(m_pContainer) != 0) return true;
  return std::any_of(m_objects.begin(), m_objects.end(), [&](const CBasicObj* o) { return objects.count(o) != 0; });
}

CWorkForm* CUndoAction::GetWorkForm() const { return m_pView != nullptr ? m_pView->GetCurrentWorkForm() : nullptr; }

int CUndoAction::PageCount() const {
  CWorkForm* form = GetWorkForm();
  return form != nullptr ? form->GetPageCount() : 0;
}

CTablePage* CUndoAction::PageAt(int index) const {
  CWorkForm* form = GetWorkForm();
  return form != nullptr ? form->GetPage(index) : nullptr;
}

CTablePage* CUndoAction::EnsurePage(int index) {
  CWorkForm* form = GetWorkForm();
  // With 3 pages the highest index accepted is 1002, which appends 1000 pages.
  if (form == nullptr || index < 0 || index >= form->GetPageCount() + kMaxAppendedPages) return nullptr;
  while (form->GetPageCount() <= index) {
    const int before = form->GetPageCount();
    m_pView->AppendPage();
    // An append that adds no page would keep the loop running forever.
    if (form->GetPageCount() == before) return nullptr;
  }
  return form->GetPage(index);
}

bool CUndoAction::MakePageCurrent(int index) {
  CTablePage* page = EnsurePage(index);
  if (page == nullptr) return false;
  m_pView->SetCurrentPage(page, 1);
  return true;
}

void CUndoAction::TakeContextFrom(const CBasicObj* obj) {
  if (obj == nullptr) return;
  // A null parent leaves the container null, which sends RestoreContext down its page branch.
  m_pContainer = obj->GetParent();
  m_nPageIndex = obj->GetPageIndex();
}

void CUndoAction::AppendToSelection(CBasicObj* obj) {
  if (obj != nullptr && !m_pView->IsObjectSelected(obj)) m_pView->Selection().push_back(obj);
}

CBasicObj* CUndoAction::ActivateContainerChain(CBasicObj* container) {
  CBasicObj* current = container;
  // Needs a non-null container. For a cell in a table in a group, the table activates the cell,
  // the group activates the table, and the group is what the view selects.
  while (current->GetParent() != nullptr) {
    current->GetParent()->SetActiveCell(m_pView, current);
    current = current->GetParent();
  }
  m_pView->Select(current, false);
  m_pView->InvalidateObject(current, 0);
  return current;
}

void CUndoAction::ReapplyZoomIfPagesChanged(int pageCountBefore) {
  if (PageCount() != pageCountBefore) m_pView->SetZoom(m_pView->GetZoomMode(), m_pView->GetZoom());
}

bool CUndoAction::RestoreContext() {
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  for (CBasicObj* obj : m_objects) {
    // The first object found in text is selected alone; page, container and the remaining objects
    // are then left aside.
    if (IsInText(obj)) {
      m_pView->Select(obj, false);
      return true;
    }
  }
  if (m_pContainer == nullptr || m_pContainer->IsTextRun()) {
    // A record whose page went away with trailing empty pages gets them back,
    // so that the view always has a current page afterwards.
    MakePageCurrent(m_nPageIndex);
    for (CBasicObj* obj : m_objects) AppendToSelection(obj);
    return true;
  }
  ActivateContainerChain(m_pContainer);
  for (CBasicObj* obj : m_objects) m_pContainer->SelectChild(m_pView, obj, 1);
  return true;
}
