#include "table/TableRecalc.h"

#include <algorithm>
#include <vector>

#include "model/EvaluationSession.h"
#include "model/UnitHost.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "table/RecalcPass.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

bool IsRecalcSuspended(const CViewServices* view) {
  const IUnitHost* host = view != nullptr ? view->GetUnitHost() : nullptr;
  return host != nullptr && host->IsRecalcSuspended();
}

// Rows by top, a row's cells by left: the order of walking the rows.
bool InWalkOrder(const CTableCell* a, const CTableCell* b) {
  const CRect& ra = a->CellRect();
  const CRect& rb = b->CellRect();
  return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
}

// The tables that hold cells whose lists came out empty. Never destroyed:
// tables of documents still open when the program ends go after the statics.
std::unordered_set<CTableRecalc*>& TablesWithUnreferencedCells() {
  static auto* const tables = new std::unordered_set<CTableRecalc*>;
  return *tables;
}

}  // namespace

CTableRecalc::~CTableRecalc() {
  ForgetRangeReaders();
  TablesWithUnreferencedCells().erase(this);
}

void CTableRecalc::AppendRangeReaders(const CTableCell& cell, std::vector<CTableCell*>& readers) const {
  if (m_rangeReaders.IsEmpty()) return;
  int row = -1, column = -1;
  m_table.GetCellRowCol(&cell, false, row, column);
  m_rangeReaders.AppendReadersAt(row, column, readers);
}

void CTableRecalc::ForgetRangeReaders() {
  const std::vector<CTableCell*> readers = m_rangeReaders.AllReaders();
  // Emptied first: each reader then drops its ranges of this table at once.
  m_rangeReaders.Clear();
  for (CTableCell* reader : readers) reader->LoseReferences();
}

void CTableRecalc::AddUnreferencedCell(CTableCell* cell) {
  m_unreferencedCells.insert(cell);
  TablesWithUnreferencedCells().insert(this);
}

void CTableRecalc::RemoveUnreferencedCell(CTableCell* cell) {
  // Every plain cell comes here at each full recalculation.
  if (m_unreferencedCells.empty()) return;
  m_unreferencedCells.erase(cell);
  if (m_unreferencedCells.empty()) TablesWithUnreferencedCells().erase(this);
}

void CTableRecalc::ForgetUnreferencedCells() {
  m_unreferencedCells.clear();
  TablesWithUnreferencedCells().erase(this);
}

void CTableRecalc::RescanOwnUnreferencedCells(CVexelData* document) {
  if (m_unreferencedCells.empty()) return;
  const std::vector<CTableCell*> unreferenced(m_unreferencedCells.begin(), m_unreferencedCells.end());
  for (CTableCell* cell : unreferenced) cell->RebuildReferences(document);
}

void CTableRecalc::RescanUnreferencedCells(CViewServices* view, CVexelData* document) {
  const std::vector<CTableRecalc*> tables(TablesWithUnreferencedCells().begin(), TablesWithUnreferencedCells().end());
  for (CTableRecalc* table : tables) {
    // A scan may empty another table's set, which then leaves the registry.
    if (TablesWithUnreferencedCells().count(table) != 0 && table->Document(view) == document)
      table->RescanOwnUnreferencedCells(document);
  }
}

CVexelData* CTableRecalc::Document(CViewServices* view) const {
  if (view != nullptr && view->GetDocData() != nullptr) return view->GetDocData();
  const CTablePage* page = m_table.GetOwnerPage();
  const CWorkForm* sheet = page != nullptr ? page->GetWorkForm() : nullptr;
  return sheet != nullptr ? sheet->GetDocument() : nullptr;
}

int CTableRecalc::RecalcDependents(CViewServices* view, CTableCell* changed) {
  if (IsRecalcSuspended(view)) return 1;
  CVexelData* document = Document(view);
  CEvaluationSession& session = EvaluationSessionOf(document);
  CEvaluationSession::CScope scope(session);
  // Lists that came out empty are scanned again, as the walk over every
  // cell would scan them when it asks them.
  RescanOwnUnreferencedCells(document);
  std::vector<CTableCell*> dependents;
  for (CTableCell* cell : CRecalcPass::DependentsOf(*changed)) {
    if (cell->GetIndexTable() == &m_table) dependents.push_back(cell);
  }
  std::sort(dependents.begin(), dependents.end(), InWalkOrder);
  const int limit = session.GetLimit();
  bool computed = false;
  for (CTableCell* cell : dependents) {
    // A table that went away may have been this one.
    if (session.AreWalksStopped()) return 0;
    // Until a formula computes here the lists are those the dependents came
    // from, where only a formula cleared since reads nothing; an evaluation
    // on the way may have scanned a list again.
    if (computed ? cell->DependsOn(view, changed) == 0 : !cell->HoldsFormula()) continue;
    if (session.IsOverLimit()) return limit;
    if (CRecalcPass::Defer(view, *cell)) continue;
    computed = true;
    cell->EvaluateFormula(view, 1);
    if (session.AreWalksStopped()) return 0;
    if (session.IsOverLimit()) return limit;
  }
  return m_table.GetRowCount();
}

int CTableRecalc::ComputeEveryFormula(CVexelData* document, std::vector<CTableCell*>* changed) {
  CEvaluationSession& session = EvaluationSessionOf(document);
  CEvaluationSession::CScope scope(session);
  for (int row = 0; row < m_table.GetRowCount(); ++row) {
    for (CTableCell* cell : m_table.GetRow(row)->Cells()) {
      if (cell->GetFormula().empty()) {
        cell->RebuildReferences(document);
        continue;
      }
      session.ResetCount();
      const std::string before = changed != nullptr ? cell->GetValueText() : std::string();
      // A computed cell has scanned its formula already.
      const int computed = cell->EvaluateFormulaIn(nullptr, document, 0);
      if (session.AreWalksStopped()) return 0;
      if (computed == 0) cell->RebuildReferences(document);
      if (changed != nullptr && cell->GetValueText() != before) changed->push_back(cell);
    }
  }
  return m_table.GetRowCount();
}

void CTableRecalc::BeginUserAction(CViewServices* view) { EvaluationSessionOf(Document(view)).BeginUserAction(); }

void CTableRecalc::ResetEvaluationCount(CViewServices* view) { EvaluationSessionOf(Document(view)).ResetCount(); }

void CTableRecalc::RefreshReferences(CViewServices* view) {
  CVexelData* document = Document(view);
  for (int row = 0; row < m_table.GetRowCount(); ++row) {
    for (CTableCell* cell : m_table.GetRow(row)->Cells()) cell->MarkReferencesStale();
  }
  if (!IsRecalcSuspended(view)) {
    // In the order of the rows a total may have read a cell that changed
    // after it: what the changed cells reach computes again in the order of
    // the references.
    CEvaluationSession::CScope scope(EvaluationSessionOf(document));
    std::vector<CTableCell*> changed;
    if (ComputeEveryFormula(document, &changed) != 0) CRecalcPass::NotifyChanged(view, document, changed);
    return;
  }
  // Suspended, the values stay as they are; the lists must still name the
  // cells now at those places.
  for (int row = 0; row < m_table.GetRowCount(); ++row) {
    for (CTableCell* cell : m_table.GetRow(row)->Cells()) cell->RebuildReferences(document);
  }
}
