#include "model/UndoObjectActions.h"

#include <algorithm>
#include <new>
#include <optional>

#include "model/BasicObj.h"
#include "model/HeadFootBand.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

namespace {
bool IsBand(const CBasicObj* obj, const std::vector<const CBasicObj*>& bands) {
  return AsHeadFootBand(obj) != nullptr || std::find(bands.begin(), bands.end(), obj) != bands.end();
}

void CollectDescendants(const CBasicObj* obj, UndoObjectSet& into) {
  for (const auto& child : obj->Children()) CollectSubtree(child.get(), into);
}
}  // namespace

// ---- positions ----

bool CUndoPositionsAction::Init(const std::vector<CBasicObj*>& objects, std::vector<CSize>& offsets) {
  const size_t n = std::min(objects.size(), offsets.size());
  for (size_t i = 0; i < n; ++i) {
    if (objects[i] == nullptr) continue;
    AddObject(objects[i]);
    m_offsets.push_back(offsets[i]);
  }
  offsets.clear();
  if (m_objects.empty()) return false;
  TakeContextFrom(m_objects.front());
  return true;
}

bool CUndoPositionsAction::Execute(CUndoManager& manager) {
  if (!RestoreContext()) return false;
  const int sign = m_nDirection == 1 ? -1 : 1;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    CBasicObj* obj = m_objects[i];
    m_pView->InvalidateObject(obj, 0);
    obj->MoveBy(m_pView, sign * m_offsets[i].cx, sign * m_offsets[i].cy);
    m_pView->InvalidateObject(obj, 0);
  }
  std::vector<CSize> offsets = m_offsets;
  manager.RecordPositions(OppositeMode(), m_objects, offsets);
  return true;
}

// ---- move ----

bool CUndoMoveAction::Init(const std::vector<CBasicObj*>& objects, int dx, int dy, int fromPage, int toPage) {
  m_nDx = dx;
  m_nDy = dy;
  m_nFromPage = fromPage;
  m_nToPage = toPage;
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    AddObject(obj);
    TakeContextFrom(obj);
  }
  return !m_objects.empty();
}

bool CUndoMoveAction::RestoreContext() {
  if (m_nFromPage == m_nToPage) return CUndoAction::RestoreContext();
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  return MakePageCurrent(m_nDirection == 1 ? m_nFromPage : m_nToPage);
}

bool CUndoMoveAction::Execute(CUndoManager& manager) {
  const int pagesBefore = PageCount();
  if (!RestoreContext()) return false;
  manager.RecordMove(OppositeMode(), m_objects, -m_nDx, -m_nDy, m_nFromPage, m_nToPage);
  if (m_nFromPage != m_nToPage) {
    // Both pages must exist before either is touched: the one the objects
    // go back to may have gone with trailing empty pages.
    CTablePage* source = EnsurePage(m_nDirection == 1 ? m_nToPage : m_nFromPage);
    CTablePage* target = EnsurePage(m_nDirection == 1 ? m_nFromPage : m_nToPage);
    for (CBasicObj* obj : m_objects) {
      if (source == nullptr || target == nullptr) break;
      m_pView->SetCurrentPage(source, 0);
      m_pView->InvalidateObject(obj, 0);
      m_pView->SetCurrentPage(target, 0);
      // The same table keeps its number wherever it goes.
      if (std::unique_ptr<CBasicObj> taken = source->RemoveObject(m_pView, obj, false))
        target->AddObject(m_pView, std::move(taken), true);
      AppendToSelection(obj);
    }
  }
  for (CBasicObj* obj : m_objects) {
    if (obj->GetLock() == 0) obj->MoveBy(m_pView, m_nDx, m_nDy);
  }
  ReapplyZoomIfPagesChanged(pagesBefore);
  return true;
}

// ---- insert and delete ----

