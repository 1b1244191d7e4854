// The object interface on the selection as a host drives it: what is
// selected, what the arranging commands could do, locks and the selection
// by name, the alias switch across units, and the insertion of each object
// kind through the view's own command for it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/TableChart.h"
#include "graphics/ArrowLine.h"
#include "graphics/Button.h"
#include "graphics/FrameImage.h"
#include "graphics/GroupObj.h"
#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "model/DrawTool.h"
#include "table/TableFrame.h"
#include "tests/hostlib/ObjectCommandsFixture.h"
#include "tests/support/GbText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextFrame.h"
#include "view/ViewCommandIds.h"

namespace {

// The values are the indices handed to CallOnInterface, so they must agree with the order of the
// command table; the gaps are commands these tests do not call.
enum Command {
  kInsertObject = 24,
  kGetCurType = 72,
  kGetCurName = 73,
  kShowAlias = 78,
  kIsShowAlias = 79,
  kCanBelowText = 80,
  kCanLayoutLeft = 83,
  kCanHorCenter = 85,
  kCanMoveToTopLayer = 87,
  kCanMoveToBottomLayer = 88,
  kCanMoveToPrevLayer = 89,
  kCanMoveToNextLayer = 90,
  kCanSameSize = 93,
  kCanHorSameItv = 94,
  kLayoutLeft = 99,
  kMoveToTopLayer = 103,
  kCanGroup = 113,
  kCanCancelGroup = 114,
  kCanLockSelObj = 115,
  kGroup = 116,
  kLockObj = 118,
  kLockCurObj = 119,
  kSelectObj = 122,
  kClearSel = 125,
  kAbsLockSelObj = 126,
  kIsLocked = 279,
};

// The runner matches a message box by these ids: the absolute lock shows the first, and inserting
// kinds 25 and 26 shows the other two.
constexpr int IDS_ABSOLUTE_LOCK = 41602;
constexpr int IDS_SELECT_CELLS = 41478;
constexpr int IDS_OBJECT_FAILED = 102;

class ObjectSelectionCommands : public ObjectCommandsTest {
 protected:
  // Above the named objects a chart, a picture, a line and a group on top.
  void SetUp() override {
    ObjectCommandsTest::SetUp();
    // The order of the calls is the order of the layers. From the bottom up they are table, box,
    // square, round, chart, picture, line, group, and the layer cases rely on the table being
    // lowest and the group highest. The line and the group are placed without a name.
    PutNamedObjects();
    CVexelData* doc = Doc();
    chart = Put(std::make_unique<CTableChart>(doc, CRect(100, 900, 1100, 1450), nullptr), "chart");
    picture = Put(std::make_unique<CFrameImage>(CRect(1200, 900, 1400, 1100)), "picture");
    line = Put(std::make_unique<CArrowLine>(doc, CRect(100, 1500, 900, 1600)));
    group = Put(std::make_unique<CGroupObj>(doc, CRect(1200, 1500, 1400, 1700)));
  }
  // Empties the selection first, then adds the objects in the order given. That order matters: the
  // first in the list is what the type query answers for, so {round, box} gives 4 and not 1. An
  // empty list leaves nothing selected.
  void SelectOnly(const std::vector<CBasicObj*>& objects) {
    view->Select(nullptr, false);
    for (CBasicObj* obj : objects) view->Select(obj, true);
  }

