/*
 * Drives the selection tool with simulated mouse messages on a test view, then checks rectangles,
 * selection, undo count, stored bytes and what stays painted in the window. Two coordinate systems
 * are in play: the points handed to the tool are page units, while the window's cursor is set in
 * pixels, so a test can place them independently. The tool is a registered instance shared by the
 * tests, so the fixture resets it around each one. A gesture runs press, moves, release, with the
 * window's key state and cursor set beforehand.
 */
#include "graphics/SelectTool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/Seal.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "tests/graphics/SealTestServices.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/GbText.h"
#include "text/TextFrame.h"

namespace {

// These are the Win32 MK_LBUTTON, MK_SHIFT and MK_CONTROL bits that a mouse message carries in its
// flags.
constexpr UINT kLeft = 0x0001;
constexpr UINT kShift = 0x0004;
constexpr UINT kCtrl = 0x0008;

bool IsWhite(const CDib& dib) {
  // The mask drops the top byte, so just the three colour channels are compared. An image without
  // pixels counts as white.
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if ((dib.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
  return true;
}

class SelectToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool = dynamic_cast<CSelectTool*>(CDrawTool::FindTool(CDrawTool::kSelectTool));
    ASSERT_NE(tool, nullptr);
    tool->ResetState();
    view.SetCurrentTool(tool);
  }
  void TearDown() override {
    // The tool outlives the fixture, so a gesture that a failed test left half done must not leak
    // into the next test. The static frame flag needs its own reset for the same reason.
    tool->ResetState();
    CSelectTool::s_bFrameRightClick = 0;
  }
  CTablePage* Page(int index) { return view.Form()->GetPage(index); }
  // Press, moves through the points, release at the last one.
  // The cursor stays inside the window, so nothing auto-scrolls.
  void Drag(CPoint from, std::initializer_list<CPoint> path, UINT flags = 0) {
    view.window.SetCursorPos(view.window.ClientToScreen(CPoint(10, 10)));
    view.window.SetKeyDown(VK_LBUTTON, true);
    tool->OnLButtonDown(&view, flags | kLeft, from);
    // With an empty path no move is sent and the release falls on the press point, which turns the
    // call into a plain click.
    CPoint last = from;
    for (CPoint p : path) {
      tool->OnMouseMove(&view, flags | kLeft, p);
      last = p;
    }
    // The key goes up before the release message, and that message carries no left-button bit, as
    // with a real mouse.
    view.window.SetKeyDown(VK_LBUTTON, false);
    tool->OnLButtonUp(&view, flags, last);
  }

  CUndoTestView view;
  CSelectTool* tool = nullptr;
};

TEST_F(SelectToolTest, IsTheRegisteredToolOfKindZeroAndNoToolHasKindFive) {
  // Kind 0 must give the very object that the fixture found through kSelectTool; a kind without a
  // tool gives null.
  EXPECT_EQ(CDrawTool::FindTool(0), tool);
  EXPECT_EQ(CDrawTool::FindTool(5), nullptr);
  EXPECT_EQ(CDrawTool::FindTool(24), nullptr);
}

TEST_F(SelectToolTest, AClickSelectsWithoutARecordAndADragMovesWithOne) {
  CBasicObj* obj = view.Put(0, CRect(100, 100, 300, 200));
  const auto before = view.Bytes();
  Drag(CPoint(150, 150), {});
  EXPECT_TRUE(view.IsObjectSelected(obj));
  EXPECT_EQ(view.Undo().GetUndoCount(), 0);
  EXPECT_EQ(view.Bytes(), before);

  Drag(CPoint(150, 150), {CPoint(170, 160), CPoint(200, 180)});
  // The offset is the last point minus the press point, (200, 180) - (150, 150) = (50, 30). The
  // middle point adds nothing, so 100 becomes 150 on the left and 130 at the top.
  EXPECT_EQ(obj->GetRect(), CRect(150, 130, 350, 230));
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  view.ExpectUndoRedoTwice(before, view.Bytes());
}

TEST_F(SelectToolTest, ShiftAddsAndTakesOutOfTheSelection) {
  CBasicObj* a = view.Put(0, CRect(100, 100, 200, 200));
  CBasicObj* b = view.Put(0, CRect(400, 100, 500, 200));
  Drag(CPoint(150, 150), {});
  Drag(CPoint(450, 150), {}, kShift);
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{a, b}));
  Drag(CPoint(150, 150), {}, kShift);
  // The same shift-click that added b takes a out, because a is already selected; b keeps its
  // place.
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{b}));
}