bool CUndoInsertDeleteAction::Init(const std::vector<CBasicObj*>& objects,
                                   const std::vector<const CBasicObj*>& bands) {
  m_bInDocument = 1;
  for (CBasicObj* obj : objects) {
    if (obj == nullptr || IsBand(obj, bands)) continue;
    AddObject(obj);
  }
  // The last object's context holds: taken once, not read from every object.
  if (m_objects.empty()) return false;
  TakeContextFrom(m_objects.back());
  return true;
}

bool CUndoInsertDeleteAction::Init(std::vector<std::unique_ptr<CBasicObj>>& objects,
                                   const std::vector<const CBasicObj*>& bands, std::vector<int> places) {
  m_bInDocument = 0;
  const bool placed = places.size() == objects.size();
  std::vector<std::unique_ptr<CBasicObj>> skipped;
  for (size_t i = 0; i < objects.size(); ++i) {
    std::unique_ptr<CBasicObj>& obj = objects[i];
    if (!obj) continue;
    if (IsBand(obj.get(), bands)) {
      skipped.push_back(std::move(obj));
      continue;
    }
    AddObject(obj.get());
    m_owned.push_back(std::move(obj));
    if (placed) m_places.push_back(places[i]);
  }
  if (m_places.size() != m_owned.size()) m_places.clear();
  objects = std::move(skipped);
  if (m_objects.empty()) return false;
  TakeContextFrom(m_objects.back());
  return true;
}

bool CUndoInsertDeleteAction::Init(const std::vector<CBasicObj*>& objects, SWithoutBands) {
  m_bInDocument = 1;
  m_objects = objects;
  if (m_objects.empty()) return false;
  TakeContextFrom(m_objects.back());
  return true;
}

bool CUndoInsertDeleteAction::Init(std::vector<std::unique_ptr<CBasicObj>>& objects, SWithoutBands,
                                   std::vector<int> places) {
  m_bInDocument = 0;
  if (objects.empty()) return false;
  // Whatever runs out of memory does so before anything is taken over.
  m_objects.reserve(objects.size());
  m_owned.reserve(objects.size());
  for (std::unique_ptr<CBasicObj>& obj : objects) {
    m_objects.push_back(obj.get());
    m_owned.push_back(std::move(obj));
  }
  objects.clear();
  if (places.size() == m_owned.size()) m_places = std::move(places);
  TakeContextFrom(m_objects.back());
  return true;
}

bool CUndoInsertDeleteAction::RestoreContext() {
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  if (m_pContainer != nullptr) {
    if (m_bInDocument) return true;
    if (m_pContainer->GetParent() != nullptr) m_pContainer->GetParent()->SetActiveCell(m_pView, m_pContainer);
    CBasicObj* top = TopMostAncestor(m_pContainer);
    m_pView->Select(top, false);
    m_pView->InvalidateObject(top, 0);
    // The objects join the container's child selection once they are back.
    return true;
  }
  if (!MakePageCurrent(m_nPageIndex)) return false;
  if (m_bInDocument) return true;
  // The selection was just emptied and the record names each object once.
  m_pView->Selection() = m_objects;
  return true;
}