  CTableChart* chart = nullptr;
  CFrameImage* picture = nullptr;
  CArrowLine* line = nullptr;
  CGroupObj* group = nullptr;
};

TEST_F(ObjectSelectionCommands, TheQueriesReadTheSelectionAndThePage) {
  struct SCase {
    const char* name;
    std::vector<CBasicObj*> selection;
    int command;
    int expected;
  };
  // The type query answers 1 for a text frame, 2 for a table, 3 for a picture, 4 for a round seal
  // and 0 for the rest. Layer queries look at the position on the page as well: the chart has
  // objects both above and below it, yet it may go to the bottom and not one layer down.
  const SCase cases[] = {
      {"a square seal is a text frame first", {square}, kGetCurType, 1},
      {"a text box", {box}, kGetCurType, 1},
      {"a table", {table}, kGetCurType, 2},
      {"a picture", {picture}, kGetCurType, 3},
      {"a round seal", {round}, kGetCurType, 4},
      {"a chart is none of them", {chart}, kGetCurType, 0},
      {"nor is a line", {line}, kGetCurType, 0},
      {"the first selected decides", {round, box}, kGetCurType, 4},
      {"nothing selected", {}, kGetCurType, 0},
      {"centring one object", {box}, kCanHorCenter, 1},
      {"aligning one object", {box}, kCanLayoutLeft, 0},
      {"aligning two", {box, square}, kCanLayoutLeft, 1},
      {"sizes alike of two", {box, square}, kCanSameSize, 1},
      {"spacing two", {box, square}, kCanHorSameItv, 0},
      {"spacing three", {box, square, round}, kCanHorSameItv, 1},
      {"grouping one", {box}, kCanGroup, 0},
      {"grouping two", {box, line}, kCanGroup, 1},
      {"a chart not at the bottom stays above the next", {chart}, kCanMoveToNextLayer, 0},
      {"but may go to the bottom", {chart}, kCanMoveToBottomLayer, 1},
      {"the top object cannot rise", {group}, kCanMoveToTopLayer, 0},
      {"nor a layer", {group}, kCanMoveToPrevLayer, 0},
      {"an object below it can", {line}, kCanMoveToPrevLayer, 1},
      {"the bottom object cannot sink", {table}, kCanMoveToBottomLayer, 0},
      {"nor a layer", {table}, kCanMoveToNextLayer, 0},
      {"an object above it can", {box}, kCanMoveToNextLayer, 1},
      {"layers move one object only", {box, square}, kCanMoveToTopLayer, 0},
      {"a group comes apart", {group}, kCanCancelGroup, 1},
      {"a box is no group", {box}, kCanCancelGroup, 0},
      {"two groups are two", {group, group}, kCanCancelGroup, 1},
      {"nothing to lock", {}, kCanLockSelObj, 0},
      {"one to lock", {line}, kCanLockSelObj, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectOnly(c.selection);
    // A query must not change the page, so the number of objects is compared before and after the
    // call.
    const auto before = page->Objects().size();
    EXPECT_EQ(CallInt(c.command), c.expected);
    EXPECT_EQ(page->Objects().size(), before);
  }
  SelectOnly({box});
  EXPECT_EQ(CallText(kGetCurName), "box");
  SelectOnly({});
  EXPECT_EQ(CallText(kGetCurName), "");
  // The cases with nothing selected count here too: an empty selection is answered with 0 or an
  // empty text and is not reported as an error.
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(ObjectSelectionCommands, OnlyProtectionRefusesTheTextLayer) {
  SelectOnly({box, square});
  // Only the first element spells out std::pair; the list takes its element type from it and the
  // other two braces convert to that type.
  for (const auto& [mode, expected] : {std::pair{kProtectNone, 1}, {kProtectReadOnly, 0}, {kProtectFormFill, 0}}) {
    Doc()->m_nProtectMode = mode;
    EXPECT_EQ(CallInt(kCanBelowText), expected) << mode;
    // Aligning the same two objects stays possible in the protected modes, which shows that the 0
    // above comes from the protection and not from the selection.
    EXPECT_EQ(CallInt(kCanLayoutLeft), 1) << mode;
  }
}

TEST_F(ObjectSelectionCommands, AnEmptyInterfaceIsReportedAndAnswersNothing) {
  SelectOnly({box});
  // Call passes objPtr on, so the commands now get a null interface, while unit stays set for
  // TearDown.
  objPtr = nullptr;
  EXPECT_EQ(CallInt(kGetCurType), 0);
  EXPECT_EQ(CallInt(kCanBelowText), 0);
  Call(kClearSel);
  // The clearing command did not reach the view: the box selected before is still there.
  EXPECT_EQ(view->Selection().size(), 1u);
  // One message for each of the three calls above, the one without a result included.
  EXPECT_EQ(host.errors, std::vector<std::string>(3, Gb("指定的接口为空!")));
}

TEST_F(ObjectSelectionCommands, TheActionsRunTheViewsCommands) {
  SelectOnly({line, box});
  Call(kLayoutLeft);
  EXPECT_EQ(box->GetRect().left, line->GetRect().left);
  SelectOnly({table});
  // The table starts as the lowest of the eight objects, so this takes it past the other seven.
  Call(kMoveToTopLayer);
  EXPECT_TRUE(page->IsTopObject(table));
  SelectOnly({box, square});
  Call(kGroup);
  // The two selected objects give way to one, the new group, and the box then has that group as
  // its parent.
  ASSERT_EQ(view->Selection().size(), 1u);
  EXPECT_NE(dynamic_cast<CGroupObj*>(view->GetFirstSelected()), nullptr);
  EXPECT_EQ(box->GetParent(), view->GetFirstSelected());
}

TEST_F(ObjectSelectionCommands, SelectingByNameAddsToTheSelectionAndClearingEmptiesIt) {
  Call(kSelectObj, {Text("box")});
  Call(kSelectObj, {Text("ROUND")});  // names compare without letter case
  Call(kSelectObj, {Text("nobody")});
  // The line and the group were given no name, so an empty text must not be taken as a match for
  // them.
  Call(kSelectObj, {Text("")});
  // The second name was added to the first rather than replacing it, and the two texts that match
  // nothing left the selection as it was.
  EXPECT_EQ(view->Selection(), (std::vector<CBasicObj*>{box, round}));
  Call(kClearSel);
  EXPECT_TRUE(view->Selection().empty());
}

TEST_F(ObjectSelectionCommands, LocksByNameNeverLiftAnAbsoluteLock) {
  SelectOnly({box});
  Call(kLockCurObj, {Logical(true)});
  EXPECT_EQ(CallInt(kIsLocked), 1);
  Call(kLockCurObj, {Logical(false)});
  EXPECT_EQ(CallInt(kIsLocked), 0);
  {
    // The runner lives just for this block, with its answer to the message set before the command
    // that shows it.
    ScriptedUiRunner ui;
    ui.ExpectMessage(IDS_ABSOLUTE_LOCK, IDOK);
    Call(kAbsLockSelObj);
  }
  EXPECT_EQ(box->GetLock(), CBasicObj::kStickyLock);
  EXPECT_EQ(CallInt(kIsLocked), 0);  // absolute is not the plain lock

  struct SCase {
    const char* name;
    int type;
    int expectedBox;     // absolutely locked before
    int expectedSquare;  // free before
  };
  // The type is read as a 16-bit value: 0x10001 has 1 in its low half and locks the square just as
  // 1 does. The box keeps its 2, the absolute lock, through the whole list.
  const SCase cases[] = {
      {"unlocking", 0, 2, 0}, {"clearing", -2, 2, 0}, {"locking", 1, 2, 1},
      {"a 16-bit value", 0x10001, 2, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The square is freed before each case so that its lock comes from this case's call. The box
    // is left alone, since its lock has to outlast them all.
    square->SetLock(CBasicObj::kClearLock);
    Call(kLockObj, {Text("box"), Int(c.type)});
    Call(kLockObj, {Text("square"), Int(c.type)});
    EXPECT_EQ(box->GetLock(), c.expectedBox);
    EXPECT_EQ(square->GetLock(), c.expectedSquare);
  }
  Call(kLockObj, {Text("nobody"), Int(1)});

  const std::string path = (std::filesystem::path(config.Path()) / "locked.kdc").string();
  ASSERT_TRUE(unit->SaveFile(path));
  ASSERT_TRUE(unit->OpenFile(path, "", false, false));
  CMessageLoop::Get().RunPending();
  // The absolute lock has to survive saving and opening as well, so unlocking by name is tried
  // once more on the opened document.
  Call(kLockObj, {Text("box"), Int(0)});
  // Looked up again by name, because the fixture's box pointer was taken before the file was
  // opened.
  const CBasicObj* reopened = unit->GetActiveWorkForm()->FindNamedObject("box");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetLock(), CBasicObj::kStickyLock);
}

TEST_F(ObjectSelectionCommands, InsertingAKindRunsItsViewCommand) {
  // The defaults mean that nothing happens, so a case names just what its kind does: {18} expects
  // no tool, no dialog and no message.
  struct SCase {
    int kind;
    int tool = -1;              // the drawing tool made current
    const char* dialog = "";    // the dialog it opens, closed
    int message = 0;            // the message it shows
    bool fileDialog = false;    // the picture file it asks for, cancelled
  };
  // Kinds run from 0 to 26. The last two cases, 27 and -1, lie outside and must leave the tool and
  // the page as they were.
  const SCase cases[] = {
      {0, CDrawTool::kButtonTool},
      {1, CDrawTool::kCircleTool},
      {2, -1, "VEXEL_IDD_SEAL_DLG"},
      {3, CDrawTool::kConeTool},
      {4, CDrawTool::kCurveTool},
      {5, CDrawTool::kConnectedLinesTool},
      {6, CDrawTool::kCrossTool},
      {7, CDrawTool::kCubeTool},
      {8, CDrawTool::kCylinderTool},
      {9, CDrawTool::kEllipseTool},
      {10, CDrawTool::kFourPointStarTool},
      {11, -1, "", 0, true},
      {12, CDrawTool::kLineTool},
      {13, CDrawTool::kFivePointStarTool},
      {14, CDrawTool::kPolygonTool},
      {15, CDrawTool::kRegularPolygonTool, "VEXEL_IDD_POLYGON_NUM_DLG"},
      {16, CDrawTool::kPyramidTool},
      {17, CDrawTool::kRectangleTool},
      {18},
      {19, -1, "VEXEL_IDD_INPUT_ROTATE_CHAR_DLG"},
      {20, CDrawTool::kRoundRectTool},
      {21, -1, "VEXEL_IDD_CUSTON_TABLE_DLG"},
      {22, CDrawTool::kTextCircleTool},
      {23, CDrawTool::kTextBoxTool},
      {24, -1, "VEXEL_IDD_WATERMARK_DLG"},
      {25, -1, "", IDS_SELECT_CELLS},
      {26, -1, "", IDS_OBJECT_FAILED},
      {27},
      {-1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.kind);
    SelectOnly({});
    // The current tool is static and outlives a case. Without the reset, a kind that picks no tool
    // would still show the tool of the case before.
    CDrawTool::s_nKind = 0;
    const size_t objects = page->Objects().size();
    {
      // What the command will open has to be announced before the call, as the dialogs are
      // answered while it runs.
      ScriptedUiRunner ui;
      if (*c.dialog != '\0') ui.ExpectDialog(c.dialog).Close();
      if (c.message != 0) ui.ExpectMessage(c.message, IDOK);
      if (c.fileDialog) ui.ExpectFileDialog("");
      SHostArg kind = Int(c.kind);
      // The argument keeps the integer's value; just its type word is replaced.
      kind.m_dtDataType = LibraryTypeWord(9);
      Call(kInsertObject, {kind});
    }
    EXPECT_EQ(CDrawTool::s_nKind, c.tool < 0 ? 0 : c.tool);
    // The seals go on the page at once, the round one before its dialog.
    const size_t added = c.kind == 2 || c.kind == 18 ? 1 : 0;
    // Fatal on a mismatch, since the checks below take the last object for the one just added.
    // Closing the dialog of kind 2 does not take its seal away again.
    ASSERT_EQ(page->Objects().size(), objects + added);
    if (c.kind == 2) {
      EXPECT_NE(dynamic_cast<CSeal*>(page->Objects().back().get()), nullptr);
    }
    if (c.kind == 18) {
      EXPECT_NE(dynamic_cast<CRectSeal*>(page->Objects().back().get()), nullptr);
    }
  }
}

// The switch is the process's: a second unit's buttons show their aliases
// the next time they paint, though only the calling unit repaints at once.
TEST_F(ObjectSelectionCommands, TheAliasSwitchReachesEveryUnitsButtons) {
  CUnitWnd* second = host.Create({}, 2);
  ASSERT_NE(second, nullptr);
  CMessageLoop::Get().RunPending();
  CTableView* other = second->GetActiveView();
  auto button = std::make_unique<TButton>(second->GetDocData(), CRect(100, 100, 900, 400));
  button->SetFieldName("patient");
  other->GetCurrentPage()->AppendObject(std::move(button));
  // Invalidates the second view itself, as the command does not, and copies the pixels out so that
  // a later paint cannot change a picture already taken.
  const auto paint = [&] {
    other->Invalidate();
    CMessageLoop::Get().RunPending();
    const CDib& image = other->GetImage();
    return std::vector<uint32_t>(image.Pixels(), image.Pixels() + size_t(image.Width()) * size_t(image.Height()));
  };
  const std::vector<uint32_t> plain = paint();
  EXPECT_EQ(CallInt(kIsShowAlias), 0);
  Call(kShowAlias, {Logical(true)});
  EXPECT_EQ(CallInt(kIsShowAlias), 1);
  EXPECT_NE(paint(), plain);
  Call(kShowAlias, {Logical(false)});
  // Back to the very same pixels, so the difference above came from the switch alone.
  EXPECT_EQ(paint(), plain);
  // TearDown destroys just the fixture's own unit, so the second one is closed here.
  second->DestroyWindow();
}

}  // namespace