TEST_F(SelectToolTest, ACtrlDragMovesTheCopiesAndOneUndoRemovesThem) {
  CBasicObj* original = view.Put(0, CRect(100, 100, 300, 200));
  const auto before = view.Bytes();
  Drag(CPoint(150, 150), {CPoint(200, 250)}, kCtrl);
  ASSERT_EQ(Page(0)->Objects().size(), 2u);
  // The original stays put and the copy takes the whole offset: (200, 250) - (150, 150) = (50,
  // 100), so its corner lands on (150, 200).
  EXPECT_EQ(original->GetRect(), CRect(100, 100, 300, 200));
  CBasicObj* copy = view.GetFirstSelected();
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->GetRect(), CRect(150, 200, 350, 300));
  // Copying and moving share one record, so a single undo has to remove the copy and restore the
  // earlier bytes.
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  const auto after = view.Bytes();
  view.Undo().Undo();
  EXPECT_EQ(Page(0)->Objects().size(), 1u);
  EXPECT_EQ(view.Bytes(), before);
  view.Undo().Redo();
  EXPECT_EQ(view.Bytes(), after);
}

TEST_F(SelectToolTest, ACtrlDragLeavesASealThatRefusesItsCopyWhereItWas) {
  // No password answers are queued here, so a prompt through the seal services would fail the
  // test. The refusal is queued on the document UI instead.
  CTestSealServices sealServices;
  CFakeDocumentUi ui;
  CBasicObj* rect = view.Put(0, CRect(100, 100, 300, 200));
  auto owned = std::make_unique<CSeal>(nullptr, CRect(400, 100, 790, 490));
  owned->BuildFromText(&view, Gb("公司"));
  owned->SetPassword("Use");
  CSeal* seal = owned.get();
  Page(0)->AddObject(&view, std::move(owned), true);
  const auto before = view.Bytes();

  struct SCase {
    const char* what;
    std::vector<CBasicObj*> selected;
    size_t objectsAfter;
    int records;
  };
  // The rectangle is copied even though the seal beside it is refused: two objects become three,
  // with one record. With the seal alone nothing is made, so no record may appear either. The
  // order matters, as the first case has to be undone before the second counts objects.
  for (const SCase& c : {SCase{"with a rectangle", {rect, seal}, 3u, 1}, SCase{"alone", {seal}, 2u, 0}}) {
    SCOPED_TRACE(c.what);
    view.Select(nullptr, false);
    for (CBasicObj* obj : c.selected) view.Select(obj, true);
    ui.promptAnswers = {false};
    // The press must hit a selected object: a point inside the rectangle, or the seal's centre,
    // (400 + 790) / 2 = 595 and (100 + 490) / 2 = 295.
    const CPoint press = c.selected.front() == rect ? CPoint(150, 150) : CPoint(595, 295);
    Drag(press, {CPoint(press.x + 50, press.y + 100)}, kCtrl);
    EXPECT_EQ(seal->GetRect(), CRect(400, 100, 790, 490)) << "the seal does not move";
    // The seal may stay selected when it was the sole object; the size test exempts that case.
    EXPECT_FALSE(view.IsObjectSelected(seal) && c.selected.size() > 1) << "the copies alone are selected";
    EXPECT_EQ(Page(0)->Objects().size(), c.objectsAfter);
    EXPECT_EQ(view.Undo().GetUndoCount(), c.records);
    if (c.records == 0) continue;
    EXPECT_EQ(rect->GetRect(), CRect(100, 100, 300, 200));
    view.ExpectUndoRedoTwice(before, view.Bytes());
    view.Undo().Undo();
    ASSERT_EQ(Page(0)->Objects().size(), 2u) << "one undo takes only the copy away";
    EXPECT_TRUE(Page(0)->HoldsObject(seal));
    // Dropping the undone record gives the next case an empty history, which its expected count of
    // 0 relies on.
    view.Undo().ClearRedo();
  }
}

