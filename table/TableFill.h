#pragma once
// Fill series: a sequence written into the selected cells of one row or one
// column of a table, from the first selected cell on. Each fill writes plain
// cell text, tells the dependents of every cell it writes, and keeps the
// previous contents of the changed cells as one undo record.

#include <string>
#include <vector>

class CTableCell;
class CTableFrame;
class CViewServices;

// The built-in word lists, string entries 41632 to 41646, and the text the
// list dialog shows for the date fill.
inline constexpr int kFirstFillListId = 41632;
inline constexpr int kLastFillListId = 41646;
inline constexpr int kDateFillTextId = 41647;

class CTableFill {
 public:
  enum class Mode { kAutomatic, kRepeatOnly };

  // The selection is read here: the fills write text, not the selection.
  explicit CTableFill(CTableFrame& table);

  // Lists, then dates, then numbers, then repetition; or repetition alone.
  void AutoFill(CViewServices* view, Mode mode);
  // The built-in lists in order; the first that holds the text fills.
  bool FillFromLists(CViewServices* view, const std::string& text);
  // The list is "|"-separated and begins and ends with "|".
  bool FillFromList(CViewServices* view, const std::string& text, const std::string& list);
  void FillRepeat(CViewServices* view, const std::string& text);
  bool FillArithmetic(CViewServices* view);
  // Nothing unless both first cells hold numbers and the first is not 0.
  void FillGeometric(CViewServices* view);
  // Year, separator, month, separator, day and a tail, advanced a day a cell.
  bool FillDates(CViewServices* view);

 private:
  // The cell at a step along the fill's line from the first selected cell
  // (step 0 is that cell); null inside a merged cell or past the table.
  CTableCell* CellAtStep(int step) const;
  // The cells from that step to the end of the selection's line, skipping
  // positions that hold no cell.
  std::vector<CTableCell*> CellsFrom(int step) const;
  // Writes the texts into the cells in order and records the change.
  void Write(CViewServices* view, const std::vector<CTableCell*>& cells, const std::vector<std::string>& texts);
  // Whether the selection lies in one row (true) or one column; false with
  // `along` untouched when neither.
  bool Direction(bool& alongRow) const;

  CTableFrame& m_table;
  // The selection's first and last rows and columns.
  int m_nTop = 0;
  int m_nLeft = 0;
  int m_nBottom = 0;
  int m_nRight = 0;
};

// The first cell's text with its outer blanks removed, as the fills read it.
std::string TrimmedCellText(const CTableCell& cell);
