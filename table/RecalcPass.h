#pragma once
// One change of a cell's value carried to everything that reads it. The
// cells its change reaches are put in the order of their references before
// anything computes: each then computes once, after every cell it reads that
// the change reaches, and tells the objects that show it. Where that order
// does not exist (the formulas read each other round), the tables compute
// the dependents at once, depth first, until the document's evaluation guard
// stops the chain and says so.

#include <cstddef>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CTableCell;
class CVexelData;
class CViewServices;

class CRecalcPass {
 public:
  // Tells the tables and the other objects of the document that the cell's
  // value changed; inside a pass of the same document the pass takes what
  // the cell's change reaches.
  static void Notify(CViewServices* view, CVexelData* document, CTableCell& changed);
  // The same for cells that changed together (the formulas an edit of the
  // grid recomputed in the order of the rows); where the formulas read each
  // other round, nothing more is computed.
  static void NotifyChanged(CViewServices* view, CVexelData* document, const std::vector<CTableCell*>& changed);
  // A table found a cell that reads a changed one: true when the pass
  // computes it in its turn, false when the table is to compute it now.
  static bool Defer(CViewServices* view, CTableCell& dependent);
  // The cell goes: a pass under way leaves it.
  static void Forget(const CTableCell& cell);
  // The cell's dependents (CTableCell::GetDependents). While a change is
  // followed, the document's tables ask for the same cell's one after the
  // other: the answer is kept until a formula computes or a reference list
  // changes, which may make it another.
  static const std::vector<CTableCell*>& DependentsOf(const CTableCell& cell);
  static void ListsMayChange();

  CRecalcPass(const CRecalcPass&) = delete;
  CRecalcPass& operator=(const CRecalcPass&) = delete;

 private:
  CRecalcPass(CVexelData* document, const std::vector<CTableCell*>& changed);
  ~CRecalcPass();

  // The cells reachable from the changed ones through the dependents, each
  // with its place in an order where every cell comes after those it reads;
  // false when they read each other round.
  bool OrderReachable(const std::vector<CTableCell*>& changed);
  void Run();

  struct SWaiting {
    size_t order;
    CTableCell* cell;
    CViewServices* view;
    bool operator>(const SWaiting& other) const { return order > other.order; }
  };

  CVexelData* m_pDocument;
  CRecalcPass* m_pOuter;
  bool m_bOrdered = false;
  std::unordered_map<const CTableCell*, size_t> m_order;
  // A cell the change reaches only through references found on the way
  // comes after every ordered one.
  size_t m_nNextOrder = 0;
  std::priority_queue<SWaiting, std::vector<SWaiting>, std::greater<>> m_queue;
  std::unordered_set<const CTableCell*> m_waiting;

  static CRecalcPass* s_pActive;
};
