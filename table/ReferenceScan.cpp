/*
 * Walks a formula's text once from left to right and turns the references in it into cells or
 * ranges. Run picks a reading method by the first character, and each method moves m_nPos past
 * what it consumed. The two scan functions differ only in the flag that keeps ranges whole, and
 * ExpandReferences later turns such ranges back into single cells in the order of the formula.
 */
#include "table/ReferenceScan.h"

#include <algorithm>

#include "model/CellRef.h"
#include "model/TableObject.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where a bracketed reference points: a table and a position in it.
struct SResolved {
  // Stays null when the reference leads to no table; the position then means nothing.
  ITableObject* table = nullptr;
  SCellPos pos;
};

class CScanner {
 public:
  CScanner(const std::string& formula, CTableFrame* ownTable, CVexelData* document, bool keepRanges)
      : m_text(formula), m_pOwn(ownTable), m_pDocument(document), m_bKeepRanges(keepRanges) {}

  SReferenceScan Run() {
    while (m_nPos < m_text.size()) {
      const char c = m_text[m_nPos];
      if (c == '"') {
        SkipString();
      } else if (IsLetter(c)) {
        ScanPlain();
      } else if (c == '[') {
        ScanBracket();
      } else {
        ++m_nPos;
      }
    }
    // The result is moved out, so a scanner serves for one run.
    return std::move(m_result);
  }

 private:
  // The zero character past the end is neither letter nor digit, which ends the reading loops
  // without a bounds check of their own.
  char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

  void SkipString() {
    const size_t close = m_text.find('"', m_nPos + 1);
    // A string that is never closed swallows the rest of the formula.
    m_nPos = close == std::string::npos ? m_text.size() : close + 1;
  }

  // Letters, then digits; empty when no digit follows the letters.
  std::string ReadName(size_t& at) const {
    const size_t start = at;
    while (IsLetter(At(at))) ++at;
    const size_t digits = at;
    while (IsDigit(At(at))) ++at;
    // For "SUM(" the result is empty but `at` stands behind the letters, so the caller passes over
    // the whole word instead of trying "UM" next.
    return at > digits ? m_text.substr(start, at - start) : std::string();
  }

  void Add(const std::string& name, CBasicObj* obj) {
    // The cast below relies on this test.
    if (obj == nullptr || !obj->IsTableCell()) return;
    auto* cell = static_cast<CTableCell*>(obj);
    m_result.cells.push_back(cell);
    if (!m_bKeepRanges) m_result.names += name + "|";
  }

  // Every cell of the rectangle between the corners, row by row, but the
  // first corner, which its reference has added already.
  // True when something was added.
  template <class Name>
  bool AddRectangle(ITableObject& table, SCellPos first, SCellPos second, Name name) {
    // Corners (4, 1) and (1, 0) give rows 1 to 4 and columns 0 to 1, whichever was written first.
    const int top = std::min(first.row, second.row), bottom = std::max(first.row, second.row);
    const int left = std::min(first.column, second.column), right = std::max(first.column, second.column);
    if (top < 0 || left < 0) return false;
    // Nothing beyond the grid can hold a cell.
    const int lastRow = std::min(bottom, table.GetRowCount() - 1);
    const int lastColumn = std::min(right, table.GetColCount() - 1);
    if (m_bKeepRanges) {
      // Only a CTableFrame can be kept as a range; another kind of table is listed cell by cell
      // below even when ranges are kept.
      if (auto* frame = dynamic_cast<CTableFrame*>(&table)) {
        // Clamped at 0 for a range that starts beyond the grid, and multiplied in 64 bits.
        const long long positions = (long long)std::max(lastRow - top + 1, 0) * std::max(lastColumn - left + 1, 0);
        const bool firstInside = first.row <= lastRow && first.column <= lastColumn;
        // The first corner does not count, being listed already. A range of one position gives 1 -
        // 1 = 0 and is dropped; rows 8 to 20 of one column in a 10-row grid give 2 - 1 = 1 and are
        // kept.
        if (positions - (firstInside ? 1 : 0) <= 0) return false;
        // The unclipped bottom and right are stored, because ExpandReferences clips them against
        // the grid as it is then. The cell count places the range among the cells.
        m_result.ranges.push_back({frame, top, left, bottom, right, first, m_result.cells.size()});
        return true;
      }
    }
    const size_t before = m_result.cells.size();
    for (int r = top; r <= lastRow; ++r) {
      for (int c = left; c <= lastColumn; ++c) {
        if (r == first.row && c == first.column) continue;
        Add(name(CellRefName(r, c)), table.GetCellAt(r, c));
      }
    }
    return m_result.cells.size() > before;
  }

  void ScanPlain() {
    size_t at = m_nPos;
    const std::string first = ReadName(at);
    if (first.empty()) {
      m_nPos = at;
      return;
    }
    const SCellPos a = ParseCellRef(first);
    // The first corner goes in before its range, so that it counts in the range's `afterCells`.
    if (m_pOwn != nullptr) Add(first, m_pOwn->GetCell(a.row, a.column));
    if (At(at) == ':') {
      size_t end = at + 1;
      const std::string second = ReadName(end);
      if (!second.empty()) {
        if (m_pOwn != nullptr) {
          AddRectangle(*m_pOwn, a, ParseCellRef(second), [](const std::string& n) { return n; });
        }
        // Without a name after the colon, `at` stays on the colon and Run steps over it.
        at = end;
      }
    }
    m_nPos = at;
  }

