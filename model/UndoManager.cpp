/*
 * Keeps the undo and redo lists and moves the history between them. File puts a record on the list
 * its mode names or, between BeginStep and EndStep, into one gathered step. Undo and Redo take the
 * newest record off its list and execute it; the record files its own opposite through this same
 * manager, which is how the other list fills. A failed execution empties both lists.
 */
#include "model/UndoManager.h"

#include <algorithm>
#include <new>

#include "model/BasicObj.h"
#include "model/HeadFootBand.h"
#include "model/TableObject.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Profile.h"

CUndoManager::CUndoManager() = default;

// The explicit clearing fixes the order of destruction, which a deque's own destructor leaves
// open.
CUndoManager::~CUndoManager() {
  ClearUndo();
  ClearRedo();
}

void CUndoManager::SetDepth(int depth) {
  m_nDepth = std::clamp(depth, 0, kMaxDepth);
  // Lowering the depth to 10 with 12 records on the list drops the two oldest.
  Cut(m_undo);
  Cut(m_redo);
}

void CUndoManager::LoadDepthFromProfile() { SetDepth(GetSettingInt("MaxUndoTimes", kDefaultDepth)); }

// ---- the lists ----

void CUndoManager::Cut(RecordList& list) {
  while (int(list.size()) > m_nDepth) list.pop_front();
}

bool CUndoManager::Push(RecordList& list, std::unique_ptr<CUndoAction> record, int direction) {
  if (!record) return false;
  record->SetDirection(direction);
  list.push_back(std::move(record));
  Cut(list);
  return true;
}

bool CUndoManager::PushUndo(std::unique_ptr<CUndoAction> record) { return Push(m_undo, std::move(record), 1); }

bool CUndoManager::PushRedo(std::unique_ptr<CUndoAction> record) { return Push(m_redo, std::move(record), 0); }

std::unique_ptr<CUndoAction> CUndoManager::PopUndo() {
  if (m_undo.empty()) return nullptr;
  std::unique_ptr<CUndoAction> record = std::move(m_undo.back());
  m_undo.pop_back();
  return record;
}

std::unique_ptr<CUndoAction> CUndoManager::PopRedo() {
  if (m_redo.empty()) return nullptr;
  std::unique_ptr<CUndoAction> record = std::move(m_redo.back());
  m_redo.pop_back();
  return record;
}

void CUndoManager::ClearUndo() {
  // Newest first: a newer record may refer to what an older one owns.
  while (!m_undo.empty()) m_undo.pop_back();
}

void CUndoManager::ClearRedo() {
  while (!m_redo.empty()) m_redo.pop_back();
}

void CUndoManager::DropRecordsReferringTo(const UndoObjectSet& objects) {
  if (objects.empty()) return;
  for (RecordList* list : {&m_undo, &m_redo}) {
    for (auto it = list->begin(); it != list->end();) {
      if ((*it)->RefersToAny(objects)) {
        it = list->erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool CUndoManager::File(UndoMode mode, std::unique_ptr<CUndoAction> record) {
  if (m_nStepDepth > 0 && record) {
    // The first record's mode decides where the whole step goes.
    if (m_pStep->Count() == 0) m_stepMode = mode;
    // Push will set the direction of the step only, so each inner record gets its own here.
    record->SetDirection(mode == UndoMode::OntoRedo ? 0 : 1);
    m_pStep->Add(std::move(record));
    return true;
  }
  if (mode == UndoMode::OntoRedo) return PushRedo(std::move(record));
  const bool pushed = PushUndo(std::move(record));
  if (mode == UndoMode::NewEdit) ClearRedo();
  return pushed;
}

void CUndoManager::BeginStep() {
  if (m_nStepDepth++ == 0) m_pStep = std::make_unique<CUndoStepAction>(*this);
}

void CUndoManager::EndStep() {
  // An EndStep without its BeginStep is ignored, and an inner one only counts down. At the
  // outermost the depth is 0 again, so File below reaches the lists instead of the step.
  if (m_nStepDepth == 0 || --m_nStepDepth > 0) return;
  std::unique_ptr<CUndoStepAction> step = std::move(m_pStep);
  if (step->Count() == 0) return;
  // A single record stays itself: nothing to keep together.
  if (step->Count() == 1) File(m_stepMode, step->TakeOnly());
  else File(m_stepMode, std::move(step));
}

// ---- undo and redo ----

void CUndoManager::Undo() { Step(m_undo); }

void CUndoManager::Redo() { Step(m_redo); }

void CUndoManager::Step(RecordList& from) {
  if (from.empty()) return;
  // Off the list before it runs, so that filing the opposite cannot cut or clear it in
  // mid-execution.
  std::unique_ptr<CUndoAction> record = &from == &m_undo ? PopUndo() : PopRedo();
  if (!record) return;
  const bool done = record->Execute(*this);
  // The document differs from what was last saved whichever way the history
  // moved; the flag the record kept would hide that after a save.
  if (m_pOwner != nullptr && m_pOwner->GetDocData() != nullptr) m_pOwner->GetDocData()->SetModified(1);
  // Destroyed before the lists may be cleared, as it is newer than what remains on its own list.
  record.reset();
  if (done) {
    if (m_pOwner != nullptr) {
      m_pOwner->EnsureVisible(nullptr);
      m_pOwner->PostMouseMove(m_pOwner->GetCursorClientPos());
    }
  } else {
    // The remaining records count on this one having been reversed, so they cannot be replayed.
    ClearUndo();
    ClearRedo();
  }
}

// ---- helpers of the recorders ----

CBasicObj* FindSelectedTable(const CViewServices* view) {
  if (view == nullptr) return nullptr;
  // For a selected group with a table selected inside, the walk passes the group and answers the
  // table. With a table inside another table's cell the outer one is met first and answered.
  for (CBasicObj* obj = view->GetFirstSelected(); obj != nullptr; obj = obj->GetSelChild()) {
    if (AsTable(obj) != nullptr) return obj;
  }
  return nullptr;
}

CBasicObj* CUndoManager::SelectedTable() const { return FindSelectedTable(m_pOwner); }

bool CUndoManager::IsHeaderFooter(const CBasicObj* obj) const {
  if (obj == nullptr) return false;
  if (AsHeadFootBand(obj) != nullptr) return true;
  const CWorkForm* form = m_pOwner != nullptr ? m_pOwner->GetCurrentWorkForm() : nullptr;
  return form != nullptr && (form->GetHeader() == obj || form->GetFooter() == obj);
}
