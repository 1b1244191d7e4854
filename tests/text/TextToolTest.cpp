// The text tool over a sheet's body text: positions and linear indexes
// across columns, typing, Enter, Delete and Backspace, and their undo.

#include <gtest/gtest.h>

#include <functional>

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "tests/text/TextToolFixture.h"
#include "text/TextSwitches.h"
#include "tests/support/SheetSettings.h"

namespace {

// The length of column 0 when the text fills it: 45 cells.
constexpr int kFullColumn = 2 * 45;

TEST_F(TextToolTest, LinearIndexesAcrossAColumnBoundaryAndAtTheEnd) {
  Body(Chinese(kCellsPerColumn + 10));
  ASSERT_EQ(Column(0)->GetLength(), kFullColumn);
  ASSERT_EQ(Column(1)->GetLength(), Bytes(10));
  const int end = kFullColumn + Bytes(10);
  struct Case {
    int index;
    ChainPos expected;
  };
  const Case cases[] = {
      {-1, ChainPos{}},
      {0, ChainPos{0, TextPos{0, 0, 0}}},
      // The combined length of the columns up to one ends in that column.
      {kFullColumn, ChainPos{0, Column(0)->GetEndPos()}},
      {kFullColumn + 2, ChainPos{1, TextPos{0, 0, 2}}},
      {end, ChainPos{1, Column(1)->GetEndPos()}},
      {end + 100, ChainPos{1, Column(1)->GetEndPos()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const ChainPos at = m_tool->LinearIndexToPos(V(), c.index);
    EXPECT_EQ(at, c.expected);
    if (c.index >= 0 && c.index <= end) {
      EXPECT_EQ(m_tool->GetLinearIndex(V(), at), c.index);
    }
  }
  EXPECT_EQ(m_tool->GetLinearIndex(V(), ChainPos{1, TextPos{0, 0, 0}}), kFullColumn);
  EXPECT_EQ(m_tool->GetLinearIndex(V(), ChainPos{5, TextPos{0, 0, 0}}), -1);
  EXPECT_EQ(m_tool->GetDocEndPos(V()), (ChainPos{1, Column(1)->GetEndPos()}));

  // Across the boundary a run end moves onto the next column and back.
  ChainPos forward{0, Column(0)->GetEndPos()};
  m_tool->NormalizePos(V(), forward, true);
  EXPECT_EQ(forward, (ChainPos{1, TextPos{0, 0, 0}}));
  m_tool->NormalizePos(V(), forward, false);
  EXPECT_EQ(forward, (ChainPos{0, Column(0)->GetEndPos()}));
}

// Full-row paragraphs each with an empty one after it: five rows to a column,
// so that the columns start with an empty paragraph and with a full one in
// turn, first, between and last.
TEST_F(TextToolTest, PlainTextKeepsTheParagraphsThatStartAColumn) {
  const std::string mark(CSentence::kParagraphMarkCell);
  std::string cells;
  std::string plain;
  for (int p = 0; p < 16; ++p) {
    const std::string text = p % 2 == 0 ? Chinese(9) : std::string();
    cells += (p > 0 ? mark : std::string()) + text;
    plain += (p > 0 ? "\r" : "") + text;
  }
  Body(cells);
  ASSERT_GE(m_form->GetMaxColumnId(), 3);
  ASSERT_EQ(ChainText(), cells);
  for (int id = 1; id <= 3; ++id) ASSERT_EQ(Column(id)->GetCellText().substr(0, 2), mark) << id;
  EXPECT_EQ(m_tool->GetDocText(V()), plain);
  // A range from after the first character to the end.
  EXPECT_EQ(m_tool->GetRangeText(V(), ChainPos{0, TextPos{0, 0, 2}}, m_tool->GetDocEndPos(V())), plain.substr(2));
}

TEST_F(TextToolTest, TypingAtTheEndOfAFullPageAddsAPage) {
  Body(Chinese(2 * kCellsPerColumn));
  ASSERT_EQ(m_form->GetPageCount(), 1);
  m_tool->SetCaretToDocEnd(V());
  const int zoomsBefore = m_tv.m_nZoomCalls;
  m_tool->OnChar(V(), C("尾"));
  EXPECT_EQ(m_form->GetPageCount(), 2);
  EXPECT_GT(m_tv.m_nZoomCalls, zoomsBefore);
  EXPECT_EQ(Column(2)->GetCellText(), C("尾"));
  EXPECT_EQ(m_tool->GetCaretIndex(V()), Bytes(2 * kCellsPerColumn + 1));
  // Undo takes the character and with it the page.
  m_tv.UndoManager().Undo();
  m_tool->ReflowTexts(V(), false);
  EXPECT_EQ(m_form->GetPageCount(), 1);
  EXPECT_EQ(ChainText(), Chinese(2 * kCellsPerColumn));
}

TEST_F(TextToolTest, BackspaceInTheFirstRowOfTheSecondColumnFlowsBack) {
  // Column 0 ends with room for one cell; 甲 stays off it because a comma follows.
  std::string head;
  for (int i = 0; i < kCellsPerColumn - 1; ++i) head += C("中");
  Body(head + C("甲，") + Chinese(8));
  ASSERT_EQ(Column(0)->GetCellText(), head);
  ASSERT_EQ(Column(1)->GetCellText().substr(0, 4), C("甲，"));
  m_tool->SetCaret(V(), ChainPos{1, Column(1)->IndexToPos(4)});
  m_tool->OnKeyDown(V(), CTextTool::kKeyBack, 1, 0);
  m_tool->ReflowTexts(V(), false);
  EXPECT_EQ(Column(0)->GetCellText(), head + C("甲"));
  EXPECT_EQ(Column(1)->GetCellText(), Chinese(8));
  EXPECT_EQ(m_tool->GetCaretIndex(V()), int(head.size()) + 2);
}

TEST_F(TextToolTest, DeleteAtTheEndAndBackspaceAtTheStartChangeNothing) {
  Body(C("一二三"));
  m_tool->SetCaretToDocStart(V());
  m_tool->OnKeyDown(V(), CTextTool::kKeyBack, 1, 0);
  m_tool->SetCaretToDocEnd(V());
  m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
  EXPECT_EQ(ChainText(), C("一二三"));
  EXPECT_FALSE(m_tv.UndoManager().CanUndo());
}

TEST_F(TextToolTest, TypingOverASelectionAndOvertype) {
  Body(C("一二三四五"));
  Select(2, 6);
  m_tool->OnChar(V(), C("甲"));
  EXPECT_EQ(ChainText(), C("一甲四五"));
  EXPECT_FALSE(m_tool->HasSelection(V()));
  // Undo brings the word back, selected.
  m_tv.UndoManager().Undo();
  EXPECT_EQ(ChainText(), C("一二三四五"));
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 2);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 6);
  m_tv.UndoManager().Redo();
  EXPECT_EQ(ChainText(), C("一甲四五"));

  SetOverwriteMode(true);
  CaretAt(2);
  m_tool->OnChar(V(), C("乙"));
  EXPECT_EQ(ChainText(), C("一乙四五"));
  // An empty selection replaces nothing of itself: overtype still applies.
  Select(4, 4);
  m_tool->OnChar(V(), C("丁"));
  EXPECT_EQ(ChainText(), C("一乙丁五"));
  m_tool->SetCaretToDocEnd(V());
  m_tool->OnChar(V(), C("丙"));
  SetOverwriteMode(false);
  EXPECT_EQ(ChainText(), C("一乙丁五丙"));
}

TEST_F(TextToolTest, EmptySelectionIsNeverTextToDeleteOrCopy) {
  Body(C("一二三"));
  Select(2, 2);
  ASSERT_TRUE(m_tool->HasSelection(V()));
  m_tool->Cut(V());
  m_tool->OnChar(V(), C("甲"));
  EXPECT_EQ(ChainText(), C("一甲二三"));
  EXPECT_EQ(m_tv.UndoManager().GetUndoCount(), 1);
  EXPECT_EQ(m_tool->GetSelectedText(V()), "");
}

TEST_F(TextToolTest, TabTypesFourSpaces) {
  Body(C("一"));
  m_tool->OnKeyDown(V(), CTextTool::kKeyTab, 1, 0);
  EXPECT_EQ(ChainText(), Cells("    ") + C("一"));
}

}  // namespace

