// Rows and columns are one form: every structural edit done along the rows
// of a grid and along the columns of the same grid turned over its diagonal
// gives the same result turned, down to the order in which each row and
// column files its cells, and its undo gives back each document exactly.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "table/TableStructureEditor.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Axis = CTableStructureEditor::Axis;

// Mirrors over the diagonal by swapping x and y: (200, 0, 350, 60) becomes (0, 200, 60, 350).
// Applying it twice gives the rectangle back, so the same function turns the grid and turns
// results back.
CRect Turned(const CRect& r) { return CRect(r.top, r.left, r.bottom, r.right); }

// Rows 60, 80, 70 (cut at 175 in the first column only) and 90 high,
// columns 200, 150 and 120 (cut at 410 in the first row only) wide; "f"
// spans two rows, "l" two columns.
struct SCellSpec {
  const char* label;
  // Relative to the table's top left corner, not to the page.
  CRect rect;
};
// The cell starts give five rows, at 0, 60, 140, 175 and 210, and four columns, at 0, 200, 350 and
// 410. The operations below rely on these positions and indices, so changing a rectangle means
// going through their numbers too.
const SCellSpec kGrid[] = {
    {"a", CRect(0, 0, 200, 60)},     {"b", CRect(200, 0, 350, 60)},    {"c", CRect(350, 0, 410, 60)},
    {"d", CRect(410, 0, 470, 60)},   {"e", CRect(0, 60, 200, 140)},    {"f", CRect(200, 60, 350, 210)},
    {"g", CRect(350, 60, 470, 140)}, {"h", CRect(0, 140, 200, 175)},   {"i", CRect(350, 140, 470, 210)},
    {"j", CRect(0, 175, 200, 210)},  {"k", CRect(0, 210, 200, 300)},   {"l", CRect(200, 210, 470, 300)},
};

// One side of the comparison: the grid, or the grid turned, in a document
// and view of its own.
struct SSide {
  // Builds the table from the specs, puts it on the page and only then labels the cells, as
  // SetText takes the view. Cells are owned in the same order on both sides, so a difference in
  // filing order comes from the code under test.
  explicit SSide(Axis along) : axis(along) {
    const bool turned = axis == Axis::kCols;
    // The offset is 100 both ways, so the table's own rectangle also matches once turned: (100,
    // 100, 570, 400) against (100, 100, 400, 570).
    auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 100 + (turned ? 300 : 470),
                                                                    100 + (turned ? 470 : 300)));
    for (const SCellSpec& spec : kGrid)
      made->Cells().OwnCell(
          std::make_unique<CTableCell>(&view.document, turned ? Turned(spec.rect) : spec.rect, made.get()));
    made->RebuildRowsCols();
    // Taken before the move, which hands the table over to the page.
    table = made.get();
    view.Form()->GetPage(0)->AddObject(&view, std::move(made), true);
    view.Select(table, false);
    for (const SCellSpec& spec : kGrid) {
      const CRect r = turned ? Turned(spec.rect) : spec.rect;
      // The top left corner belongs to the cell itself, so this finds the right cell even where it
      // spans several lines.
      CTableCell* cell = table->CellFromPoint(&view, r.left, r.top);
      cell->SetText(&view, spec.label);
    }
    // Starts with an empty undo list, so that CanUndo later tells whether the operation itself
    // left a record.
    view.Undo().ClearUndo();
  }

  CTableStructureEditor& Edit() { return table->Structure(); }
  // The cell at (line of the axis, crossing line).
  CTableCell* Cell(int line, int crossing) const {
    // GetCell takes the row first, so the indices swap when the axis runs along the columns.
    return axis == Axis::kRows ? table->GetCell(line, crossing) : table->GetCell(crossing, line);
  }
  int Start(int line) const {
    const CRect& r = (axis == Axis::kRows ? table->GetRow(line) : table->GetCol(line))->LineRect();
    return axis == Axis::kRows ? r.top : r.left;
  }
  // The length of a line of the axis, 470 on both sides at the start. Ranges along a line include
  // their last position, hence the Span() - 1 passed for a whole line.
  int Span() const { return axis == Axis::kRows ? table->GetRect().Width() : table->GetRect().Height(); }
  CRect AsGrid(const CRect& r) const { return axis == Axis::kRows ? r : Turned(r); }

  // Every table on the page as the grid sees it: its size, then each line of
  // the axis and of the crossing one with its rectangle and its cells in
  // their order, each cell with its text and rectangle.
  std::string Describe() const {
    // Two equal strings mean equal geometry, texts and filing order. Cells an edit has created
    // have no text and appear as "_", so they are told apart by rectangle and position alone.
    std::ostringstream out;
    const auto rect = [&](const CRect& r) {
      const CRect g = AsGrid(r);
      out << '(' << g.left << ',' << g.top << ',' << g.right << ',' << g.bottom << ')';
    };
    const auto lines = [&](const CTableFrame& t, bool ofAxis) {
      // True for the axis lines of the grid and for the crossing lines of the turned side. With
      // axis kCols and ofAxis true, false == true gives false, so columns are listed.
      const bool rows = (axis == Axis::kRows) == ofAxis;
      const int count = rows ? t.GetRowCount() : t.GetColCount();
      for (int i = 0; i < count; ++i) {
        const CTableRC* line = rows ? t.GetRow(i) : t.GetCol(i);
        out << (ofAxis ? "\n  line " : "\n  crossing ") << i << ' ';
        rect(line->LineRect());
        // Keeps the order in which the line holds its cells. Sorting here would hide a difference
        // in filing that the test is meant to find.
        for (const CTableCell* cell : line->Cells()) {
          out << ' ' << (cell->GetText().empty() ? "_" : cell->GetText());
          rect(cell->GetRect());
        }
      }
    };
    // Goes over the page rather than taking the table member, since dividing can leave a second
    // table there.
    for (const auto& obj : view.Form()->GetPage(0)->Objects()) {
      const auto* t = dynamic_cast<const CTableFrame*>(obj.get());
      if (t == nullptr) continue;
      out << "table ";
      rect(t->GetRect());
      lines(*t, true);
      lines(*t, false);
      out << '\n';
    }
    return out.str();
  }

  Axis axis;
  CUndoTestView view;
  // Not owned. The test rebuilds this table after the operation, so no operation may destroy it.
  CTableFrame* table = nullptr;
};

