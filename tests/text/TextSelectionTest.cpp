/*
 * Drives a text box through mouse, key and clipboard calls and checks its selection, caret, text
 * and drawn pixels. A selection runs between an anchor, planted by BeginShiftSelect or a mouse
 * press, and the caret, which may lie on either side of it. Positions are compared as linear
 * indexes of two bytes to a character, while GetSelText gives plain text, with one byte to a Latin
 * letter. Highlights are checked by comparing whole pixel snapshots, so marks have to be cleared
 * before another way of selecting is compared.
 */
#include <gtest/gtest.h>

#include "tests/text/TextCaretFixture.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/TextSelection.h"

namespace {

// These are the values of the Windows mouse message flags MK_LBUTTON, MK_CONTROL and MK_SHIFT.
constexpr UINT kLeft = 1;
constexpr UINT kCtrl = 8;
constexpr UINT kShift = 4;

class TextSelectionTest : public TextCaretTest {
 protected:
  // "一二三四五六七八" in one row with "二三" selected (indices 2 to 6).
  std::unique_ptr<CTextObj> BoxWithSelection() {
    auto box = ActiveBox(10, C("一二三四五六七八"));
    box->SetCaretPosition(TextPos{0, 0, 2});
    // The anchor is planted where the caret stands, so this has to come between the two caret
    // moves: anchor 2, then caret 6.
    box->BeginShiftSelect();
    box->SetCaretPosition(TextPos{0, 0, 6});
    return box;
  }
  static int Index(const CTextObj& box, const TextPos& pos) { return box.PosToIndex(pos); }
};

TEST_F(TextSelectionTest, ExtendingInvertsOnlyTheChange) {
  auto box = ActiveBox(4, C("一二三四五六"));
  const std::vector<uint32_t> blank = Pixels();
  box->SetCaretPosition(TextPos{0, 0, 0});
  box->BeginShiftSelect();
  box->ExtendSelRight(&m_view);
  const std::vector<uint32_t> one = Pixels();
  EXPECT_NE(one, blank);
  box->ExtendSelRight(&m_view);
  // One step right and one back leave a single character selected, so the pixels must match the
  // first snapshot. A step that inverted the whole selection again would leave other marks behind.
  box->ExtendSelLeft(&m_view);
  EXPECT_EQ(Pixels(), one);
  box->ExtendSelToEnd(&m_view);
  // The whole text, both rows, is what Select All shows.
  const std::vector<uint32_t> all = Pixels();
  // Clearing must bring back the unselected picture before SelectAll draws, or the two full
  // highlights would not start from the same state.
  box->ClearSelectionMarks(&m_view, true);
  EXPECT_EQ(Pixels(), blank);
  box->SelectAll(&m_view);
  EXPECT_EQ(Pixels(), all);
  EXPECT_EQ(box->GetAnchor(), (TextPos{0, 0, 0}));
  EXPECT_EQ(box->GetCaret(), box->GetEndPos());
  EXPECT_FALSE(m_window.IsCaretVisible());
  EXPECT_EQ(box->GetSelText(), Gb("一二三四五六"));
  box->ClearSelectionMarks(&m_view, true);
  EXPECT_EQ(Pixels(), blank);
}

TEST_F(TextSelectionTest, DraggingMovesOrCopiesTheSelection) {
  struct Case {
    const char* name;
    int dropCell;
    UINT flags;
    const char* text;
    int anchor;
    int caret;
  };
  // The selection runs from s = 2 to e = 6 and cell 6 is the insertion index i = 12. A move there
  // leaves the text at 2 + 12 - 6 = 8, ending at 12. A copy removes nothing, so it fills 12 to 16.
  const Case cases[] = {
      // After the selection: inserted first, so the moved text starts at s + i - e.
      {"move after", 6, 0, "一四五六二三七八", 8, 12},
      {"move before", 0, 0, "二三一四五六七八", 0, 4},
      // A copy stays selected: caret at the drop, anchor after the copy.
      {"copy", 6, kCtrl, "一二三四五六二三七八", 16, 12},
      {"copy with shift", 6, kCtrl | kShift, "一二三四五六二三七八", 16, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = BoxWithSelection();
    // The press falls in the second cell, inside the selection, which makes it a possible drag
    // instead of a new selection.
    box->OnLButtonDown(&m_view, kLeft, InRow(CellX(1) + 18));
    ASSERT_TRUE(box->IsDragPending());
    box->OnMouseMove(&m_view, kLeft | c.flags, InRow(CellX(c.dropCell) + 2));
    EXPECT_EQ(m_window.GetCursor(),
              CCursorId::Named((c.flags & kCtrl) != 0 ? "VEXEL_IDC_COPY_CURSOR" : "VEXEL_IDC_DRAG_CURSOR"));
    // The left button is already up, so its flag is left out, but Ctrl is still passed for the
    // drop. The point is the one of the last move.
    box->OnLButtonUp(&m_view, c.flags, InRow(CellX(c.dropCell) + 2));
    EXPECT_EQ(box->GetCellText(), C(c.text));
    EXPECT_EQ(Index(*box, box->GetAnchor()), c.anchor);
    EXPECT_EQ(Index(*box, box->GetCaret()), c.caret);
    EXPECT_FALSE(box->IsDragPending());
  }
}

TEST_F(TextSelectionTest, DropInsideTheSelectionOnlyClearsIt) {
  auto box = BoxWithSelection();
  box->OnLButtonDown(&m_view, kLeft, InRow(CellX(1) + 18));
  // The release point lies in cell 2, between the selection's ends at 2 and 6, so there is nowhere
  // to move the text.
  box->OnLButtonUp(&m_view, 0, InRow(CellX(2) + 10));
  EXPECT_FALSE(box->HasSelection());
  EXPECT_EQ(box->GetCellText(), C("一二三四五六七八"));
}

TEST_F(TextSelectionTest, NoDragStartsInAProtectedDocument) {
  for (int mode : {kProtectReadOnly, kProtectFormFill}) {
    SCOPED_TRACE(mode);
    m_doc.m_nProtectMode = mode;
    auto box = BoxWithSelection();
    box->OnLButtonDown(&m_view, kLeft, InRow(CellX(1) + 18));
    // The same press that would arm a drag acts as a plain click here: it drops the selection and
    // puts the caret at index 2, before the clicked cell.
    EXPECT_FALSE(box->IsDragPending());
    EXPECT_FALSE(box->HasSelection());
    EXPECT_EQ(box->GetCaret(), (TextPos{0, 0, 2}));
  }
}

TEST_F(TextSelectionTest, MouseSelectionFollowsTheButton) {
  auto box = ActiveBox(10, C("一二三四五六七八"));
  box->OnLButtonDown(&m_view, kLeft, InRow(CellX(1) + 2));
  box->OnMouseMove(&m_view, kLeft, InRow(CellX(4) + 2));
  EXPECT_EQ(Index(*box, box->GetAnchor()), 2);
  // Cell 4 starts at index 8, so the selection covers 2 to 8, three characters.
  EXPECT_EQ(Index(*box, box->GetCaret()), 8);
  box->OnLButtonUp(&m_view, 0, InRow(CellX(4) + 2));
  EXPECT_EQ(box->GetSelText(), Gb("二三四"));
  // A plain click drops it.
  box->OnLButtonDown(&m_view, kLeft, InRow(CellX(7) + 2));
  box->OnLButtonUp(&m_view, 0, InRow(CellX(7) + 2));
  EXPECT_FALSE(box->HasSelection());
}

// A box that keeps the quick-input choices it is told.
class CChoiceBox : public CTextObj {
 public:
  using CTextObj::CTextObj;
  // Receives the item's place in the list counted from 0, not the menu id.
  void OnMacroMenu(CViewServices*, int item) override { chosen.push_back(item); }
  std::vector<int> chosen;
};

TEST_F(TextSelectionTest, DropDownButtonOffersTheListItems) {
  CChoiceBox box(nullptr, CRect(0, 0, 400, 200));
  box.SetActive(&m_view, 1);
  std::string list = "|";
  // Separators stand before, between and after the items. Forty are listed, more than the thirty
  // the menu takes.
  for (int i = 1; i <= 40; ++i) list += "item" + std::to_string(i) + "|";
  box.EditTextBox().m_strItemList = list;
  // The button is 46 by 46 and centred on the box's height: 77 and 123 lie equally far from 100.
  EXPECT_EQ(CTextSelection::Of(box).GetDropDownRect(), CRect(343, 77, 389, 123));
  // The answer has to be set before the click, because the menu is opened and answered within
  // OnLButtonDown.
  m_window.AnswerPopup(33191);
  box.OnLButtonDown(&m_view, kLeft, CPoint(360, 100));
  ASSERT_EQ(m_window.ShownMenus().size(), 1u);
  const CMenuData& menu = m_window.ShownMenus().front().menu;
  ASSERT_EQ(menu.size(), 30u);
  EXPECT_EQ(menu.front().id, 33190u);
  EXPECT_EQ(menu.front().text, "item1");
  EXPECT_EQ(menu.back().id, 33219u);
  // Ids start at 33190 for the first item, so the answer 33191 gives 1, which is "item2".
  EXPECT_EQ(box.chosen, std::vector<int>{1});

  // Outside the button, or with fewer than two separators, nothing opens.
  box.OnLButtonDown(&m_view, kLeft, CPoint(100, 100));
  box.EditTextBox().m_strItemList = "|";
  box.OnLButtonDown(&m_view, kLeft, CPoint(360, 100));
  // The count is still the one from the first click, so neither later press opened a menu.
  EXPECT_EQ(m_window.ShownMenus().size(), 1u);
}

TEST_F(TextSelectionTest, DoubleClickHighlightsTheWordOnly) {
  auto box = ActiveBox(20, C("ab cd"));
  const std::vector<uint32_t> blank = Pixels();
  // A Latin letter is half a cell wide, which puts 25 pixels into the row on the "b".
  const CPoint onB = InRow(kRowLeft + 25);
  box->OnLButtonDown(&m_view, kLeft, onB);
  box->OnLButtonUp(&m_view, 0, onB);
  // Windows sends a full press and release before the double-click message, and the test keeps
  // that order.
  box->OnLButtonDblClk(&m_view, kLeft, onB);
  EXPECT_EQ(box->GetSelText(), "ab");
  const std::vector<uint32_t> word = Pixels();
  box->ClearSelectionMarks(&m_view, true);
  EXPECT_EQ(Pixels(), blank);
  // Selecting the same two letters by keyboard steps must give the same pixels, which shows that
  // the space after the word is not highlighted.
  box->SetCaretPosition(TextPos{0, 0, 0});
  box->BeginShiftSelect();
  box->ExtendSelRight(&m_view);
  box->ExtendSelRight(&m_view);
  EXPECT_EQ(Pixels(), word);
}

TEST_F(TextSelectionTest, KeysMoveEditAndTakeTheFormatAtTheCaret) {
  auto box = ActiveBox(10, C("一二三"));
  box->SetCaretPosition(TextPos{0, 0, 2});
  box->OnKeyDown(&m_view, 35, 1, 0);  // End
  EXPECT_EQ(box->GetCaret(), (TextPos{0, 0, 6}));
  box->OnKeyDown(&m_view, 36, 1, 0);  // Home
  EXPECT_EQ(box->GetCaret(), (TextPos{0, 0, 0}));
  box->OnKeyDown(&m_view, 39, 1, 0);  // Right
  box->OnKeyDown(&m_view, 9, 1, 0);   // Tab
  EXPECT_EQ(box->GetCellText(), C("一    二三"));
  box->OnKeyDown(&m_view, 16, 1, 0);  // Shift sets the anchor
  EXPECT_EQ(box->GetAnchor(), box->GetCaret());
  // Two steps left from the anchor select two of the four spaces the Tab typed, so Delete leaves
  // two.
  box->ExtendSelLeft(&m_view);
  box->ExtendSelLeft(&m_view);
  box->OnKeyDown(&m_view, 46, 1, 0);  // Delete takes the selection
  EXPECT_EQ(box->GetCellText(), C("一  二三"));
  EXPECT_FALSE(box->HasSelection());
}

TEST_F(TextSelectionTest, CutTakesTheSelectionToTheClipboard) {
  auto box = BoxWithSelection();
  box->Cut(&m_view);
  EXPECT_EQ(box->GetCellText(), C("一四五六七八"));
  // The caret closes up to where the cut text began.
  EXPECT_EQ(box->PosToIndex(box->GetCaret()), 2);
  box->MoveToEnd(&m_view);
  box->Paste(&m_view, 0);
  EXPECT_EQ(box->GetCellText(), C("一四五六七八二三"));
}

TEST_F(TextSelectionTest, PasteIntoTrackedBodyTextMarksTheRunsInserted) {
  m_doc.SetTrackRevisions(1);
  auto source = ActiveBox(10, C("AB"));
  source->SetActive(&m_view, 0);
  source->Copy(&m_view);
  CTextObj body(nullptr, CRect(0, 0, 400, 300));
  // A chain id of 0 makes this box body text; a free text box has -1.
  body.SetChainId(0);
  body.SetActive(&m_toolView, 1);
  body.SetCaret(TextPos{0, 0, 0});
  body.Paste(&m_toolView, 0);
  ASSERT_TRUE(body.HoldsRows());
  const CEmendInfo* info = body.GetRow(0)->GetSentence(0)->Format().GetEmendInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetKindByUser(m_doc.GetUserName()), kEmendInserted);
  // Free text is never marked.
  auto free = ActiveBox(10, "");
  // Tracking is still on and the clipboard is unchanged, so only the kind of box differs from the
  // paste above.
  free->Paste(&m_view, 0);
  EXPECT_EQ(free->GetRow(0)->GetSentence(0)->Format().GetEmendInfo(), nullptr);
}

}  // namespace

namespace {

// The top margin above the first row is the first row, as below the last
// row is the last; a click there once sent the caret to the end.
TEST_F(TextSelectionTest, AClickInTheMarginsLandsInTheNearestRow) {
  struct Case {
    const char* name;
    int y;
    int index;
  } const cases[] = {
      {"in the top margin", kRowTop - 5, 2},
      {"in the first row", kRowTop + 10, 2},
      {"below the last row", kRowTop + 400, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = ActiveBox(4, C("一二三四五六七八"));
    ASSERT_EQ(box->GetRowCount(), 2);
    // Starting at the end, index 16, makes a click that fails to move the caret show up in each
    // case.
    box->SetCaretPosition(box->GetEndPos());
    box->OnLButtonDown(&m_view, kLeft, CPoint(CellX(1) + 2, c.y));
    box->OnLButtonUp(&m_view, 0, CPoint(CellX(1) + 2, c.y));
    EXPECT_EQ(box->PosToIndex(box->GetCaret()), c.index);
  }
}

}  // namespace