namespace {

// The column length that the linear indexes add up is kept between changes;
// every way the rows and runs change must drop it.
TEST_F(TextToolTest, TheKeptColumnLengthFollowsEveryChangeOfRowsAndRuns) {
  Body(C("一二三") + Cells("ab") + C("四"));
  CTextObj* column = Column(0);
  auto fresh = [column] {
    int length = 0;
    for (int r = 0; r < column->GetRowCount(); ++r) length += column->GetRow(r)->GetTextLength();
    return length;
  };
  const std::function<void()> changes[] = {
      [&] { column->GetRow(0)->GetSentence(0)->SetSenText(C("一")); },
      [&] { column->GetRow(0)->RemoveRunAt(0, true); },
      [&] {
        CTextRow* row = column->GetRow(0);
        row->AppendRun(std::make_unique<CSentence>(V(), row, CRect(), C("五六"), SenAttrib()));
      },
      [&] { (void)column->GetRow(0)->TakeRunsFrom(1); },
      [&] { column->InsertString(V(), TextPos{0, 0, 0}, C("甲乙"), nullptr, nullptr); },
      [&] { column->DeleteRange(V(), TextPos{0, 0, 0}, TextPos{0, 0, 2}, nullptr); },
      [&] { column->Reflow(V(), 0, false); },
      [&] { column->DeleteAllRows(); },
  };
  for (const auto& change : changes) {
    ASSERT_EQ(column->GetLength(), fresh());
    change();
    EXPECT_EQ(column->GetLength(), fresh());
  }
}

}  // namespace

