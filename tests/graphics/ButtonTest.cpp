// Command buttons: press and release of locked and unlocked buttons, the
// shapes as regions, the corner handle, the face and edge, the menu, copies
// and the records of every schema.
#include <gtest/gtest.h>

#include "graphics/Button.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/graphics/CommandTestView.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScopedUpperServices.h"

namespace {

// Stands in for the real runner and keeps the commands in the order they arrive. "BAD()" reports
// failure, so a test can see whether the commands after it still run. The checkOnly expectation
// makes sure a button runs its commands and doesn't merely check them.
class CRecordingRunner final : public IAutoCommandRunner {
 public:
  int RunAutoCommand(CViewServices*, const std::string& instruction, int checkOnly) override {
    run.push_back(instruction);
    EXPECT_EQ(checkOnly, 0);
    return instruction == "BAD()" ? 0 : 1;
  }
  std::vector<std::string> run;
};

// The button finds its runner through the upper services, not through a parameter. m_runner is
// declared before m_services because the services keep its address: it exists before they are
// installed and is destroyed after them.
class Button : public ::testing::Test {
 protected:
  Button() : m_services(Services(&m_runner)) {}
  static SUpperServices Services(IAutoCommandRunner* runner) {
    // Starts from a copy of the services in force and exchanges only the runner, so everything
    // else a button asks for keeps working.
    SUpperServices services = UpperServices();
    services.engines.autoCommands = runner;
    return services;
  }
  CRecordingRunner m_runner;
  CScopedUpperServices m_services;
  CCommandTestView m_view;
};

TEST_F(Button, ALockedButtonRaisesTheClickAtThePressAndRunsItsCommandsAtTheRelease) {
  TButton button(nullptr, CRect(100, 100, 500, 300));
  button.SetFieldName("go");
  // BAD() stands in the middle to show that a failing command doesn't stop the ones after it. The
  // final semicolon is dropped when the text is set, as the GetAutoCommand check below shows.
  button.SetAutoCommand(&m_view, "GOTOPAGE(2);BAD();BEEP();");
  button.SetLock(1);
  // The capture is taken by hand, so that finding it gone after the release proves the button gave
  // it up.
  m_view.SetCapture();
  button.OnLButtonDown(&m_view, 0, CPoint(300, 200));
  EXPECT_EQ(m_view.clicks, std::vector<std::string>{"go"});
  EXPECT_EQ(button.IsPressed(), 1);
  // The commands must wait for the release; at this point only the click has been raised.
  EXPECT_TRUE(m_runner.run.empty());
  button.OnLButtonUp(&m_view, 0, CPoint(300, 200));
  EXPECT_EQ(button.IsPressed(), 0);
  EXPECT_EQ(m_runner.run, (std::vector<std::string>{"GOTOPAGE(2)", "BAD()", "BEEP()"}));
  EXPECT_EQ(button.GetAutoCommand(), "GOTOPAGE(2);BAD();BEEP()");
  EXPECT_FALSE(m_view.HasCapture());
  EXPECT_EQ(m_view.clicks.size(), 1u);
}

TEST_F(Button, AnUnlockedButtonsClickEditsItsCaption) {
  TButton button(nullptr, CRect(100, 100, 500, 300));
  button.SetAutoCommand(&m_view, "BEEP()");
  button.Activate(&m_view);
  // Without this the caret check after the press would be worthless, since activating alone might
  // already have set a caret.
  ASSERT_TRUE(button.GetCaret().IsNone());
  button.OnLButtonDown(&m_view, 0, CPoint(300, 200));
  EXPECT_EQ(button.GetCaret(), (TextPos{0, 0, 0})) << "the text object took the press";
  button.OnLButtonUp(&m_view, 0, CPoint(300, 200));
  EXPECT_TRUE(m_view.clicks.empty());
  EXPECT_TRUE(m_runner.run.empty());
}

TEST_F(Button, APressOutsideTheShapeDoesNothing) {
  // 400 x 400 units is about 151 pixels square at 96 dpi.
  TButton diamond(nullptr, CRect(0, 0, 400, 400));
  diamond.SetShape(TButton::kShapeDiamond);
  diamond.SetAutoCommand(&m_view, "BEEP()");
  diamond.SetLock(1);
  // The diamond's edge lies where the distances from the centre (200, 200) in x and y add up to
  // 200. For (20, 20) they add up to 360, so the point is inside the rectangle but outside the
  // shape.
  diamond.OnLButtonDown(&m_view, 0, CPoint(20, 20));
  EXPECT_EQ(diamond.IsPressed(), 0);
  EXPECT_TRUE(m_view.clicks.empty());
  diamond.OnLButtonUp(&m_view, 0, CPoint(20, 20));
  EXPECT_TRUE(m_runner.run.empty()) << "a release after a refused press runs nothing";
  diamond.OnLButtonDown(&m_view, 0, CPoint(200, 200));
  EXPECT_EQ(diamond.IsPressed(), 1);
  EXPECT_EQ(m_view.clicks.size(), 1u);
  diamond.OnLButtonUp(&m_view, 0, CPoint(200, 200));
  EXPECT_EQ(m_runner.run, std::vector<std::string>{"BEEP()"});
}

TEST_F(Button, RegionsFollowTheShape) {
  struct Case {
    int shape;
    CPoint inside;
    CPoint outside;
  };
  // The button is 100 x 50 pixels.
  const Case cases[] = {
      {TButton::kShapeRectangle, {1, 1}, {100, 25}},  {TButton::kShapeEllipse, {50, 25}, {2, 2}},
      {TButton::kShapeDiamond, {50, 25}, {5, 5}},     {TButton::kShapeTriangleUp, {50, 45}, {5, 5}},
      {TButton::kShapeTriangleLeft, {90, 25}, {5, 5}}, {TButton::kShapeTriangleDown, {50, 5}, {5, 45}},
      {TButton::kShapeTriangleRight, {5, 25}, {95, 5}}, {TButton::kShapeRoundRect, {50, 25}, {0, 0}},
      {99, {1, 1}, {100, 25}},
  };
  for (const Case& c : cases) {
    // The rectangle is kept in document units and the region in pixels, so the size is converted
    // here to give exactly 100 by 50 pixels.
    TButton button(nullptr, CRect(0, 0, m_view.ScaleToDoc(100), m_view.ScaleToDoc(50)));
    button.SetShape(c.shape);
    const CRgn region = button.GetRegion(&m_view);
    EXPECT_LE(region.GetBox().right, 100) << c.shape;
    EXPECT_TRUE(region.PtInRegion(c.inside)) << c.shape;
    EXPECT_FALSE(region.PtInRegion(c.outside)) << c.shape;
  }
}

TEST_F(Button, TheCornerHandleOfARoundedButton) {
  struct Case {
    CPoint to;
    CSize corner;
  };
  // The corner size is twice the distance from the handle to the bottom right corner. From (350,
  // 150) that is 2 x 50 both ways. From (50, 20) it would be 700 by 360, which is cut to the
  // button's own 400 by 200. A point beyond the button would give a negative size and ends at 2.
  const Case cases[] = {{{350, 150}, {100, 100}}, {{50, 20}, {400, 200}}, {{900, 900}, {2, 2}}};
  for (const Case& c : cases) {
    TButton button(nullptr, CRect(0, 0, 400, 200));
    button.SetShape(TButton::kShapeRoundRect);
    bool visible = false;
    // The default corner of 50 by 50 puts the handle half of that inside the bottom right corner:
    // 400 - 25 and 200 - 25.
    EXPECT_EQ(button.GetHandlePoint(&m_view, TButton::kCornerHandle, visible), CPoint(375, 175));
    EXPECT_TRUE(visible);
    EXPECT_EQ(button.GetHandleCursor(TButton::kCornerHandle), CCursorId::System(IDC_SIZEALL));
    button.MoveHandleTo(TButton::kCornerHandle, c.to, &m_view);
    EXPECT_EQ(button.GetCornerSize(), c.corner) << c.to.x;
    EXPECT_EQ(button.GetRect(), CRect(0, 0, 400, 200));
  }
  TButton square(nullptr, CRect(0, 0, 400, 200));
  bool visible = true;
  square.GetHandlePoint(&m_view, TButton::kCornerHandle, visible);
  EXPECT_FALSE(visible) << "only rounded buttons have a corner handle";
  // The other handles resize as usual, and a lock holds the rectangle where it is.
  square.MoveHandleTo(TButton::kHandleBottomRight, CPoint(500, 300), &m_view);
  EXPECT_EQ(square.GetRect(), CRect(0, 0, 500, 300));
  square.SetLock(1);
  square.MoveHandleTo(TButton::kHandleBottomRight, CPoint(600, 600), &m_view);
  EXPECT_EQ(square.GetRect(), CRect(0, 0, 500, 300));
}

TEST_F(Button, FaceInsideTheShapeAndAnEdgeThatSinksWhenPressed) {
  TButton button(nullptr, CRect(0, 0, m_view.ScaleToDoc(60), m_view.ScaleToDoc(40)));
  button.SetShape(TButton::kShapeEllipse);
  CImageDC raised(80, 60);
  // Moving the origin by 10 pixels leaves a margin around the button, so that drawing to the left
  // of it would be seen at x = -1.
  raised.SetViewportOrg(10, 10);
  button.Draw(&m_view, &raised);
  // Pixels are read in logical coordinates, as the button drew them.
  EXPECT_EQ(raised.GetPixel(30, 20), TButton::kFaceColor);
  EXPECT_EQ(raised.GetPixel(1, 1), RGB(255, 255, 255)) << "outside the ellipse";
  EXPECT_EQ(raised.GetPixel(-1, 20), RGB(255, 255, 255)) << "nothing left of the button";
  // The highlight has the same white as the empty page. Only together with the face colour one row
  // further down does this show a line one pixel wide.
  EXPECT_EQ(raised.GetPixel(30, 0), RGB(255, 255, 255)) << "the highlight at the top";
  EXPECT_EQ(raised.GetPixel(30, 1), TButton::kFaceColor);
  EXPECT_EQ(raised.GetPixel(30, 39), RGB(64, 64, 64)) << "the dark edge at the bottom";

  TButton rect(nullptr, CRect(0, 0, m_view.ScaleToDoc(60), m_view.ScaleToDoc(40)));
  // The lock is needed for the press to count as a button press; an unlocked button would pass it
  // to the text editing. There is no release, so the button is still down when it is drawn, and
  // the light and dark edges change places.
  rect.SetLock(1);
  rect.OnLButtonDown(&m_view, 0, CPoint(10, 10));
  CImageDC pressed(60, 40);
  rect.Draw(&m_view, &pressed);
  EXPECT_EQ(pressed.GetPixel(30, 0), RGB(64, 64, 64));
  EXPECT_EQ(pressed.GetPixel(30, 39), RGB(255, 255, 255));
  EXPECT_EQ(pressed.GetPixel(30, 20), TButton::kFaceColor);

  CRecordingDC printer(600, true);
  // The flag must keep the whole button off the printer, face, edge and text alike, so not one
  // drawing call is allowed.
  rect.SetNoPrint(1);
  rect.Draw(&m_view, &printer);
  EXPECT_TRUE(printer.Calls().empty());
}

TEST_F(Button, MenuAndCopies) {
  TButton button(nullptr, CRect(0, 0, 400, 200));
  CMenuData menu;
  button.AddMenuItems(menu);
  // Stops the test on a wrong count, because the lines below index up to entry 5.
  ASSERT_EQ(menu.size(), 6u);
  EXPECT_EQ(menu[1].id, 33349u);
  EXPECT_EQ(menu[2].text, "\xC9\xE8\xD6\xC3\xD7\xD4\xB6\xAF\xD6\xB8\xC1\xEE(&M)...");  // 设置自动指令
  EXPECT_EQ(menu[3].id, 33060u);
  EXPECT_EQ(menu[5].id, 33158u);
  EXPECT_EQ(menu[5].text, "\xBF\xD8\xBC\xFE\xCA\xF4\xD0\xD4(&O)...");  // 控件属性

  // Every value set here differs from the default, so a field forgotten in copying would show up
  // as a difference.
  button.SetShape(TButton::kShapeTriangleLeft);
  button.SetCornerSize(CSize(30, 40));
  button.SetAutoCommand(nullptr, "PRINT()");
  button.SetLock(1);
  std::unique_ptr<CBasicObj> copy = button.Clone();
  auto* copied = DynamicDowncast<TButton>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetShape(), TButton::kShapeTriangleLeft);
  EXPECT_EQ(copied->GetCornerSize(), CSize(30, 40));
  EXPECT_EQ(copied->GetAutoCommand(), "PRINT()");
  EXPECT_EQ(copied->GetLock(), 1);
  EXPECT_TRUE(copied->IsButton());
}

