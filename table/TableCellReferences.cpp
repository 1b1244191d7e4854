// The cells a cell's formula names and the cells that name it: the cell's
// reference text, the reference list built by the scan, the index from each
// cell to the cells whose lists name it (kept as the lists change, so that a
// change reaches its dependents without a walk over every cell), and the
// comparison used by sorting.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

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

// Keeps the links between a formula cell and what it reads, in both directions. A scan of the
// formula text yields named cells and ranges; SetReferences stores them in the cell's links block
// and enters the cell in each named cell's dependents and with each range's table. GetDependents
// joins those two sources to answer who reads a cell. An edit of the formula just marks the lists
// stale, and they stay linked until the next scan replaces them. A formula without references is
// registered with its table's recalculation instead, as no other cell's list leads to it.
enum ReferenceLevel { kLevelCell = 0, kLevelTable = 1, kLevelSheet = 2 };

// Each cell once.
std::vector<CTableCell*> Distinct(std::vector<CTableCell*> cells) {
  // Sorting by address brings repeats together for unique, so the order in which the formula named
  // the cells is lost.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

}  // namespace

// Builds the header and both lists in one allocation: header, ranges, then references. With 2
// ranges and 3 references the pointers start at rangesAt + 2. The assertions below hold this
// layout together: the ranges fit directly behind the header, the pointers need no padding after
// them, and the tail needs no destructor calls.
std::unique_ptr<TableCellFormulaLinks> TableCellFormulaLinks::Make(std::span<CTableCell* const> references,
                                                                   std::span<const SCellRange> ranges,
                                                                   const TableCellFormulaLinks* kept) {
  static_assert(std::is_trivially_copyable_v<SCellRange> && std::is_trivially_destructible_v<SCellRange>);
  static_assert(alignof(SCellRange) <= alignof(TableCellFormulaLinks) && sizeof(SCellRange) % alignof(CTableCell*) == 0);
  // Checked before the casts below, so that neither count is cut: references get 32 bits, ranges
  // 31.
  if (references.size() > UINT32_MAX || ranges.size() > INT32_MAX) throw std::length_error("a formula's lists");
  void* block = ::operator new(sizeof(TableCellFormulaLinks) + ranges.size_bytes() + references.size_bytes());
  std::unique_ptr<TableCellFormulaLinks> links(new (block) TableCellFormulaLinks);
  links->m_referenceCount = uint32_t(references.size());
  links->m_rangeCount = uint32_t(ranges.size()) & INT32_MAX;
  auto* rangesAt = reinterpret_cast<SCellRange*>(links.get() + 1);
  std::uninitialized_copy(ranges.begin(), ranges.end(), rangesAt);
  std::uninitialized_copy(references.begin(), references.end(), reinterpret_cast<CTableCell**>(rangesAt + ranges.size()));
  // The parse result outlives a change of lists, so ParsedFormula need not parse again. The origin
  // goes with it because the two are handed out together.
  if (kept != nullptr) {
    links->parsed = kept->parsed;
    links->parseOrigin = kept->parseOrigin;
    links->m_referencesCurrent = kept->m_referencesCurrent;
  }
  return links;
}

// For a cell named B3 in table T1 on sheet S, level 0 gives B3, level 1 T1@B3 and level 2 S@T1@B3.
// With includeCell 0 the higher levels end in the "@". The sheet part is left out when there is no
// view or no current sheet.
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
  // Whatever creates links here also sets kMadeLinks, so a cell with neither flag has no lists to
  // withdraw and the scan can be skipped.
  if ((m_nKindFlags & (kMayHoldFormula | kMadeLinks)) == 0) {
    if (m_pIndexTable != nullptr) m_pIndexTable->Recalculation().RemoveUnreferencedCell(this);
    return;
  }
  SReferenceScan scan = ScanReferenceParts(GetFormula(), GetTable(), document);
  if (scan.crossSheet && document != nullptr) document->Evaluation().SetCrossSheetFlag();
  SetReferences(std::move(scan.cells), std::move(scan.ranges));
  // Must follow SetReferences, which clears the mark first. A formula containing '[' stays stale,
  // so RefreshReferencesIfStale scans it again at each call.
  if (m_pExtras != nullptr && m_pExtras->links != nullptr)
    m_pExtras->links->SetReferencesCurrent(GetFormula().find('[') == std::string::npos);
  if (m_pIndexTable == nullptr) return;
  if (!GetFormula().empty() && !HasReferences()) {
    m_pIndexTable->Recalculation().AddUnreferencedCell(this);
  } else {
    m_pIndexTable->Recalculation().RemoveUnreferencedCell(this);
  }
}

