#include "table/RecalcPass.h"

#include <utility>

#include "model/EvaluationSession.h"
#include "model/VexelData.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

CRecalcPass* CRecalcPass::s_pActive = nullptr;

namespace {

// The dependents last asked for while a change is followed, and how many
// changes are being followed; the one kept goes with the outermost.
struct SKeptDependents {
  const CTableCell* cell = nullptr;
  std::vector<CTableCell*> dependents;
  int following = 0;
};

// Never destroyed: a document still open when the program ends may go after the statics.
SKeptDependents& Kept() {
  static auto* const kept = new SKeptDependents;
  return *kept;
}

class CFollowing {
 public:
  CFollowing() { ++Kept().following; }
  ~CFollowing() {
    if (--Kept().following == 0) CRecalcPass::ListsMayChange();
  }
  CFollowing(const CFollowing&) = delete;
  CFollowing& operator=(const CFollowing&) = delete;
};

// The table inside text is on no page: only it can hold dependents there.
void TellReaders(CViewServices* view, CVexelData* document, CTableCell& changed) {
  CTableFrame* table = changed.GetTable();
  if (table != nullptr && table->IsInTextRun()) table->Recalculation().RecalcDependents(view, &changed);
  if (document != nullptr && !EvaluationSessionOf(document).AreWalksStopped()) document->RecalcAll(view, &changed);
}

}  // namespace

CRecalcPass::CRecalcPass(CVexelData* document, const std::vector<CTableCell*>& changed)
    : m_pDocument(document), m_pOuter(s_pActive) {
  m_bOrdered = OrderReachable(changed);
  s_pActive = this;
}

CRecalcPass::~CRecalcPass() { s_pActive = m_pOuter; }

void CRecalcPass::Notify(CViewServices* view, CVexelData* document, CTableCell& changed) {
  const CFollowing following;
  if (s_pActive != nullptr && s_pActive->m_pDocument == document) {
    TellReaders(view, document, changed);
    return;
  }
  CTableRecalc::RescanUnreferencedCells(view, document);
  // With every reference list scanned, a cell nobody reads has no order to
  // keep: only the objects that show it are told.
  if (DependentsOf(changed).empty()) {
    TellReaders(view, document, changed);
    return;
  }
  CRecalcPass pass(document, {&changed});
  TellReaders(view, document, changed);
  if (pass.m_bOrdered) pass.Run();
}

void CRecalcPass::NotifyChanged(CViewServices* view, CVexelData* document, const std::vector<CTableCell*>& changed) {
  if (changed.empty()) return;
  const CFollowing following;
  if (s_pActive != nullptr && s_pActive->m_pDocument == document) {
    for (CTableCell* cell : changed) TellReaders(view, document, *cell);
    return;
  }
  CTableRecalc::RescanUnreferencedCells(view, document);
  CRecalcPass pass(document, changed);
  if (!pass.m_bOrdered) return;
  CEvaluationSession& session = EvaluationSessionOf(document);
  for (CTableCell* cell : changed) {
    if (session.AreWalksStopped()) return;
    TellReaders(view, document, *cell);
  }
  pass.Run();
}

bool CRecalcPass::Defer(CViewServices* view, CTableCell& dependent) {
  CRecalcPass* pass = s_pActive;
  if (pass == nullptr || !pass->m_bOrdered) return false;
  if (!pass->m_waiting.insert(&dependent).second) return true;
  const auto found = pass->m_order.find(&dependent);
  const size_t order = found != pass->m_order.end() ? found->second : pass->m_nNextOrder++;
  pass->m_queue.push({order, &dependent, view});
  return true;
}

const std::vector<CTableCell*>& CRecalcPass::DependentsOf(const CTableCell& cell) {
  SKeptDependents& kept = Kept();
  if (kept.cell == &cell) return kept.dependents;
  kept.dependents = cell.GetDependents();
  kept.cell = kept.following > 0 ? &cell : nullptr;
  return kept.dependents;
}

void CRecalcPass::ListsMayChange() { Kept().cell = nullptr; }

void CRecalcPass::Forget(const CTableCell& cell) {
  ListsMayChange();
  for (CRecalcPass* pass = s_pActive; pass != nullptr; pass = pass->m_pOuter) {
    pass->m_waiting.erase(&cell);
    pass->m_order.erase(&cell);
  }
}

bool CRecalcPass::OrderReachable(const std::vector<CTableCell*>& changed) {
  // Depth first along the dependents: a cell is finished after every cell
  // that reads it, so the reverse of the finishing order puts readers last.
  // A cell met again while it is still open closes a round.
  enum : size_t { kOpen = ~size_t(0) };
  struct SVisit {
    const CTableCell* cell;
    std::vector<CTableCell*> dependents;
    size_t next = 0;
  };
  std::vector<SVisit> stack;
  std::vector<const CTableCell*> finished;
  for (const CTableCell* root : changed) {
    if (!m_order.emplace(root, kOpen).second) continue;
    // The tables ask for the changed cells' dependents next: the root's are kept.
    stack.push_back({root, DependentsOf(*root)});
    while (!stack.empty()) {
      SVisit& visit = stack.back();
      const CTableCell* cell = visit.cell;
      if (visit.next < visit.dependents.size()) {
        const CTableCell* dependent = visit.dependents[visit.next++];
        const auto [at, added] = m_order.emplace(dependent, kOpen);
        if (added) {
          stack.push_back({dependent, dependent->GetDependents()});
        } else if (at->second == kOpen) {
          return false;
        }
        continue;
      }
      m_order[cell] = 0;
      finished.push_back(cell);
      stack.pop_back();
    }
  }
  const size_t count = finished.size();
  for (size_t i = 0; i < count; ++i) m_order[finished[i]] = count - 1 - i;
  m_nNextOrder = count;
  return true;
}

void CRecalcPass::Run() {
  CEvaluationSession& session = EvaluationSessionOf(m_pDocument);
  while (!m_queue.empty()) {
    const SWaiting next = m_queue.top();
    m_queue.pop();
    if (m_waiting.erase(next.cell) == 0) continue;
    if (session.AreWalksStopped() || session.IsOverLimit()) return;
    // Its new text tells what reads it, which then waits here in its turn.
    next.cell->EvaluateFormula(next.view, 1);
  }
}