// One edit, written once for both sides: it takes axis, view and cells from the side it is given,
// so that nothing in it is tied to rows or columns.
struct SOperation {
  const char* name;
  // Answers what the edit answered.
  std::function<int(SSide&)> run;
};

// Packs the answer and the number of new cells into one int to be compared at once: an answer of 1
// with four cells made gives 104. This stays unambiguous while fewer than 100 cells are made.
int Cuts(SSide& s, int at, int from, int to) {
  std::vector<CTableCell*> made;
  return s.Edit().SplitCellsAt(&s.view, s.axis, at, from, to, made) * 100 + int(made.size());
}

// Packs the change in size with the number of removed cells: -80 with two cells gives -7998.
int Removes(SSide& s, int line) {
  std::vector<CTableCell*> removed;
  const int delta = s.Edit().RemoveLineAt(&s.view, s.axis, line, removed);
  // Removal only detaches the cells, so they have to be destroyed here. The pointers in the vector
  // dangle from now on; only its size is used.
  s.table->Cells().DestroyDetachedCells();
  return delta * 100 + int(removed.size());
}

// Makes the first cell listed the current one, selects them all and answers what the merge
// answered, 0 for a refusal. The list must not be empty.
int Selects(SSide& s, std::initializer_list<std::pair<int, int>> cells) {
  s.table->SetCurrentCell(&s.view, s.Cell(cells.begin()->first, cells.begin()->second));
  for (const auto& [line, crossing] : cells) s.table->SelectCell(&s.view, s.Cell(line, crossing), false);
  return s.Edit().MergeSelectedCells(&s.view);
}

// For commands that return nothing. The constant 0 makes the answers agree trivially, so the check
// rests on Describe and on the undo.
int OnCurrent(SSide& s, int line, int crossing, void (CTableStructureEditor::*edit)(CViewServices*, Axis)) {
  s.table->SetCurrentCell(&s.view, s.Cell(line, crossing));
  (s.Edit().*edit)(&s.view, s.axis);
  return 0;
}

// Resizes the line through its first cell by step, which is negative to shrink it.
int Steps(SSide& s, int line, int step) {
  s.table->SetCurrentCell(&s.view, s.Cell(line, 0));
  s.Edit().StepCurrentLineSize(&s.view, s.axis, step);
  return 0;
}