TEST_F(SelectToolTest, AReleaseOverAnotherPageMovesTheSelectionThere) {
  view.AppendPage();
  ASSERT_EQ(view.Form()->GetPageCount(), 2);
  // Page 0 ends at client x 194; page 1 starts at 200.
  view.SetPageOrigin(Page(0), CPoint(-600, 0));
  // At 96 pixels per 254 units, page x 1700 is client 1700 * 96 / 254 - 600, about 42.
  view.SetPageOrigin(Page(1), CPoint(200, 0));
  CBasicObj* obj = view.Put(0, CRect(1700, 100, 1800, 200));  // client x about 42..80
  const auto before = view.Bytes();
  // The steps are written out because Drag pins the cursor at client (10, 10), and here the cursor
  // has to be over the other page at the release.
  view.window.SetKeyDown(VK_LBUTTON, true);
  tool->OnLButtonDown(&view, kLeft, CPoint(1750, 150));
  tool->OnMouseMove(&view, kLeft, CPoint(1760, 150));
  // The cursor over page 1 at client (250, 57): page point (132, 151).
  view.window.SetCursorPos(view.window.ClientToScreen(CPoint(250, 57)));
  view.window.SetKeyDown(VK_LBUTTON, false);
  // The message point is still a point of page 0; the target page has to come from the cursor.
  tool->OnLButtonUp(&view, 0, CPoint(1760, 150));
  EXPECT_EQ(view.GetCurrentPage(), Page(1));
  EXPECT_TRUE(Page(1)->HoldsObject(obj));
  EXPECT_FALSE(Page(0)->HoldsObject(obj));
  const CPoint landed = view.ClientToPagePoint(CPoint(250, 57), Page(1));
  // The object keeps its distance from the pointer. It was grabbed 50 units right of and below its
  // corner, so landing at (132, 151) puts the corner at (82, 101).
  EXPECT_EQ(obj->GetRect().TopLeft(), CPoint(1700 + landed.x - 1750, 100 + landed.y - 150));
  EXPECT_TRUE(view.IsObjectSelected(obj));
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  const auto after = view.Bytes();
  view.Undo().Undo();
  EXPECT_TRUE(Page(0)->HoldsObject(obj));
  EXPECT_EQ(view.Bytes(), before);
  view.Undo().Redo();
  EXPECT_TRUE(Page(1)->HoldsObject(obj));
  EXPECT_EQ(view.Bytes(), after);
}

TEST_F(SelectToolTest, ARubberBandInObjectModeSelectsWhatItMeetsAndEndsObjectMode) {
  CBasicObj* a = view.Put(0, CRect(100, 100, 200, 200));
  CBasicObj* b = view.Put(0, CRect(250, 250, 400, 400));
  view.Put(0, CRect(800, 800, 900, 900));
  view.SetObjectMode(true);
  Drag(CPoint(50, 50), {CPoint(150, 150), CPoint(300, 300)});
  EXPECT_FALSE(view.IsObjectMode());
  // The band spans (50, 50) to (300, 300). It encloses a but covers just a corner of b, so
  // touching is enough; the third object lies outside.
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{a, b}));
  EXPECT_TRUE(IsWhite(view.window.Image())) << "the band is erased";
  EXPECT_EQ(view.Undo().GetUndoCount(), 0);
}

TEST_F(SelectToolTest, APressBesideEveryObjectWithoutObjectModeClearsTheSelection) {
  view.Put(0, CRect(100, 100, 200, 200));
  Drag(CPoint(150, 150), {});
  Drag(CPoint(600, 600), {CPoint(700, 700)});
  // The first click leaves a selection, so that the press on empty paper has something to clear.
  EXPECT_TRUE(view.Selection().empty());
  EXPECT_TRUE(IsWhite(view.window.Image()));
}

TEST_F(SelectToolTest, AResizeByAHandleIsOneRecordThatUndoes) {
  CBasicObj* obj = view.Put(0, CRect(100, 100, 300, 200));
  Drag(CPoint(150, 150), {});
  // The bytes are taken after the selecting click, so the record under test holds the resize
  // alone.
  const auto before = view.Bytes();
  Drag(CPoint(300, 200), {CPoint(350, 260), CPoint(400, 300)});
  // The press on the bottom-right corner takes a handle: that corner follows to the last point
  // while the top-left one stays.
  EXPECT_EQ(obj->GetRect(), CRect(100, 100, 400, 300));
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  EXPECT_TRUE(IsWhite(view.window.Image())) << "the size feedback is erased";
  view.ExpectUndoRedoTwice(before, view.Bytes());
}