namespace {

// A free text object is undone from a copy of itself: its record is built
// once the text engine's builder is installed.
TEST_F(TextToolTest, AFreeTextObjectUndoesFromItsCopy) {
  auto box = MakeBox(10 * kCell);
  box->SetActive(V(), 1);
  Fill(*box, C("一二三"));
  box->SetCaret(TextPos{0, 0, 2});
  const std::vector<uint8_t> before = StoreObject(box.get());
  box->InsertText(V(), C("甲"));
  const std::vector<uint8_t> after = StoreObject(box.get());
  ASSERT_NE(before, after);
  ASSERT_TRUE(m_tv.UndoManager().CanUndo());
  for (int round = 0; round < 3; ++round) {
    m_tv.UndoManager().Undo();
    EXPECT_EQ(StoreObject(box.get()), before);
    EXPECT_EQ(box->GetCaret(), (TextPos{0, 0, 2}));
    m_tv.UndoManager().Redo();
    EXPECT_EQ(StoreObject(box.get()), after);
  }
  m_tv.UndoManager().ClearUndo();
  m_tv.UndoManager().ClearRedo();
}

TEST_F(TextToolTest, NavigationAndSelectionKeys) {
  // An empty chain: nothing selects or moves.
  m_tool->SelectAll(V());
  m_tool->SelectToDocEnd(V());
  EXPECT_FALSE(m_tool->HasSelection(V()));

  // Ctrl+Home behind a leading paragraph mark.
  Body(MarkCells("") + Chinese(12));
  m_tool->SetCaretIndex(V(), 10);
  m_tool->MoveToDocStart(V());
  EXPECT_EQ(m_tool->Caret(), (ChainPos{0, TextPos{0, 0, 2}}));

  // Shift plants the anchor; the Shift-arrow command extends from it; an
  // arrow key alone cancels the selection.
  m_tool->SetCaretIndex(V(), 6);
  m_tool->OnKeyDown(V(), CTextTool::kKeyShift, 1, 0);
  m_tool->MoveCaretRight(V());
  m_tool->InvalidateSelection(V(), nullptr);
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 6);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 8);
  m_tool->OnKeyDown(V(), CTextTool::kKeyRight, 1, 0);
  EXPECT_FALSE(m_tool->HasSelection(V()));

  m_tool->SelectAll(V());
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 0);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), int(ChainText().size()));
  // The anchor in a later column than the caret: the ordered range starts at the caret.
  Body(Chinese(kCellsPerColumn + 10));
  m_tool->SetAnchorIndex(V(), 100);
  m_tool->SetCaretIndex(V(), 4);
  ChainPos first;
  ChainPos last;
  m_tool->GetSelectionRange(first, last, true);
  EXPECT_EQ(first, m_tool->Caret());
  EXPECT_EQ(last.id, 1);
}

// Changing the column count moves the text between pages; the caret and the
// selection come back at the same places of the text.
TEST_F(TextToolTest, RepaginationKeepsTheCaretAndTheSelection) {
  Body(Chinese(3 * kCellsPerColumn));
  Select(10, 120);
  EditColumnSetup(*m_form, [](SColumnSetup& c) { c.count = 1; });
  m_form->Repaginate(V());
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 10);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 120);
  EXPECT_EQ(m_tool->Caret(), m_tool->LinearIndexToPos(V(), 120));
}

}  // namespace