// rows and cols as the grid counts them.
int SplitsCurrent(SSide& s, int line, int crossing, int rows, int cols) {
  s.table->SetCurrentCell(&s.view, s.Cell(line, crossing));
  // SplitCurrentCell has no axis parameter and takes real rows and columns, so the counts are
  // swapped for the turned side: 3 by 2 in the grid is asked for as 2 by 3 there.
  if (s.axis == Axis::kRows)
    s.Edit().SplitCurrentCell(&s.view, rows, cols);
  else
    s.Edit().SplitCurrentCell(&s.view, cols, rows);
  return 0;
}

const SOperation kOperations[] = {
    {"move a line on", [](SSide& s) { return s.Edit().MoveLine(&s.view, s.axis, 2, 25); }},
    {"move a line back", [](SSide& s) { return s.Edit().MoveLine(&s.view, s.axis, 1, -20); }},
    {"move a line with a merged cell across", [](SSide& s) { return s.Edit().MoveLine(&s.view, s.axis, 2, -30); }},
    {"move the far edge", [](SSide& s) { return s.Edit().MoveLine(&s.view, s.axis, 5, 30); }},
    {"move the first line", [](SSide& s) { return s.Edit().MoveLine(&s.view, s.axis, 0, 10); }},
    {"move a line over a cell", [](SSide& s) { return s.Edit().MoveLine(&s.view, s.axis, 1, -55); }},
    {"set line sizes", [](SSide& s) { return s.Edit().SetLineSizes(&s.view, s.axis, 0, 2, 100); }},
    {"cut across the whole table", [](SSide& s) { return Cuts(s, 30, 0, s.Span() - 1); }},
    {"cut through a merged cell", [](SSide& s) { return Cuts(s, 100, 300, 200); }},
    {"cut too near a line", [](SSide& s) { return Cuts(s, 65, 0, s.Span() - 1); }},
    {"insert after a line", [](SSide& s) { return s.Edit().InsertLineAfter(&s.view, s.axis, 1, true); }},
    {"insert after the first line", [](SSide& s) { return s.Edit().InsertLineAfter(&s.view, s.axis, 0, true); }},
    {"insert after the last line", [](SSide& s) { return s.Edit().InsertLineAfter(&s.view, s.axis, 4, true); }},
    {"remove a line a merged cell passes", [](SSide& s) { return Removes(s, 2); }},
    {"remove the line a merged cell starts on", [](SSide& s) { return Removes(s, 1); }},
    {"remove the last line", [](SSide& s) { return Removes(s, 4); }},
    {"insert before the current line",
     [](SSide& s) { return OnCurrent(s, 2, 0, &CTableStructureEditor::InsertLineBeforeCurrent); }},
    {"insert after the current line",
     [](SSide& s) { return OnCurrent(s, 1, 2, &CTableStructureEditor::InsertLineAfterCurrent); }},
    {"delete the current line", [](SSide& s) { return OnCurrent(s, 1, 0, &CTableStructureEditor::DeleteCurrentLine); }},
    {"delete the first line", [](SSide& s) { return OnCurrent(s, 0, 3, &CTableStructureEditor::DeleteCurrentLine); }},
    {"delete the last line", [](SSide& s) { return OnCurrent(s, 4, 0, &CTableStructureEditor::DeleteCurrentLine); }},
    {"grow the current line", [](SSide& s) { return Steps(s, 1, 20); }},
    {"shrink the current line", [](SSide& s) { return Steps(s, 1, -20); }},
    {"shrink the current line below the minimum", [](SSide& s) { return Steps(s, 2, -25); }},
    {"equal sizes in an irregular table",
     [](SSide& s) {
       // The runner has to be in place before the call, which is expected to report the irregular
       // lines. The message differs by axis, so it is chosen here.
       ScriptedUiRunner runner;
       runner.ExpectMessage(s.axis == Axis::kRows ? 41452 : 41453);
       s.Edit().EqualLineSizes(&s.view, s.axis);
       return 0;
     }},
    {"merge along a line", [](SSide& s) { return Selects(s, {{0, 0}, {0, 1}}); }},
    {"merge across lines", [](SSide& s) { return Selects(s, {{0, 0}, {1, 0}, {2, 0}}); }},
    {"merge beside a merged cell", [](SSide& s) { return Selects(s, {{1, 0}, {1, 1}}); }},
    {"merge across a merged cell's edge", [](SSide& s) { return Selects(s, {{0, 1}, {1, 2}}); }},
    {"split a merged cell in equal parts", [](SSide& s) { return SplitsCurrent(s, 1, 1, 3, 2); }},
    {"split along the neighbours before it", [](SSide& s) { return SplitsCurrent(s, 1, 1, 0, 1); }},
    {"split along the neighbours after it", [](SSide& s) { return SplitsCurrent(s, 1, 1, -1, 1); }},
    {"split along the neighbours across", [](SSide& s) { return SplitsCurrent(s, 4, 1, 1, 0); }},
    {"move a segment", [](SSide& s) { return s.Edit().MoveLineSegment(&s.view, s.axis, s.Start(1), 0, 199, 15); }},
    {"move a segment onto a line", [](SSide& s) { return s.Edit().MoveLineSegment(&s.view, s.axis, 140, 350, 469, 33); }},
    {"move a segment over two cells", [](SSide& s) { return s.Edit().MoveLineSegment(&s.view, s.axis, 210, 0, 469, -10); }},
    {"move a segment that ends inside a cell",
     [](SSide& s) { return s.Edit().MoveLineSegment(&s.view, s.axis, 210, 0, 300, -10); }},
    {"divide and join again",
     [](SSide& s) {
       s.table->SetCurrentCell(&s.view, s.Cell(2, 0));
       CTableFrame* divided = s.Edit().DivideAt(&s.view, s.axis);
       // Answers -1 so that a refused division is not mistaken for a refused join, which gives 0.
       if (divided == nullptr) return -1;
       return s.Edit().Join(&s.view, divided, s.axis) ? 1 : 0;
     }},
    {"divide through a merged cell",
     [](SSide& s) {
       // A table split off here is not joined again, so it stays on the page and Describe lists it
       // too.
       s.table->SetCurrentCell(&s.view, s.Cell(2, 0));
       return s.Edit().DivideAt(&s.view, s.axis) != nullptr ? 1 : 0;
     }},
};

