// Every body-text edit of the text tool undoes and redoes to the same stored
// records of the chain's columns, again and again, with and without
// revision tracking; and the moves of dragged tex

#include <gtest/gtest.h>

#include <functional>

#include "model/TablePage.h"
#include "tests/text/TextToolFixture.h"
#include "text/TextDragCursors.h"
#include "text/TextFrame.h"
#include "text/TextUndoActions.h"

namespace {

class BodyTextUndoTest : public TextToolTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TextToolTest::SetUp();
    m_doc.SetTrackRevisions(GetParam() ? 1 : 0);
  }

  // The page point of a position, inside its row.
  CPoint PointOf(int index) {
    const ChainPos at = m_tool->LinearIndexToPos(V(), index);
    CTextObj* column = Column(at.id);
    const CPoint local = column->PosToPoint(V(), at.pos);
    return CPoint(column->GetRect().left + local.x + 1, column->GetRect().top + local.y + 10);
  }

  // Three full columns and some: page 0 and part of page 1.
  static std::string LongText() { return Chinese(3 * kCellsPerColumn + 12); }
};

struct EditCase {
  const char* name;
  std::function<void()> edit;
};

TEST_P(BodyTextUndoTest, EveryEditUndoesAndRedoesToTheSameRecords) {
  const EditCase cases[] = {
      {"typing", [this] { CaretAt(20), m_tool->OnChar(V(), C("甲")); }},
      {"typing over a selection", [this] { Select(10, 30), m_tool->OnChar(V(), C("甲")); }},
      {"enter", [this] { CaretAt(20), m_tool->OnKeyDown(V(), CTextTool::kKeyEnter, 1, 0); }},
      {"delete", [this] { CaretAt(20), m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0); }},
      {"backspace at a column start",
       [this] {
         m_tool->SetCaret(V(), ChainPos{1, TextPos{0, 0, 0}});
         m_tool->OnKeyDown(V(), CTextTool::kKeyBack, 1, 0);
       }},
      {"delete across pages", [this] { Select(80, 200), m_tool->OnKeyDown(V(), 46, 1, 0); }},
      {"cut", [this] { Select(4, 40), m_tool->Cut(V()); }},
      {"paste",
       [this] {
         Select(4, 12);
         m_tool->Copy(V());
         Select(30, 34);
         m_tool->Paste(V(), 0);
       }},
      {"drag within a page", [this] { Select(4, 12), m_tool->DropSelection(V(), m_tool->LinearIndexToPos(V(), 40), false); }},
      {"drag back", [this] { Select(40, 48), m_tool->DropSelection(V(), m_tool->LinearIndexToPos(V(), 6), false); }},
      {"drag across pages",
       [this] { Select(4, 12), m_tool->DropSelection(V(), m_tool->LinearIndexToPos(V(), 200), false); }},
      {"copy drop", [this] { Select(4, 12), m_tool->DropSelection(V(), m_tool->LinearIndexToPos(V(), 200), true); }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body(LongText());
    m_tv.UndoManager().ClearUndo();
    const auto before = Records();
    c.edit();
    const auto after = Records();
    ASSERT_NE(before, after);
    for (int round = 0; round < 3; ++round) {
      while (m_tv.UndoManager().CanUndo()) m_tv.UndoManager().Undo();
      EXPECT_TRUE(Records() == before) << "undo " << round;
      while (m_tv.UndoManager().CanRedo()) m_tv.UndoManager().Redo();
      EXPECT_TRUE(Records() == after) << "redo " << round;
    }
  }
}

TEST_P(BodyTextUndoTest, AnInlineObjectUndoesToItsPlaceOnThePage) {
  Body(LongText());
  CTablePage* page = m_form->GetPage(0);
  auto box = std::make_unique<CTextFrame>(nullptr, CRect(300, 300, 400, 350));
  CBasicObj* obj = box.get();
  page->AddObject(V(), std::move(box), true);
  const auto before = Records();
  CaretAt(20);
  ASSERT_EQ(m_tool->InsertInlineObject(V(), obj, true), 1);
  EXPECT_TRUE(page->Objects().empty());
  const auto after = Records();
  for (int round = 0; round < 3; ++round) {
    m_tv.UndoManager().Undo();
    ASSERT_EQ(page->Objects().size(), 1u);
    EXPECT_TRUE(Records() == before);
    EXPECT_EQ(obj->GetBoundRect().TopLeft(), CPoint(300, 300));
    m_tv.UndoManager().Redo();
    EXPECT_TRUE(Records() == after);
    EXPECT_TRUE(page->Objects().empty());
  }
}

TEST_P(BodyTextUndoTest, ADragAcrossPagesKeepsTheTextInOrderAndSelected) {
  Body(LongText());
  const std::string text = ChainText();
  const std::string moved = text.substr(4, 8);
  m_tool->SetCaretIndex(V(), 0);
  Select(4, 12);
  m_tool->DropSelection(V(), m_tool->LinearIndexToPos(V(), 200), false);
  m_tool->ReflowTexts(V(), false);
  EXPECT_GE(m_tool->Caret().id, 2);
  ChainPos first;
  ChainPos last;
  m_tool->GetSelectionRange(first, last, true);
  TextRows rows;
  m_tool->CopyRangeRuns(V(), first, last, rows);
  std::string selected;
  for (const auto& row : rows) selected += row->GetCellText();
  EXPECT_EQ(selected, moved);
  if (!GetParam()) {
    EXPECT_EQ(ChainText(), text.substr(0, 4) + text.substr(12, 200 - 12) + moved + text.substr(200));
  } else {
    // The text stays where it was, marked deleted, and comes in again after the drop poin
    EXPECT_EQ(ChainText(), text.substr(0, 200) + moved + text.substr(200));
  }
}