void CTableCell::RefreshReferencesIfStale(CVexelData* document) {
  // Empty lists do not count as current: a formula that reads nothing is scanned at each call.
  if (LinksOrNone().ReferencesCurrent() && HasReferences()) return;
  RebuildReferences(document);
}

void CTableCell::MarkReferencesStale() {
  if (m_pExtras != nullptr && m_pExtras->links != nullptr) m_pExtras->links->SetReferencesCurrent(false);
}

std::vector<CTableCell*> CTableCell::GetReferences() const {
  return ExpandReferences(LinksOrNone().References(), LinksOrNone().Ranges());
}

std::string CTableCell::GetReferenceNames() const {
  // Written out only when asked: a total over many rows would keep a name a cell.
  if (!HasReferences()) return {};
  return ScanReferences(GetFormula(), GetTable(), GetDocumentFor(nullptr)).names;
}

std::vector<CTableCell*> CTableCell::GetDependents() const {
  const CCompactList<CTableCell>& dependents = ExtrasOrEmpty().dependents;
  std::vector<CTableCell*> readers(dependents.begin(), dependents.end());
  if (m_pIndexTable == nullptr) return readers;
  // SetReferences enters a reader once per named cell, so a repeat can come in only with the range
  // readers. Without them the sort is spared.
  const size_t named = readers.size();
  m_pIndexTable->Recalculation().AppendRangeReaders(*this, readers);
  // A formula may name the cell and hold it in ranges as well.
  return readers.size() > named ? Distinct(std::move(readers)) : readers;
}

bool CTableCell::Reads(const CTableCell& cell) const {
  const TableCellFormulaLinks& links = LinksOrNone();
  if (std::ranges::find(links.References(), &cell) != links.References().end()) return true;
  int row = -1, column = -1;
  for (const SCellRange& range : links.Ranges()) {
    // A range reads the cells of its table's grid.
    if (range.table != cell.m_pIndexTable) continue;
    // The position is looked up at the first range of the cell's own table and reused for later
    // ones. If the cell is not found, row stays negative and no range matches.
    if (row < 0) range.table->GetCellRowCol(&cell, false, row, column);
    if (row >= 0 && range.Holds(row, column)) return true;
  }
  return false;
}

int CTableCell::DependsOn(CViewServices* view, const CTableCell* cell) {
  if (cell == nullptr || GetFormula().empty()) return 0;
  // Empty lists may mean that the formula has not been scanned yet, so they are built before the
  // answer is given.
  if (!HasReferences()) RebuildReferences(GetDocumentFor(view));
  return Reads(*cell) ? 1 : 0;
}

void CTableCell::SetReferences(std::vector<CTableCell*> references, std::vector<SCellRange> ranges) {
  MarkReferencesStale();
  // A scan after an edit of the grid mostly finds what it found before.
  const TableCellFormulaLinks& held = LinksOrNone();
  // The comparison includes order. Equal lists leave both sides of the index untouched, but the
  // stale mark set above remains until the caller changes it.
  if (std::ranges::equal(references, held.References()) && std::ranges::equal(ranges, held.Ranges())) return;
  CRecalcPass::ListsMayChange();
  // A formula naming a, a and b keeps all three in its list but stands once in the dependents of a
  // and once in those of b, so one removal per distinct cell undoes it.
  for (CTableCell* old : Distinct({held.References().begin(), held.References().end()}))
    old->Extras().dependents.RemoveOne(this);
  for (const SCellRange& old : held.Ranges()) old.table->Recalculation().RemoveRangeReader(old, this);
  for (CTableCell* named : Distinct(references)) named->Extras().dependents.push_back(this);
  for (const SCellRange& range : ranges) range.table->Recalculation().AddRangeReader(range, this);
  std::unique_ptr<TableCellFormulaLinks>& links = Extras().links;
  // Make reads the old block before the assignment frees it. As held may point into that block,
  // the old entries are withdrawn above and held is not used afterwards.
  links = TableCellFormulaLinks::Make(references, ranges, links.get());
  m_nKindFlags |= kMadeLinks;
}