// Runs each operation on a fresh pair of sides and compares answers and descriptions, then undoes
// what was recorded. The sides are compared only with each other, so an error made alike along
// both axes has to be caught by tests with fixed numbers.
TEST(TurnedGrid, EveryStructuralEditDoesAlongColumnsWhatItDoesAlongRows) {
  CScopedConfigFolder config;
  for (const SOperation& op : kOperations) {
    SCOPED_TRACE(op.name);
    SSide grid(Axis::kRows), turned(Axis::kCols);
    // Without equal starting points a later difference would say nothing about the edit, so the
    // test stops here.
    ASSERT_EQ(grid.Describe(), turned.Describe());
    // Each document is kept for comparison with itself, as the bytes of a grid and of its turned
    // twin differ.
    const std::vector<uint8_t> gridBefore = grid.view.Bytes(), turnedBefore = turned.view.Bytes();
    EXPECT_EQ(op.run(grid), op.run(turned));
    // Compared before the rebuild to see how the edit itself filed the cells; rebuilding first
    // would put a wrong order right and hide it. The second comparison then covers the index made
    // afresh from the cells.
    EXPECT_EQ(grid.Describe(), turned.Describe());
    grid.table->RebuildRowsCols();
    turned.table->RebuildRowsCols();
    EXPECT_EQ(grid.Describe(), turned.Describe()) << "after the rebuild";
    // The primitives leave no record: only the commands are undone.
    ASSERT_EQ(grid.view.Undo().CanUndo(), turned.view.Undo().CanUndo());
    // Leaves only this operation; the loop goes on with the next.
    if (!grid.view.Undo().CanUndo()) continue;
    // An operation may record more than one step, as dividing and joining can, so undo runs until
    // nothing is left.
    for (SSide* side : {&grid, &turned}) {
      while (side->view.Undo().CanUndo()) side->view.Undo().Undo();
    }
    EXPECT_TRUE(grid.view.Bytes() == gridBefore) << "undone along the rows";
    EXPECT_TRUE(turned.view.Bytes() == turnedBefore) << "undone along the columns";
  }
}

}  // namespace
