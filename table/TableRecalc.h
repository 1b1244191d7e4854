#pragma once
// A table's part of the document's recalculation: the dependents of a
// changed cell computed in the order of walking the rows, every reference
// list built again after an edit of the grid, and the cells whose formula
// found no references yet.

#include <unordered_set>
#include <vector>

#include "table/RangeReaders.h"

class CTableCell;
class CTableFrame;
class CVexelData;
class CViewServices;

class CTableRecalc {
 public:
  explicit CTableRecalc(CTableFrame& table) : m_table(table) {}
  ~CTableRecalc();
  CTableRecalc(const CTableRecalc&) = delete;
  CTableRecalc& operator=(const CTableRecalc&) = delete;

  // Evaluates, row by row, every cell whose formula names the changed cell;
  // 1 while the unit suspends recalculation, the limit when the evaluation
  // counter passed it, else the row count.
  int RecalcDependents(CViewServices* view, CTableCell* changed);
  // Every cell's references built again, every formula computed in order,
  // as the document load runs it; 0 when the walks were stopped, else the
  // row count.
  int UpdateAllReferences(CVexelData* document) { return ComputeEveryFormula(document, nullptr); }
  // After an edit of the grid the cells' names point elsewhere: every
  // reference list is built again and every formula recomputes, so that
  // totals follow the rows and columns they name.
  void RefreshReferences(CViewServices* view);
  // The reset points of the document's evaluation guard: a user action
  // starts (its messages may show again), and one more cell of it computes.
  void BeginUserAction(CViewServices* view);
  void ResetEvaluationCount(CViewServices* view);

  // A cell with a formula whose reference list came out empty: every
  // recalculation of the table scans it again, as a later table or row may
  // now give it references.
  void AddUnreferencedCell(CTableCell* cell);
  void RemoveUnreferencedCell(CTableCell* cell);
  // Before the table's cells leave it together.
  void ForgetUnreferencedCells();
  // Those cells scanned again in every table of the document, before a
  // change is followed: what they find now decides which cells it reaches.
  static void RescanUnreferencedCells(CViewServices* view, CVexelData* document);

  // The formulas that read a range of this table, by the range's positions.
  void AddRangeReader(const SCellRange& range, CTableCell* reader) { m_rangeReaders.Add(range, reader); }
  void RemoveRangeReader(const SCellRange& range, CTableCell* reader) { m_rangeReaders.Remove(range, reader); }
  // Appends the cells whose ranges hold the cell's place in the table.
  void AppendRangeReaders(const CTableCell& cell, std::vector<CTableCell*>& readers) const;
  // The cells leave the table together: what read them through ranges scans
  // again at the next recalculation, as a reader of a cell that goes does.
  void ForgetRangeReaders();

 private:
  CVexelData* Document(CViewServices* view) const;
  // As UpdateAllReferences; with `changed`, the cells whose value it changed.
  int ComputeEveryFormula(CVexelData* document, std::vector<CTableCell*>* changed);
  void RescanOwnUnreferencedCells(CVexelData* document);

  CTableFrame& m_table;
  std::unordered_set<CTableCell*> m_unreferencedCells;
  CRangeReaders m_rangeReaders;
};