bool CUndoInsertDeleteAction::Execute(CUndoManager& manager) {
  const int pagesBefore = PageCount();
  if (!RestoreContext()) return false;
  CTablePage* page = m_pContainer == nullptr ? PageAt(m_nPageIndex) : nullptr;
  if (m_pContainer == nullptr && page == nullptr) return false;
  std::optional<CViewServices::CRepaintHold> hold;
  hold.emplace(*m_pView);
  if (m_bInDocument) {
    // Each object repaints as it leaves: the page and the containers see to it.
    std::vector<std::unique_ptr<CBasicObj>> taken;
    std::vector<int> places;
    if (m_pContainer != nullptr) {
      for (CBasicObj* obj : m_objects) {
        // An object no longer where the record left it stays where it is.
        if (std::unique_ptr<CBasicObj> out = m_pContainer->RemoveChild(m_pView, obj, 0)) taken.push_back(std::move(out));
      }
    } else {
      taken = page->RemoveObjects(m_pView, m_objects, places);
    }
    // The opposite takes them over: it is filed after they left the document
    // so that exactly one owner holds them at every moment. What it refuses
    // has no owner left and goes now. It names this record's objects, among
    // which there is no band.
    std::vector<std::unique_ptr<CBasicObj>> unkept =
        manager.RecordInsertDeleteWithoutBands(OppositeMode(), std::move(taken), std::move(places));
    unkept.clear();
  } else {
    manager.RecordInsertDeleteWithoutBands(OppositeMode(), m_objects);
    if (m_pContainer != nullptr) {
      for (auto& obj : m_owned) {
        CBasicObj* raw = obj.get();
        m_pContainer->AddChild(std::move(obj), 1);
        m_pContainer->SelectChild(m_pView, raw, 1);
        m_pView->InvalidateObject(raw, 0);
      }
    } else if (m_places.size() == m_owned.size()) {
      page->RestoreObjects(m_pView, std::move(m_owned), m_places);
    } else {
      // The same table keeps its number when it comes back.
      for (auto& obj : m_owned) page->AddObject(m_pView, std::move(obj), true);
    }
    m_owned.clear();
    m_places.clear();
  }
  m_objects.clear();
  // Before the pages may be laid out again: what it holds is in client pixels.
  hold.reset();
  ReapplyZoomIfPagesChanged(pagesBefore);
  return true;
}

// ---- resize ----

bool CUndoResizeAction::Init(const std::vector<CBasicObj*>& objects, int handle, int dx, int dy, int inlineFlag) {
  m_nHandle = handle;
  m_nDx = dx;
  m_nDy = dy;
  m_bInline = inlineFlag;
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    AddObject(obj);
    TakeContextFrom(obj);
  }
  return !m_objects.empty();
}

bool CUndoResizeAction::RestoreContext() {
  if (!m_bInline) return CUndoAction::RestoreContext();
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  for (CBasicObj* obj : m_objects) m_pView->Select(obj, false);
  if (m_objects.empty()) return true;
  const CBasicObj* top = TopMostAncestor(m_objects.back());
  if (CTablePage* page = top->GetPage(); page != nullptr && GetWorkForm() != nullptr &&
                                          GetWorkForm()->GetPageIndex(page) >= 0)
    m_pView->SetCurrentPage(page, 1);
  return true;
}

bool CUndoResizeAction::Execute(CUndoManager& manager) {
  if (!RestoreContext()) return false;
  for (CBasicObj* obj : m_objects) {
    if (obj->GetLock() != 0) continue;
    m_pView->InvalidateObject(obj, 0);
    const CRect previous = obj->GetRect();
    bool visible = false;
    const CPoint at = obj->GetHandlePoint(m_pView, m_nHandle, visible);
    obj->MoveHandleTo(m_nHandle, CPoint(at.x + m_nDx, at.y + m_nDy), m_pView);
    obj->OnSizeChanged(m_pView, previous);
    if (IsInText(obj)) {
      // An object in text sits at its run's origin; the text flows round it.
      const CRect bound = obj->GetBoundRect();
      obj->OffsetRect(-bound.left, -bound.top);
      if (CTablePage* page = m_pView->GetCurrentPage()) page->RewrapText(m_pView);
      if (CWindowServices* window = m_pView->GetWindow()) window->HideCaret();
    }
    m_pView->InvalidateObject(obj, 0);
  }
  manager.RecordResize(OppositeMode(), m_objects, m_nHandle, -m_nDx, -m_nDy, m_bInline);
  return true;
}

// ---- attributes ----

bool CUndoAttributesAction::Init(const std::vector<CBasicObj*>& objects) {
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    // The snapshot asks no password: restoring an object's own attributes
    // copies nothing out of the document.
    std::unique_ptr<CBasicObj> clone = obj->CloneSnapshot();
    if (!clone) continue;
    AddObject(obj);
    TakeContextFrom(obj);
    m_clones.push_back(std::move(clone));
  }
  return !m_objects.empty();
}

