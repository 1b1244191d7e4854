// The object interface by name as a host drives it: sizes and places, pages,
// texts of text boxes and square seals, the seals' numbers and passwords,
// and the quick-input items of text boxes and named cells.

#include <memory>
#include <string>
#include <vector>

#include "graphics/FrameImage.h"
#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/ObjectCommandsFixture.h"
#include "text/TextFrame.h"

namespace {

// The values are command numbers, counted from 0 in the library's command table. They have to
// follow that table: after a reordering the tests would call other commands.
enum Command {
  kRename = 71,
  kGetSize = 74,
  kSetSize = 75,
  kGetPos = 76,
  kSetPos = 77,
  kGetBelongPage = 135,
  kGetTextBoxText = 136,
  kSetTextBoxText = 137,
  kAddMenuItem = 236,
  kDelMenuItem = 237,
  kGetMenuItemCount = 238,
  kGetRectSealText = 244,
  kSetRectSealText = 245,
  kGetSealId = 246,
  kGetRectSealId = 247,
  kGetSealPassword = 248,
  kGetRectSealPassword = 249,
};

// Gives every test the same named objects with known texts and passwords, plus a picture, in a
// document that counts as unmodified.
class NamedObjectCommands : public ObjectCommandsTest {
 protected:
  // The order matters: the objects have to be put in place before their pointers are used, and the
  // modified mark is cleared last so that the preparation does not count as a change in the tests.
  void SetUp() override {
    ObjectCommandsTest::SetUp();
    PutNamedObjects();
    box->SetText(view, "old text");
    square->SetText(view, "seal text");
    // The two seals get different passwords, so an answer taken from the wrong seal shows.
    square->SetEditPassword("edit");
    round->SetPassword("usage");
    // The picture is 200 by 200, with its corner at 1200, 900. The tests use these numbers as the
    // state to return to.
    picture = Put(std::make_unique<CFrameImage>(CRect(1200, 900, 1400, 1100)), "picture");
    Doc()->SetModified(0);
  }
  int Undos() { return view->UndoManager().GetUndoCount(); }