TEST_F(SelectToolTest, ProtectionSelectsButNeitherMovesNorResizes) {
  CBasicObj* obj = view.Put(0, CRect(100, 100, 300, 200));
  view.document.m_nProtectMode = kProtectFormFill;
  Drag(CPoint(150, 150), {CPoint(250, 250)});
  EXPECT_TRUE(view.IsObjectSelected(obj));
  // One unit inside the bottom-right corner, so the press still lies on the object.
  Drag(CPoint(299, 199), {CPoint(400, 300)});
  EXPECT_TRUE(view.IsObjectSelected(obj));
  EXPECT_EQ(obj->GetRect(), CRect(100, 100, 300, 200));
  EXPECT_EQ(view.Undo().GetUndoCount(), 0);
}

TEST_F(SelectToolTest, LeavingTheWindowHidesTheFeedbackAndComingBackShowsItWithoutAnErase) {
  view.Put(0, CRect(100, 100, 300, 200));
  Drag(CPoint(150, 150), {});
  view.window.SetKeyDown(VK_LBUTTON, true);
  view.window.SetCursorPos(view.window.ClientToScreen(CPoint(40, 40)));
  tool->OnLButtonDown(&view, kLeft, CPoint(150, 150));
  tool->OnMouseMove(&view, kLeft, CPoint(160, 160));
  EXPECT_FALSE(IsWhite(view.window.Image()));
  EXPECT_TRUE(view.window.Timers().empty());

  // Moving the cursor, not the message point, is what starts the scrolling; (170, 170) is still on
  // the object.
  view.window.SetCursorPos(view.window.ClientToScreen(CPoint(40, 400)));
  tool->OnMouseMove(&view, kLeft, CPoint(170, 170));
  EXPECT_EQ(view.window.Timers().count(CDrawTool::kAutoScrollTimer), 1u);
  EXPECT_EQ(view.window.Timers().at(CDrawTool::kAutoScrollTimer), CDrawTool::kAutoScrollMs);
  EXPECT_EQ(tool->m_bTimerOn, 1);
  EXPECT_TRUE(IsWhite(view.window.Image())) << "taken off while scrolling";
  EXPECT_EQ(tool->AutoScroll(&view), 0) << "started once";
  tool->OnMouseMove(&view, kLeft, CPoint(180, 180));
  EXPECT_TRUE(IsWhite(view.window.Image()));

  view.window.SetCursorPos(view.window.ClientToScreen(CPoint(40, 40)));
  // Coming back stops the timer and draws the outline anew. Nothing is on the screen at that
  // moment, so an erase first would paint a stray outline at an old offset.
  tool->OnMouseMove(&view, kLeft, CPoint(190, 190));
  EXPECT_TRUE(view.window.Timers().empty());
  EXPECT_EQ(tool->m_bTimerOn, 0);
  const CDib shown = view.window.Image();
  // Exactly one outline is on the screen: drawing it once more clears it.
  view.GetFirstSelected()->DrawMoveFeedback(190 - 150, 190 - 150, &view);
  EXPECT_TRUE(IsWhite(view.window.Image()));
  EXPECT_FALSE(IsWhite(shown));
  // Drawing toggles the outline, so the check above has removed it. It is put back here because
  // the release erases once, and without this line that erase would leave an outline behind.
  view.GetFirstSelected()->DrawMoveFeedback(190 - 150, 190 - 150, &view);
  view.window.SetKeyDown(VK_LBUTTON, false);
  tool->OnLButtonUp(&view, 0, CPoint(190, 190));
  EXPECT_TRUE(IsWhite(view.window.Image()));
}

TEST_F(SelectToolTest, ARightPressOnTheBorderOfTheSelectedBoxSetsTheFrameFlag) {
  auto box = std::make_unique<CTextFrame>(&view.document, CRect(100, 100, 400, 300));
  CTextFrame* frame = box.get();
  Page(0)->AddObject(&view, std::move(box), true);
  view.Select(frame, false);
  // Four units above the top edge still counts as the border; the frame's centre, pressed next,
  // does not.
  tool->OnRButtonDown(&view, 0, CPoint(180, 96));
  EXPECT_EQ(CSelectTool::s_bFrameRightClick, 1);
  tool->OnRButtonDown(&view, 0, CPoint(250, 200));
  EXPECT_EQ(CSelectTool::s_bFrameRightClick, 0);
  // The flag is set by hand to prove that a press on empty paper clears it, which also drops the
  // selection.
  CSelectTool::s_bFrameRightClick = 1;
  tool->OnRButtonDown(&view, 0, CPoint(1500, 1500));
  EXPECT_EQ(CSelectTool::s_bFrameRightClick, 0);
  EXPECT_TRUE(view.Selection().empty());
}

}  // namespace