  // Reads up to the next "]" as the parser does; false at the end.
  bool ReadBracket(size_t& at, std::string& inner) const {
    const size_t close = m_text.find(']', at + 1);
    if (close == std::string::npos) return false;
    inner = m_text.substr(at + 1, close - at - 1);
    at = close + 1;
    return true;
  }

  // As the evaluator reads a bracket reference: no table part means the own
  // table, no sheet part the sheet of the own table.
  SResolved Resolve(const std::string& inner) const {
    const SFieldRef parts = SplitFieldRef(UpperCased(inner));
    if (GetCellRefKind(parts.cell) != kCellName) return {};
    const SCellPos pos = ParseCellRef(parts.cell);
    // A plain cell name needs neither document nor page, so it is settled before they are tested.
    if (parts.workForm.empty() && parts.table.empty()) return {m_pOwn, pos};
    if (m_pDocument == nullptr || m_pOwn == nullptr) return {};
    const CWorkForm* sheet = nullptr;
    if (!parts.workForm.empty()) {
      sheet = m_pDocument->FindWorkForm(parts.workForm);
    } else {
      const CTablePage* page = m_pOwn->GetOwnerPage();
      sheet = page != nullptr ? page->GetWorkForm() : nullptr;
    }
    if (sheet == nullptr) return {};
    // With a sheet but no table part the own table is taken, though only once the sheet was found.
    ITableObject* table = parts.table.empty() ? m_pOwn : AsTable(sheet->FindTable(parts.table));
    return {table, pos};
  }

  static bool NamesSheet(const std::string& inner) { return std::count(inner.begin(), inner.end(), '@') >= 2; }

  void ScanBracket() {
    size_t at = m_nPos;
    std::string first;
    if (!ReadBracket(at, first)) {
      // With no closing bracket left, nothing behind this point is scanned.
      m_nPos = m_text.size();
      return;
    }
    const SResolved a = Resolve(first);
    if (a.table != nullptr) {
      const size_t before = m_result.cells.size();
      Add("[" + first + "]", a.table->GetCellAt(a.pos.row, a.pos.column));
      // The flag is set only when a cell was really added, not for a reference that led nowhere.
      if (m_result.cells.size() > before && NamesSheet(first)) m_result.crossSheet = true;
    }
    if (At(at) == ':' && At(at + 1) == '[') {
      size_t end = at + 1;
      std::string second;
      if (ReadBracket(end, second)) {
        // The second reference decides which table the rectangle lies in; the first gives only its
        // corner, which is parsed from the text when it resolved to no table.
        const SResolved b = Resolve(second);
        if (b.table != nullptr) {
          const size_t lastAt = second.rfind('@');
          // For "T@C5" the prefix is "[T@", so the cell B5 of the range is named "[T@B5]".
          const std::string prefix = "[" + (lastAt == std::string::npos ? std::string() : second.substr(0, lastAt + 1));
          const bool added =
              AddRectangle(*b.table, a.table != nullptr ? a.pos : ParseCellRef(SplitFieldRef(UpperCased(first)).cell),
                           b.pos, [&prefix](const std::string& n) { return prefix + n + "]"; });
          if (added && NamesSheet(second)) m_result.crossSheet = true;
        }
        at = end;
      }
    }
    m_nPos = at;
  }

  // Held by reference: the formula must outlive the scanner.
  const std::string& m_text;
  CTableFrame* m_pOwn;
  CVexelData* m_pDocument;
  bool m_bKeepRanges;
  size_t m_nPos = 0;
  SReferenceScan m_result;
};

}  // namespace

SReferenceScan ScanReferences(const std::string& formula, CTableFrame* ownTable, CVexelData* document) {
  return CScanner(formula, ownTable, document, false).Run();
}

SReferenceScan ScanReferenceParts(const std::string& formula, CTableFrame* ownTable, CVexelData* document) {
  return CScanner(formula, ownTable, document, true).Run();
}

std::vector<CTableCell*> ExpandReferences(std::span<CTableCell* const> cells, std::span<const SCellRange> ranges) {
  std::vector<CTableCell*> list;
  size_t nextCell = 0;
  // Merges the two lists. For A1:A3 followed by C1, `cells` holds A1 and C1 and the range has
  // afterCells 1: A1 goes out first, then A2 and A3 from the range, then C1 from the last call.
  auto cellsUpTo = [&](size_t end) {
    for (; nextCell < end && nextCell < cells.size(); ++nextCell) list.push_back(cells[nextCell]);
  };
  for (const SCellRange& range : ranges) {
    cellsUpTo(range.afterCells);
    const int lastRow = std::min(range.bottom, range.table->GetRowCount() - 1);
    const int lastColumn = std::min(range.right, range.table->GetColCount() - 1);
    for (int r = range.top; r <= lastRow; ++r) {
      for (int c = range.left; c <= lastColumn; ++c) {
        if (r == range.first.row && c == range.first.column) continue;
        // Positions without a cell are left out, so the list may be shorter than the rectangle.
        if (CTableCell* cell = range.table->GetCell(r, c)) list.push_back(cell);
      }
    }
  }
  cellsUpTo(cells.size());
  return list;
}