TEST(ButtonRecord, ByteForByteAndBack) {
  TButton button(nullptr, CRect(0, 0, 400, 200));
  button.SetShape(TButton::kShapeRoundRect);
  button.SetCornerSize(CSize(100, 100));
  button.SetAutoCommand(nullptr, "GOTOPAGE(2);BEEP()");
  button.SetLock(1);
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/button-2002.hex");
  EXPECT_EQ(StoreObject(&button), fixture);
  auto read = LoadObject<TButton>(fixture);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetShape(), TButton::kShapeRoundRect);
  EXPECT_EQ(read->GetAutoCommand(), "GOTOPAGE(2);BEEP()");
  // Storing the object just read must give the same bytes again, which also covers the fields not
  // compared one by one. Cutting the record short at any point must then make loading fail.
  EXPECT_EQ(StoreObject(read.get()), fixture);
  ExpectEveryPrefixFails<TButton>(fixture);
}

TEST(ButtonRecord, OlderRecordsAndUnknownSchemas) {
  // Records of schema 2001 come out with a rectangle and corners of 50 by 50. The command text is
  // taken as stored: "PRINT();" keeps the final semicolon that setting it through SetAutoCommand
  // would drop.
  auto wrapped = LoadObject<TButton>(LoadHexFixture("objects/button-2001.hex"));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->IsNoFill(), 0) << "the face is filled";
  EXPECT_EQ(wrapped->GetAutoCommand(), "PRINT();");
  EXPECT_EQ(wrapped->GetWrapType(), 3);
  EXPECT_EQ(wrapped->GetWrapMargins(), CRect(10, 11, 12, 13));
  EXPECT_EQ(wrapped->GetShape(), TButton::kShapeRectangle);
  EXPECT_EQ(wrapped->GetCornerSize(), CSize(50, 50));
  ExpectEveryPrefixFails<TButton>(LoadHexFixture("objects/button-2001.hex"));

  auto oldest = LoadObject<TButton>(LoadHexFixture("objects/button-2000.hex"));
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->IsNoFill(), 1) << "kept as the text object stored it";
  EXPECT_EQ(oldest->GetAutoCommand(), "SAVE()");

  std::vector<uint8_t> other = LoadHexFixture("objects/button-2000.hex");
  // The schema number is stored low byte first, and 2000 is 0x07D0. Changing this one byte to 0xCF
  // gives 0x07CF, which is 1999.
  other[2] = 0xCF;  // schema 1999
  ExpectLoadFailure<TButton>(other, CArchiveException::badSchema);
}

}  // namespace