  CFrameImage* picture = nullptr;
};

TEST_F(NamedObjectCommands, SizesAndPlacesChangeOnlyWhatTheyTakeAsOneStep) {
  struct SCase {
    const char* name;
    int command;
    std::vector<SHostArg> args;
    bool result;
    CRect expected;  // the picture's rectangle after
  };
  // Width and height are judged separately. With 9 and 400 the width is below the minimum of 10
  // and stays, yet the height is applied, 900 + 400 = 1300, and the call still answers 0. An
  // omitted argument leaves its side or edge alone.
  const SCase cases[] = {
      {"both sizes", kSetSize, {Text("picture"), Int(300), Int(400)}, true, {1200, 900, 1500, 1300}},
      {"a width too small leaves it", kSetSize, {Text("picture"), Int(9), Int(400)}, false, {1200, 900, 1400, 1300}},
      {"the smallest size", kSetSize, {Text("picture"), Int(10), kOmitted}, true, {1200, 900, 1210, 1100}},
      {"nothing given", kSetSize, {Text("picture")}, false, {1200, 900, 1400, 1100}},
      {"the same size", kSetSize, {Text("picture"), Int(200), Int(200)}, true, {1200, 900, 1400, 1100}},
      {"a missing name", kSetSize, {Text("nobody"), Int(300), Int(300)}, false, {1200, 900, 1400, 1100}},
      {"no name", kSetSize, {Text(""), Int(300), Int(300)}, false, {1200, 900, 1400, 1100}},
      {"the left edge", kSetPos, {Text("picture"), Int(50)}, true, {50, 900, 250, 1100}},
      {"the top edge", kSetPos, {Text("picture"), kOmitted, Int(-20)}, true, {1200, -20, 1400, 180}},
      {"both edges", kSetPos, {Text("picture"), Int(0), Int(0)}, true, {0, 0, 200, 200}},
      {"no edge", kSetPos, {Text("picture")}, false, {1200, 900, 1400, 1100}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same rectangle with an empty undo list, so the count below
    // belongs to this one call.
    picture->SetRect(1200, 900, 1400, 1100);
    view->UndoManager().ClearUndo();
    Doc()->SetModified(0);
    EXPECT_EQ(CallInt(c.command, c.args), c.result ? 1 : 0);
    EXPECT_EQ(picture->GetRect(), c.expected);
    // Taken from the rectangle and not from the result, because the two differ: a width of 9
    // answers 0 but changes the height, and setting the same size answers 1 but changes nothing.
    const bool changed = c.expected != CRect(1200, 900, 1400, 1100);
    EXPECT_EQ(Doc()->IsModified() != 0, changed);
    // Changing both sides or both edges must be a single step, so that the one Undo below restores
    // the whole rectangle.
    ASSERT_EQ(Undos(), changed ? 1 : 0);
    if (changed) {
      view->UndoManager().Undo();
      EXPECT_EQ(picture->GetRect(), CRect(1200, 900, 1400, 1100));
    }
  }
}

TEST_F(NamedObjectCommands, ATableKeepsItsSizeAndPlaceButTellsThem) {
  // Starting at -1 tells a variable that was written from one that was left alone, even when the
  // answer is 0.
  int32_t width = -1, height = -1, left = -1, top = -1;
  Call(kGetSize, {Text("table"), IntVariable(&width), IntVariable(&height)});
  Call(kGetPos, {Text("table"), IntVariable(&left), IntVariable(&top)});
  // The table's rectangle is 100, 100, 700, 300, so the width is 700 - 100 = 600 and the height
  // 300 - 100 = 200.
  EXPECT_EQ((std::vector<int>{width, height, left, top}), (std::vector<int>{600, 200, 100, 100}));
  EXPECT_EQ(CallInt(kSetSize, {Text("table"), Int(300), Int(300)}), 0);
  EXPECT_EQ(CallInt(kSetPos, {Text("table"), Int(0), Int(0)}), 0);
  EXPECT_EQ(table->GetRect(), CRect(100, 100, 700, 300));
  EXPECT_EQ(Doc()->IsModified(), 0);
  // Only the variables given are written; a missing object reads 0.
  width = height = -1;
  Call(kGetSize, {Text("nobody"), kOmitted, IntVariable(&height)});
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, 0);
}

TEST_F(NamedObjectCommands, TheTextsAndSealsAnswerOnlyForTheirOwnClass) {
  struct SCase {
    const char* name;
    int command;
    std::string target;
    std::string expected;
  };
  // The relation goes one way: a square seal also answers the text box command, but a plain text
  // box does not answer the seal's. A wrong class gives the same empty text as a missing name.
  const SCase cases[] = {
      {"a text box", kGetTextBoxText, "box", "old text"},
      {"a square seal is a text box", kGetTextBoxText, "square", "seal text"},
      {"a seal's text", kGetRectSealText, "square", "seal text"},
      {"a text box is no seal", kGetRectSealText, "box", ""},
      {"a round seal has no text box", kGetTextBoxText, "round", ""},
      {"a missing name", kGetTextBoxText, "nobody", ""},
      {"the round seal's password", kGetSealPassword, "round", "usage"},
      {"the square seal's", kGetRectSealPassword, "square", "edit"},
      {"a round seal is not square", kGetRectSealPassword, "round", ""},
      {"nor the other way", kGetSealPassword, "square", ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CallText(c.command, {Text(c.target)}), c.expected);
  }
  EXPECT_EQ(CallInt(kGetRectSealId, {Text("square")}), square->GetAntiForgeryNumber());
  // Since 0 is also the answer for an object of the wrong class, the comparison above proves
  // something only if the real number is not 0.
  EXPECT_NE(square->GetAntiForgeryNumber(), 0);
  EXPECT_EQ(CallInt(kGetSealId, {Text("square")}), 0);
  EXPECT_EQ(CallInt(kGetRectSealId, {Text("round")}), 0);
  EXPECT_EQ(CallInt(kGetSealId, {Text("round")}), round->GetAntiForgeryNumber());
}

TEST_F(NamedObjectCommands, SettingATextReachesOnlyAnObjectOfThatClass) {
  struct SCase {
    const char* name;
    int command;
    std::string target;
    std::string text;
    bool result;
    // Both texts are checked after each case, so a text that lands in the wrong object is noticed
    // even when the result is right.
    std::string boxAfter, sealAfter;
  };
  // An empty text is accepted with the result 1 but changes nothing, so the result alone does not
  // tell whether the text was replaced.
  const SCase cases[] = {
      {"a text box", kSetTextBoxText, "box", "new", true, "new", "seal text"},
      {"an empty text keeps it", kSetTextBoxText, "box", "", true, "old text", "seal text"},
      {"a square seal through the text box command", kSetTextBoxText, "square", "stamp", true, "old text", "stamp"},
      {"a missing name", kSetTextBoxText, "nobody", "x", false, "old text", "seal text"},
      {"a round seal", kSetTextBoxText, "round", "x", false, "old text", "seal text"},
      {"a square seal", kSetRectSealText, "square", "stamp", true, "old text", "stamp"},
      {"a text box is no seal", kSetRectSealText, "box", "x", false, "old text", "seal text"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    box->SetText(view, "old text");
    square->SetText(view, "seal text");
    EXPECT_EQ(CallInt(c.command, {Text(c.target), Text(c.text)}), c.result ? 1 : 0);
    EXPECT_EQ(box->GetText(), c.boxAfter);
    EXPECT_EQ(square->GetText(), c.sealAfter);
  }
}

TEST_F(NamedObjectCommands, RenamingAndThePageOfAName) {
  EXPECT_EQ(CallInt(kRename, {Text("box"), Text("")}), 0);
  EXPECT_EQ(CallInt(kRename, {Text("nobody"), Text("x")}), 0);
  EXPECT_EQ(CallInt(kRename, {Text("box"), Text("findings")}), 1);
  EXPECT_EQ(box->GetFieldName(), "findings");
  CTablePage* second = view->AppendPage();
  ASSERT_NE(second, nullptr);
  auto later = std::make_unique<CTextFrame>(Doc(), CRect(100, 100, 300, 300));
  // The name has to be set before the frame is handed to the page, because the moved-from pointer
  // is null afterwards.
  later->SetFieldName("later");
  second->AppendObject(std::move(later));
  // Pages are counted from 1, which leaves 0 free for a name that is not found. The old name "box"
  // gives 0 as well once it has been replaced.
  EXPECT_EQ(CallInt(kGetBelongPage, {Text("findings")}), 1);
  EXPECT_EQ(CallInt(kGetBelongPage, {Text("later")}), 2);
  EXPECT_EQ(CallInt(kGetBelongPage, {Text("box")}), 0);
}

TEST_F(NamedObjectCommands, QuickInputItemsAreAddedCountedAndRemoved) {
  EXPECT_EQ(CallInt(kAddMenuItem, {Text("box"), Text("")}), 0);
  EXPECT_EQ(CallInt(kAddMenuItem, {Text("nobody"), Text("a")}), 0);
  // A round seal exists under this name but takes no items, so it is refused like a missing one.
  EXPECT_EQ(CallInt(kAddMenuItem, {Text("round"), Text("a")}), 0);
  EXPECT_EQ(CallInt(kAddMenuItem, {Text("box"), Text("a")}), 1);
  // Bars enclose the list as well as separate the items, so a second item adds just "b|" to "|a|".
  EXPECT_EQ(box->GetDropString(), "|a|");
  EXPECT_EQ(CallInt(kAddMenuItem, {Text("box"), Text("b")}), 1);
  EXPECT_EQ(box->GetDropString(), "|a|b|");
  EXPECT_EQ(CallInt(kGetMenuItemCount, {Text("box")}), 2);
  // Items are counted from 1. With two items 0, 3 and -1 all lie outside, and the list must stay
  // as it was.
  for (int index : {0, 3, -1}) EXPECT_EQ(CallInt(kDelMenuItem, {Text("box"), Int(index)}), 0) << index;
  EXPECT_EQ(box->GetDropString(), "|a|b|");
  EXPECT_EQ(CallInt(kDelMenuItem, {Text("box"), Int(1)}), 1);
  EXPECT_EQ(box->GetDropString(), "|b|");

  // System items are neither counted nor kept.
  box->SetDropString("|sysDate|ordinary|");
  EXPECT_EQ(CallInt(kGetMenuItemCount, {Text("box")}), 1);
  // Index 1 means "ordinary", since the system item in front of it is not counted. Nothing is left
  // to store after that, and the list becomes an empty text rather than a lone bar.
  EXPECT_EQ(CallInt(kDelMenuItem, {Text("box"), Int(1)}), 1);
  EXPECT_EQ(box->GetDropString(), "");
  EXPECT_EQ(CallInt(kGetMenuItemCount, {Text("nobody")}), 0);
}

// A named cell on any page comes first; one without items gives way, when
// counting, to a text box of the same name the sheet finds before it.
TEST_F(NamedObjectCommands, ANamedCellComesBeforeATextBoxOfItsName) {
  auto box2 = std::make_unique<CTextFrame>(Doc(), CRect(100, 1200, 500, 1400));
  box2->SetFieldName("finding");
  box2->SetDropString("|x|y|z|");
  Put(std::move(box2));
  CTablePage* second = view->AppendPage();
  ASSERT_NE(second, nullptr);
  auto later = std::make_unique<CTableFrame>(Doc(), CRect(100, 100, 700, 300), 1, 2);
  // The cell is fetched while the frame is still at hand. Moving the unique_ptr hands over
  // ownership without relocating the frame, so the pointer can be used after the append.
  CTableCell* cell = later->GetCell(0, 1);
  ASSERT_NE(cell, nullptr);
  cell->SetFieldName("finding");
  second->AppendObject(std::move(later));
  // The cell has no items yet, so the three of the text box are counted.
  EXPECT_EQ(CallInt(kGetMenuItemCount, {Text("finding")}), 3);
  // Adding does not give way as counting does: the item goes to the cell although its list is
  // empty. From then on the cell's count of 1 hides the text box's 3.
  EXPECT_EQ(CallInt(kAddMenuItem, {Text("finding"), Text("first")}), 1);
  EXPECT_EQ(cell->GetDropString(), "|first|");
  EXPECT_EQ(CallInt(kGetMenuItemCount, {Text("finding")}), 1);
  EXPECT_EQ(CallInt(kDelMenuItem, {Text("finding"), Int(1)}), 1);
  EXPECT_EQ(cell->GetDropString(), "");
  // With its last item removed the cell gives way again. The count of 3 also shows that the text
  // box lost nothing in between.
  EXPECT_EQ(CallInt(kGetMenuItemCount, {Text("finding")}), 3);
}

}  // namespace