TEST_P(BodyTextUndoTest, MouseDragWithCtrlAndShiftShowsTheCopyCursorAndCopies) {
  Body(LongText());
  const std::string text = ChainText();
  Select(4, 12);
  const CPoint inside = PointOf(6);
  const CPoint outside = PointOf(40);
  m_tool->OnLButtonDown(V(), 1, inside);
  constexpr UINT kCtrlShift = 8 | 4;
  m_tool->OnMouseMove(V(), 1 | kCtrlShift, outside);
  EXPECT_EQ(m_window.GetCursor(), CopyCursor());
  m_tool->OnLButtonUp(V(), kCtrlShift, outside);
  EXPECT_EQ(ChainText().size(), text.size() + 8);
  EXPECT_EQ(ChainText().substr(0, 12), text.substr(0, 12));
}

TEST_P(BodyTextUndoTest, AProtectedDocumentStartsNoDrag) {
  Body(LongText());
  const std::string text = ChainText();
  m_doc.m_nProtectMode = 2;
  Select(4, 12);
  m_tool->OnLButtonDown(V(), 1, PointOf(6));
  m_tool->OnMouseMove(V(), 1, PointOf(40));
  m_tool->OnLButtonUp(V(), 0, PointOf(40));
  EXPECT_EQ(ChainText(), text);
  EXPECT_FALSE(m_tool->HasNonEmptySelection(V()));
  m_doc.m_nProtectMode = 0;
}

TEST_P(BodyTextUndoTest, TheMouseSelectsAcrossColumnsAndADoubleClickSelectsAWord) {
  Body(LongText());
  m_tool->OnLButtonDown(V(), 1, PointOf(4));
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 4);
  m_tool->OnMouseMove(V(), 1, PointOf(10));
  m_tool->OnMouseMove(V(), 1, PointOf(120));
  m_tool->OnLButtonUp(V(), 0, PointOf(120));
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 4);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 120);
  EXPECT_EQ(m_tool->Caret().id, 1);
  // A click without a move cancels the selection and places the caret.
  m_tool->OnLButtonDown(V(), 1, PointOf(30));
  m_tool->OnLButtonUp(V(), 0, PointOf(30));
  EXPECT_FALSE(m_tool->HasSelection(V()));

  Body(Cells("abc def"));
  m_tool->OnLButtonDblClk(V(), 1, PointOf(10));
  m_tool->OnLButtonUp(V(), 0, PointOf(10));
  EXPECT_EQ(m_tool->GetSelectedText(V()), "def");
}

INSTANTIATE_TEST_SUITE_P(Tracking, BodyTextUndoTest, testing::Bool());

// The worked example of a tracked move to a place after the selection:
// "ABCDEFG" with "CD" selected dropped before "G". The text stays marked
// deleted (m = 4 bytes), so the drop point 12 moves back by len = 4 and on
// by m = 4 once: the copy goes in at 12 and is what ends selected.
TEST_F(TextToolTest, ATrackedMoveAfterTheSelectionSelectsTheMovedCopy) {
  m_doc.SetTrackRevisions(1);
  Body(Cells("ABCDEFG"));
  Select(4, 8);
  m_tool->DropSelection(V(), m_tool->LinearIndexToPos(V(), 12), false);
  EXPECT_EQ(ChainText(), Cells("ABCDEFCDG"));
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 12);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 16);
  EXPECT_EQ(m_tool->GetSelectedText(V()), "CD");
}

// An undo record whose index no longer names the embedded object's cell
// puts back what it took out and fails; nothing else is deleted.
TEST_F(TextToolTest, AFollowTextRecordThatDriftedFailsCleanly) {
  Body(C("一二三四"));
  CTablePage* page = m_form->GetPage(0);
  auto box = std::make_unique<CTextFrame>(nullptr, CRect(300, 300, 400, 350));
  CBasicObj* obj = box.get();
  page->AddObject(V(), std::move(box), true);
  CaretAt(2);
  ASSERT_EQ(m_tool->InsertInlineObject(V(), obj, true), 1);
  const std::string text = ChainText();
  // An edit behind the recorder's back moves the object's cell on.
  Column(0)->InsertString(V(), TextPos{0, 0, 0}, C("甲"), nullptr, nullptr);
  Column(0)->Reflow(V(), 0, false);
  const std::string drifted = ChainText();
  m_tv.UndoManager().Undo();
  EXPECT_EQ(ChainText(), drifted);
  EXPECT_FALSE(m_tv.UndoManager().CanUndo());
  EXPECT_FALSE(m_tv.UndoManager().CanRedo());
  EXPECT_TRUE(page->Objects().empty());
}

}  // namespace