namespace {

TEST(ButtonProperties, TheSheetRecordsForUndoAndAppliesTheLastPage) {
  CObjectTestView view;
  CFakeDocumentUi ui;
  TButton button(nullptr, CRect(0, 0, 400, 200));
  // A queued answer holds whether the sheet was accepted, its last page, and then the values for
  // lock and no-print. The fake needs one answer for each sheet that is expected to open.
  ui.sheetAnswers.push_back({true, ObjectPropertyPage::kOther, 1, 1});
  button.ShowProperties(&view);
  ASSERT_EQ(ui.sheets.size(), 1u);
  EXPECT_EQ(ui.sheets[0].captionId, 41507);
  EXPECT_EQ(ui.sheets[0].pages, (std::vector<ObjectPropertyPage>{ObjectPropertyPage::kPosition,
                                                                  ObjectPropertyPage::kObjOutlook,
                                                                  ObjectPropertyPage::kOther}));
  // One accepted sheet makes one undo record for the button, however many values it changes.
  ASSERT_EQ(view.undo.records.size(), 1u);
  EXPECT_EQ(view.undo.records[0].objects, std::vector<CBasicObj*>{&button});
  EXPECT_EQ(button.GetLock(), 1);
  EXPECT_EQ(button.IsNoPrint(), 1);

  // The answer carries zeros for both flags, so applying it despite the cancel would unlock the
  // button. The undo count at the end shows that cancelling records nothing either.
  ui.sheetAnswers.push_back({false, ObjectPropertyPage::kOther, 0, 0});
  button.ShowProperties(&view);
  EXPECT_EQ(button.GetLock(), 1) << "cancelled";
  view.document.m_nProtectMode = kProtectFormFill;
  button.ShowProperties(&view);
  EXPECT_EQ(ui.sheets.size(), 2u) << "no sheet in a protected document";
  EXPECT_EQ(view.undo.records.size(), 1u);
}

}  // namespace