bool CUndoAttributesAction::Execute(CUndoManager& manager) {
  if (!RestoreContext()) return false;
  manager.RecordAttributes(OppositeMode(), m_objects);
  // A class whose copy replaces its children destroys objects that other
  // records may point to. The object itself keeps its identity; records that
  // point into a replaced subtree are dropped before they can be used.
  UndoObjectSet lost;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    CBasicObj* obj = m_objects[i];
    if (lost.count(obj) != 0) continue;
    m_pView->InvalidateObject(obj, 0);
    UndoObjectSet before;
    CollectDescendants(obj, before);
    obj->CopyFrom(*m_clones[i]);
    if (!before.empty()) {
      UndoObjectSet after;
      CollectDescendants(obj, after);
      UndoObjectSet gone;
      for (const CBasicObj* o : before)
        if (after.count(o) == 0) gone.insert(o);
      if (!gone.empty()) {
        manager.DropRecordsReferringTo(gone);
        auto& selection = m_pView->Selection();
        selection.erase(std::remove_if(selection.begin(), selection.end(),
                                       [&](const CBasicObj* o) { return gone.count(o) != 0; }),
                        selection.end());
        lost.insert(gone.begin(), gone.end());
      }
    }
    m_pView->InvalidateObject(obj, 0);
  }
  return true;
}

// ---- same size ----

bool CUndoSameSizeAction::Init(const std::vector<CBasicObj*>& objects) {
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    AddObject(obj);
    m_rects.push_back(obj->GetRect());
  }
  if (m_objects.empty()) return false;
  TakeContextFrom(m_objects.front());
  return true;
}

bool CUndoSameSizeAction::Execute(CUndoManager& manager) {
  if (!RestoreContext()) return false;
  manager.RecordSameSize(OppositeMode(), m_objects);
  for (size_t i = 0; i < m_objects.size(); ++i) {
    CBasicObj* obj = m_objects[i];
    const CRect previous = obj->GetRect();
    m_pView->InvalidateObject(obj, 0);
    const CRect& kept = m_rects[i];
    obj->SetRectDirect(kept.left, kept.top, kept.right, kept.bottom);
    obj->OnSizeChanged(m_pView, previous);
    m_pView->InvalidateObject(obj, 0);
  }
  return true;
}

// ---- lock ----

bool CUndoLockAction::Init(const std::vector<CBasicObj*>& objects) {
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    AddObject(obj);
    TakeContextFrom(obj);
    m_locks.push_back(obj->GetLock());
    m_noPrints.push_back(obj->IsNoPrint());
  }
  return !m_objects.empty();
}

bool CUndoLockAction::DiffersFromObjects() const {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i]->GetLock() != m_locks[i] || m_objects[i]->IsNoPrint() != m_noPrints[i]) return true;
  return false;
}

bool CUndoLockAction::RestoreContext() {
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  if (m_pContainer == nullptr) {
    // No page is appended for a lock: a missing page leaves the current one.
    if (CTablePage* page = PageAt(m_nPageIndex)) m_pView->SetCurrentPage(page, 1);
    for (CBasicObj* obj : m_objects) {
      AppendToSelection(obj);
      m_pView->InvalidateObject(obj, 0);
    }
    return true;
  }
  ActivateContainerChain(m_pContainer);
  for (CBasicObj* obj : m_objects) {
    m_pContainer->SelectChild(m_pView, obj, 1);
    m_pView->InvalidateObject(obj, 0);
  }
  return true;
}

bool CUndoLockAction::Execute(CUndoManager& manager) {
  if (!RestoreContext()) return false;
  manager.RecordLock(OppositeMode(), m_objects);
  for (size_t i = 0; i < m_objects.size(); ++i) {
    // -2 clears every lock, the absolute one too, so the kept value always lands.
    m_objects[i]->SetLock(CBasicObj::kClearLock);
    m_objects[i]->SetLock(m_locks[i]);
    m_objects[i]->SetNoPrint(m_noPrints[i]);
  }
  return true;
}