void CTableCell::LoseReferences() {
  SetReferences({}, {});
  if (m_pIndexTable != nullptr && !GetFormula().empty()) m_pIndexTable->Recalculation().AddUnreferencedCell(this);
}

void CTableCell::UnlinkDependents() {
  CRecalcPass::Forget(*this);
  // Goes first, so that a cell naming itself is already off its own dependents list when that list
  // is copied.
  SetReferences({}, {});
  // A list naming this cell is scanned again at its table's next
  // recalculation: whatever now stands there is what its formula reads.
  // Ranges read places, not cells: their readers keep them.
  const CCompactList<CTableCell>& held = ExtrasOrEmpty().dependents;
  // A copy is needed because each LoseReferences removes its cell from this same list.
  const std::vector<CTableCell*> dependents(held.begin(), held.end());
  for (CTableCell* dependent : dependents) dependent->LoseReferences();
  SetIndexTable(nullptr);
}

TableCellExtras& CTableCell::Extras() {
  if (m_pExtras == nullptr) m_pExtras = std::make_unique<TableCellExtras>();
  return *m_pExtras;
}

const TableCellExtras& CTableCell::ExtrasOrEmpty() const {
  // Cells without extras share one empty object, so reading allocates nothing.
  static const TableCellExtras kNone;
  return m_pExtras != nullptr ? *m_pExtras : kNone;
}

TableCellFormulaLinks& CTableCell::Links() {
  std::unique_ptr<TableCellFormulaLinks>& links = Extras().links;
  if (links == nullptr) {
    links = TableCellFormulaLinks::Make({}, {}, nullptr);
    m_nKindFlags |= kMadeLinks;
  }
  return *links;
}

const TableCellFormulaLinks& CTableCell::LinksOrNone() const {
  static const TableCellFormulaLinks kNone;
  return m_pExtras != nullptr && m_pExtras->links != nullptr ? *m_pExtras->links : kNone;
}

const TableCellOptions& CTableCell::Options() const {
  static const TableCellOptions kNone;
  return m_pExtras != nullptr && m_pExtras->options != nullptr ? *m_pExtras->options : kNone;
}

TableCellOptions& CTableCell::EditOptions() {
  std::unique_ptr<TableCellOptions>& options = Extras().options;
  if (options == nullptr) options = std::make_unique<TableCellOptions>();
  return *options;
}

void CTableCell::SetFormula(std::string formula) {
  NoteFormulaMayChange();
  m_record.m_strFormula = std::move(formula);
  NoteFormula();
  // The old lists stay linked, so cells they name still lead here until the new text is scanned.
  MarkReferencesStale();
  if (m_pIndexTable != nullptr && !m_record.m_strFormula.empty() && !HasReferences())
    m_pIndexTable->Recalculation().AddUnreferencedCell(this);
}

void CTableCell::SetIndexTable(CTableFrame* table) {
  if (m_pIndexTable == table) return;
  // The old table is reachable only through the pointer, so the cell leaves its list before the
  // pointer changes.
  if (m_pIndexTable != nullptr) m_pIndexTable->Recalculation().RemoveUnreferencedCell(this);
  m_pIndexTable = table;
  if (table != nullptr && !GetFormula().empty() && !HasReferences()) table->Recalculation().AddUnreferencedCell(this);
}

// Only the sign of the result counts. By number 2 comes before 10, as text "10" comes before "2";
// a null other compares as equal.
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
