#pragma once
// What few cells hold: the formulas that read the cell, the links of its own
// formula to the cells it reads with the formula's parse, what cells other
// than plain text cells hold, and the width text of the XML import. A cell
// makes it on first use, so that a grid of plain cells stays small and quick
// to build; a cell that is only read holds just the list of its readers.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/CompactList.h"
#include "base/CompactString.h"
#include "model/CellRef.h"
#include "model/InnerSelectTool.h"
#include "table/ReferenceScan.h"

class CTableCell;
struct SParsedFormula;

// What the cell's formula reads, and its parse, in one block that ends in
// its lists: a table holds one a formula, and a vector apiece would each add
// a block of its own.
class TableCellFormulaLinks {
 public:
  // A block with these lists, keeping the parse and flag of `kept`.
  static std::unique_ptr<TableCellFormulaLinks> Make(std::span<CTableCell* const> references,
                                                     std::span<const SCellRange> ranges,
                                                     const TableCellFormulaLinks* kept);
  // Lists empty.
  TableCellFormulaLinks() = default;
  TableCellFormulaLinks(const TableCellFormulaLinks&) = delete;
  TableCellFormulaLinks& operator=(const TableCellFormulaLinks&) = delete;
  ~TableCellFormulaLinks() = default;
  static void operator delete(void* links) { ::operator delete(links); }

  // The cells it names one by one, and its ranges, which the range's table
  // answers for.
  std::span<CTableCell* const> References() const {
    return {reinterpret_cast<CTableCell* const*>(RangesBegin() + m_rangeCount), m_referenceCount};
  }
  std::span<const SCellRange> Ranges() const { return {RangesBegin(), m_rangeCount}; }
  // The list was built from the formula as it stands and names only cells of
  // the own table: until the grid is edited or the formula changes, a scan
  // would give it again.
  bool ReferencesCurrent() const { return m_referencesCurrent != 0; }
  void SetReferencesCurrent(bool current) { m_referencesCurrent = current ? 1 : 0; }

  // The parse of the formula's text, kept while the text stays; shared with
  // an evaluation under way and with formulas of the same shape, its
  // offsets counting from the origin.
  std::shared_ptr<const SParsedFormula> parsed;
  SCellPos parseOrigin;

 private:
  const SCellRange* RangesBegin() const { return reinterpret_cast<const SCellRange*>(this + 1); }

  uint32_t m_referenceCount = 0;
  uint32_t m_rangeCount : 31 = 0;
  uint32_t m_referencesCurrent : 1 = 0;
};

// What a cell holds and how it takes clicks. Kind 4 is kept and copied as
// stored; editing treats it like the check box and the radio button.
enum CellKind : int { kCellText = 0, kCellCheckBox = 2, kCellRadio = 3, kCellKind4 = 4 };

// A check box's or radio button's kind, state and group key, the flags and
// line widths a cell may be given, the select tool of its embedded objects
// while it is edited, and the width text of the XML import; each as a cell
// without them answers.
struct TableCellOptions {
  int hideZero = 0;
  int rightLineWidth = 2;
  int bottomLineWidth = 2;
  int enterToNext = 0;
  int kind = kCellText;
  int checkState = 0;
  int radioGroup = 0;
  std::unique_ptr<CInnerSelectTool> innerTool;
  CCompactString importedWidth;
};

struct TableCellExtras {
  // The cells whose reference lists name this one, in no order.
  CCompactList<CTableCell> dependents;
  std::unique_ptr<TableCellFormulaLinks> links;
  std::unique_ptr<TableCellOptions> options;
};
// Three words: the general allocator's block of the next size up would be
// half as large again.
static_assert(sizeof(TableCellExtras) <= 24);
