#pragma once
// The undo records of edits over whole tables: two tables joined into one,
// a table divided in two, and a table's format (its look from a preset).
// Tables and cells that are out of the document while a record holds them
// are owned by that record.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table/TableGridSnapshot.h"
#include "table/TableUndoActions.h"

class CFilledObj;

// Two tables joined (one below or right of the other) or apart again. The
// second table is owned here while it is joined into the first.
class CUndoMergeLineAction final : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  // Before the join: the second table's cells are taken as they are now.
  bool Init(int horizontal, int offset, CTableFrame* first, CTableFrame* second);
  // A table widened to the other's width before the join: its cells'
  // rectangles before and after, so that undo narrows it again.
  void SetWidening(CTableFrame* widened, const CRect& before, std::vector<CRect> cellsBefore);
  // Takes the second table once the join has removed it from its page.
  void TakeSecond(std::unique_ptr<CBasicObj> second) { m_ownedSecond = std::move(second); }
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  void Separate();
  void Join();
  std::unique_ptr<CUndoMergeLineAction> Opposite(CUndoManager& manager);

  int m_bHorizontal = 1;
  int m_bJoined = 1;
  int m_nOffset = 0;
  CTableFrame* m_pSecond = nullptr;
  std::vector<CTableCell*> m_secondCells;
  std::unique_ptr<CBasicObj> m_ownedSecond;
  CTableFrame* m_pWidened = nullptr;
  CRect m_widenedBefore;
  CRect m_widenedAfter;
  std::vector<CTableCell*> m_widenedCells;
  std::vector<CRect> m_widenedCellsBefore;
  std::vector<CRect> m_widenedCellsAfter;
};

// A table divided in two, or joined back. While joined back the new table
// and the cells made for it are owned here.
class CUndoSplitLineAction final : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  // newCells: every cell of the new table, with newRects its rectangles.
  bool Init(CBasicObj* table, CBasicObj* newTable, CBasicObj* currentCell, const std::vector<CBasicObj*>& cellsBefore,
            std::vector<CRect> rectsBefore, const std::vector<CBasicObj*>& cellsAfter, std::vector<CRect> rectsAfter,
            const std::vector<CBasicObj*>& newCells, std::vector<CRect> newRects);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  void JoinBack();
  void DivideAgain();

  CTableFrame* m_pNew = nullptr;
  std::vector<CTableCell*> m_cellsBefore;
  std::vector<CRect> m_rectsBefore;
  std::vector<CTableCell*> m_cellsAfter;
  std::vector<CRect> m_rectsAfter;
  std::vector<CTableCell*> m_newCells;
  std::vector<CRect> m_newRects;
  int m_bApart = 1;
  std::unique_ptr<CBasicObj> m_ownedNew;
  std::vector<std::unique_ptr<CTableCell>> m_ownedCells;
};

// A table's border, fill and every cell's lines and fill as they were; the
// first row's cells whole (a preset may whiten their text), and the lines a
// preset added to the cells.
class CUndoTableFormatAction final : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  ~CUndoTableFormatAction() override;
  bool Init(CBasicObj* table);
  // The lines the preset added after the record was taken.
  void SetAddedLines(std::vector<CBasicObj*> lines) { m_lines = std::move(lines); }
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  struct SFill {
    int noFill = 1;
    std::unique_ptr<CBasicObj> picture;
    COLORREF color = kNoColor;
    int hatchStyle = 99;
    COLORREF hatchColor = 0;
  };
  struct SCellFormat {
    int lineStyle[2] = {0, 0};
    COLORREF lineColor[2] = {0, 0};
    SFill fill;
  };
  static SFill FillOf(const CBasicObj& obj);
  static void ApplyFill(CViewServices* view, CFilledObj& obj, const SFill& fill);
  void Restore();

  CTableFrame* m_pTable = nullptr;
  int m_border[4] = {1, 1, 1, 1};
  int m_nBorderStyle = 0;
  COLORREF m_crBorder = 0;
  int m_nAutoFormat = -1;
  SFill m_tableFill;
  std::vector<SCellFormat> m_cells;
  std::vector<CTableCell*> m_firstRow;
  std::vector<std::unique_ptr<CTableCell>> m_firstRowCopies;
  std::vector<CBasicObj*> m_lines;
  // The lines' cells while the lines are out of them, owned here then.
  std::vector<std::pair<CTableCell*, std::unique_ptr<CBasicObj>>> m_removedLines;
};

// A sort: the cells' rectangles before and after, and the formulas as they
// were written when the sort cleared them (none when it kept them).
class CUndoTableSortAction final : public CTableGeometryAction {
 public:
  using CTableGeometryAction::CTableGeometryAction;
  // The sorted table's own cells: taken as they are, since asking each of a
  // large table's cells its kind would visit them all once more.
  bool Init(std::vector<CTableCell*> cells, std::vector<CRect> before, std::vector<CRect> after,
            std::vector<std::pair<CTableCell*, std::string>> formulas);
  // A full grid's cells row by row, with its lines and their shifts in
  // place of two rectangles for each cell; the rectangles are made when the
  // record is first undone.
  bool InitGrid(std::vector<CTableCell*> cells, SGridLinesMove lines,
                std::vector<std::pair<CTableCell*, std::string>> formulas);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  std::vector<std::pair<CTableCell*, std::string>> m_formulas;
  std::optional<SGridLinesMove> m_gridLines;
};
