// The cells a cell's formula names and the cells that name it: the cell's
// reference text, the reference list built by the scan, the index from each
// cell to the cells whose lists name it (kept as the lists change, so that a
// change reaches its dependents without a walk over every cell), and the
// comparison used by sorting.

#include <algorithm>

#include "model/CellRef.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "table/RecalcPass.h"
#include "table/ReferenceScan.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

enum ReferenceLevel { kLevelCell = 0, kLevelTable = 1, kLevelSheet = 2 };

// Each cell once.
std::vector<CTableCell*> Distinct(std::vector<CTableCell*> cells) {
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

void RemoveOne(std::vector<CTableCell*>& cells, const CTableCell* cell) {
  const auto it = std::find(cells.begin(), cells.end(), cell);
  if (it == cells.end()) return;
  *it = cells.back();
  cells.pop_back();
}

}  // namespace

std::string CTableCell::GetReferenceName(CViewServices* view, int level, int includeCell) const {
  const CTableFrame* table = GetTable();
  int row = -1, column = -1;
  if (table != nullptr) table->GetCellRowCol(this, true, row, column);
  const std::string cellName = CellRefName(row, column);
  if (level <= kLevelCell) return UpperCased(cellName);
  std::string text = UpperCased((table != nullptr ? table->GetName() : std::string()) + "@" +
                                (includeCell != 0 ? cellName : std::string()));
  const CWorkForm* sheet = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  if (level >= kLevelSheet && sheet != nullptr) text = UpperCased(sheet->GetName() + "@" + text);
  return text;
}

void CTableCell::RebuildReferences(CVexelData* document) {
  SReferenceScan scan = ScanReferences(GetFormula(), GetTable(), document);
  if (m_pExtras != nullptr || !scan.names.empty()) Extras().referenceNames = std::move(scan.names);
  if (scan.crossSheet && document != nullptr) document->Evaluation().SetCrossSheetFlag();
  SetReferences(std::move(scan.cells));
  if (m_pExtras != nullptr) m_pExtras->referencesCurrent = GetFormula().find('[') == std::string::npos;
  if (m_pIndexTable == nullptr) return;
  if (!GetFormula().empty() && GetReferences().empty()) {
    m_pIndexTable->Recalculation().AddUnreferencedCell(this);
  } else {
    m_pIndexTable->Recalculation().RemoveUnreferencedCell(this);
  }
}

void CTableCell::RefreshReferencesIfStale(CVexelData* document) {
  if (m_pExtras != nullptr && m_pExtras->referencesCurrent && !m_pExtras->references.empty()) return;
  RebuildReferences(document);
}

void CTableCell::MarkReferencesStale() {
  if (m_pExtras != nullptr) m_pExtras->referencesCurrent = false;
}

int CTableCell::DependsOn(CViewServices* view, const CTableCell* cell) {
  if (cell == nullptr || GetFormula().empty()) return 0;
  if (GetReferences().empty()) RebuildReferences(GetDocumentFor(view));
  const std::vector<CTableCell*>& references = GetReferences();
  return std::find(references.begin(), references.end(), cell) != references.end() ? 1 : 0;
}

void CTableCell::SetReferences(std::vector<CTableCell*> references) {
  MarkReferencesStale();
  // A scan after an edit of the grid mostly finds what it found before.
  if (references == GetReferences()) return;
  for (CTableCell* old : Distinct(GetReferences())) RemoveOne(old->Extras().dependents, this);
  for (CTableCell* named : Distinct(references)) named->Extras().dependents.push_back(this);
  Extras().references = std::move(references);
}

void CTableCell::UnlinkDependents() {
  CRecalcPass::Forget(*this);
  SetReferences({});
  // A list naming this cell is scanned again at its table's next
  // recalculation: whatever now stands there is what its formula reads.
  const std::vector<CTableCell*> dependents = GetDependents();
  for (CTableCell* dependent : dependents) {
    dependent->SetReferences({});
    if (dependent->m_pIndexTable != nullptr && !dependent->GetFormula().empty())
      dependent->m_pIndexTable->Recalculation().AddUnreferencedCell(dependent);
  }
  SetIndexTable(nullptr);
}

TableCellExtras& CTableCell::Extras() {
  if (m_pExtras == nullptr) m_pExtras = std::make_unique<TableCellExtras>();
  return *m_pExtras;
}

const TableCellExtras& CTableCell::ExtrasOrEmpty() const {
  static const TableCellExtras kNone;
  return m_pExtras != nullptr ? *m_pExtras : kNone;
}

void CTableCell::SetFormula(std::string formula) {
  m_record.m_strFormula = std::move(formula);
  NoteFormula();
  MarkReferencesStale();
  if (m_pIndexTable != nullptr && !m_record.m_strFormula.empty() && GetReferences().empty())
    m_pIndexTable->Recalculation().AddUnreferencedCell(this);
}

void CTableCell::SetIndexTable(CTableFrame* table) {
  if (m_pIndexTable == table) return;
  if (m_pIndexTable != nullptr) m_pIndexTable->Recalculation().RemoveUnreferencedCell(this);
  m_pIndexTable = table;
  if (table != nullptr && !GetFormula().empty() && GetReferences().empty()) table->Recalculation().AddUnreferencedCell(this);
}

int CTableCell::CompareCells(const CTableCell* other, int numeric, int ignoreCase) const {
  if (other == nullptr) return 0;
  if (numeric != 0) {
    const double a = GetNumber();
    const double b = other->GetNumber();
    return a > b ? 1 : (a < b ? -1 : 0);
  }
  const std::string a = GetTextString();
  const std::string b = other->GetTextString();
  return ignoreCase != 0 ? CompareNoCase(a, b) : a.compare(b);
}
