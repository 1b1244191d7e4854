/*
 * Drives the property sheets of drawing objects as a user would and checks what reaches the
 * object, the undo list and the document. A sheet test builds an object and a CObjectTestView,
 * queues the dialog steps on a ScriptedUiRunner and then calls ShowProperties, which plays those
 * steps, so a script must be complete before that call. TheAppearancePageByKind opens no sheet and
 * calls ReadFrom, ApplyLook and WriteTo on the look page directly. Objects hold tenths of a
 * millimetre while the edits show millimetres, so 500 reads "50".
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/CellProSheet.h"
#include "dialogs/CirclePosPage.h"
#include "dialogs/LinePosPage.h"
#include "dialogs/ObjOutLookPage.h"
#include "dialogs/OtherAttriPage.h"
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/Image.h"
#include "graphics/PolyLine.h"
#include "graphics/Rectangle.h"
#include "model/ObjectSheets.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/dialogs/PickColourStep.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The page that the sheet opens on applies; the arrow line's marks apply
// whichever it was, and a mark the picker cannot show stays as stored.
constexpr int kLookPage = 1;
// Holds for the line, circle and rectangle sheets, whose look page is page 1. The open polyline
// has it at page 0, so its case passes its own page index to PageControl.
constexpr int LookControl(int id) { return CCellProSheet::PageControl(kLookPage, id); }

// Gives the picker's entry, which can differ from the stored mark: several marks share one entry.
int ArrowShown(const CDialog& d, int id) { return d.GetDlgControlAs<CArrowPicker>(LookControl(id))->GetArrow(); }

TEST(ShapeProperties, ALineSheetMovesThePointsAndKeepsItsMarks) {
  CObjectTestView view;
  // The corners are start and end points, so left may exceed right: this line runs from (500, 300)
  // to (100, 100) and must not be normalised.
  CArrowLine line(nullptr, CRect(500, 300, 100, 100));
  line.SetStartArrow(kMarkSquareLarge);
  line.SetEndArrow(kMarkSquareMedium);
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "直线属性");
        EXPECT_FALSE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CLinePosPage::kStartXEdit)), "50");
        // The look page's controls are read while the position page is open, so they must be
        // filled before their tab is clicked.
        EXPECT_EQ(ArrowShown(d, CObjOutLookPage::kStartArrowEdit), 4) << "mark 6 shows as 4";
        EXPECT_EQ(ArrowShown(d, CObjOutLookPage::kEndArrowEdit), 5) << "an unshown mark";
        EXPECT_FALSE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kLineWidthEdit)));
        EXPECT_FALSE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kFillColorEdit)));
        EXPECT_TRUE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kStartArrowEdit)));
      })
      .SetText(CLinePosPage::kEndXEdit, "12.5")
      .Click(IDOK);
  line.ShowProperties(&view);
  // 12.5 mm is stored as 125 in the end point's x, and the other three coordinates stay as they
  // were.
  EXPECT_EQ(line.GetRect(), CRect(500, 300, 125, 100));
  EXPECT_EQ(line.GetStartArrow(), kMarkSquareLarge) << "shown as 4, stored as 6 again";
  EXPECT_EQ(line.GetEndArrow(), kMarkSquareMedium) << "a plain OK keeps what the picker cannot show";

  // The second run starts from what the first one stored. This time the look page is open at OK
  // and the end mark goes through the real button and popup, where entry 1 is the long arrow.
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Click(CCellProSheet::TabButton(kLookPage))
      .Inspect([](CDialog& d) { PickArrowEntry(d, LookControl(CObjOutLookPage::kEndArrowEdit), 1); })
      .Click(IDOK);
  line.ShowProperties(&view);
  EXPECT_EQ(line.GetStartArrow(), kMarkSquareLarge);
  EXPECT_EQ(line.GetEndArrow(), kMarkArrowLong) << "a mark the user picks replaces it";
  // Each OK adds one undo record, so two runs leave two.
  ASSERT_EQ(view.undo.records.size(), 2u);
  EXPECT_EQ(view.undo.records[0].objects, std::vector<CBasicObj*>{&line});
  EXPECT_TRUE(view.document.IsModified());
}

// Marks picked on the look page and left for the other page: an arrow line
// takes them all the same, an open polyline only from its look page.
TEST(ShapeProperties, OnlyAnArrowLineTakesMarksFromAPageLeftEarlier) {
  // The page numbers are per case because the two sheets order their pages differently. An endMark
  // of 0 means the picked entry 2 was not taken.
  struct Case {
    const char* what;
    std::unique_ptr<CBasicObj> obj;
    int lookPage, otherPage;
    int endMark;
  };
  auto polyline = std::make_unique<CPolyLine>(nullptr, CRect(0, 0, 100, 100));
  Case cases[] = {{"arrow line", std::make_unique<CArrowLine>(nullptr, CRect(0, 0, 100, 100)), 1, 2, 2},
                  {"open polyline", std::move(polyline), 0, 1, 0}};
  // Taken by reference because a Case owns its object through a unique_ptr and cannot be copied.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CObjectTestView view;
    ScriptedUiRunner ui;
    const int look = c.lookPage;
    ui.ExpectDialog(CCellProSheet::kTemplateName)
        .Click(CCellProSheet::TabButton(look))
        .Pick(CCellProSheet::PageControl(look, CObjOutLookPage::kEndArrowEdit), 2)
        .Click(CCellProSheet::TabButton(c.otherPage))
        .Click(IDOK);
    c.obj->ShowProperties(&view);
    // The mark is read through the concrete class. The table holds just arrow lines and polylines,
    // so poly is set whenever arrow is null.
    const auto* arrow = dynamic_cast<const CArrowLine*>(c.obj.get());
    const auto* poly = dynamic_cast<const CPolyLine*>(c.obj.get());
    EXPECT_EQ(arrow != nullptr ? arrow->GetEndArrow() : poly->GetEndArrow(), c.endMark);
  }
}

TEST(ShapeProperties, NothingOpensInAProtectedDocumentOrOnCancel) {
  CObjectTestView view;
  CCircle circle(nullptr, 500, 500, 100);
  ScriptedUiRunner ui;
  // An OK would have stored 3 mm as a radius of 30; after the cancel the radius must still be 100
  // and no undo record may exist.
  ui.ExpectDialog(CCellProSheet::kTemplateName).SetText(CCirclePosPage::kRadiusEdit, "3").Click(IDCANCEL);
  circle.ShowProperties(&view);
  EXPECT_EQ(circle.GetRadius(), 100);
  EXPECT_TRUE(view.undo.records.empty());
  view.document.m_nProtectMode = kProtectFormFill;
  circle.ShowProperties(&view);  // the runner fails the test on any dialog
}

TEST(ShapeProperties, TheCircleSheetSetsCentreRadiusAndAngles) {
  CObjectTestView view;
  // Centre (500, 500) and radius 100 show as 50, 50 and 10 mm, so two spin steps down take the
  // centre's y from 50 to 49.8.
  CCircle circle(nullptr, 500, 500, 100);
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "圆属性");
        EXPECT_EQ(d.IsDlgButtonChecked(CCirclePosPage::kArcRadio), 1);
        EXPECT_FALSE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kStartArrowEdit)));
      })
      .SetText(CCirclePosPage::kCentreXEdit, "20")
      .SetText(CCirclePosPage::kRadiusEdit, "5")
      .Spin(CCirclePosPage::kCentreYSpin, -2)
      .Spin(CCirclePosPage::kStartAngleSpin, 1)
      .Spin(CCirclePosPage::kEndAngleSpin, 5)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CCirclePosPage::kCentreYEdit), "49.8") << "spun down in tenths of a millimetre";
        // The spin and the typed text have different limits: the spin stops at 359, while the edit
        // takes 360 and refuses 361 with a message that leaves the sheet open for another try.
        EXPECT_EQ(d.GetDlgItemText(CCirclePosPage::kEndAngleEdit), "359") << "the angle spin stops at 359";
      })
      .SetText(CCirclePosPage::kEndAngleEdit, "361")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 0 和 360 之间的整数。")
      .SetText(CCirclePosPage::kEndAngleEdit, "360")
      .Click(CCirclePosPage::kChordRadio)
      .Click(IDOK);
  circle.ShowProperties(&view);
  EXPECT_EQ(circle.GetCenter(), CPoint(200, 498));
  // The box follows from centre and radius: 200 and 498, each less and plus 50.
  EXPECT_EQ(circle.GetRect(), CRect(150, 448, 250, 548));
  EXPECT_EQ(circle.GetStartAngle(), 1);
  EXPECT_EQ(circle.GetEndAngle(), 360);
  EXPECT_EQ(circle.GetArcKind(), CCircle::kChord);
}

TEST(ShapeProperties, TheAppearancePageByKind) {
  CObjectTestView view;
  struct Case {
    int mark, index;
  };
  // Marks 4 and 6 share entry 4, and 5 and 9 share entry 5, so an entry alone does not tell which
  // mark was stored.
  const Case marks[] = {{0, 0}, {3, 3}, {4, 4}, {5, 5}, {6, 4}, {8, 8}, {9, 5}};
  for (const Case& c : marks) EXPECT_EQ(CObjOutLookPage::MarkToIndex(c.mark), c.index) << c.mark;
  // The second argument is the mark stored so far and settles a shared entry: entry 4 keeps a
  // small square that is already there, but turns no mark into the large square.
  EXPECT_EQ(CObjOutLookPage::IndexToMark(4, kMarkSquareSmall), kMarkSquareSmall);
  EXPECT_EQ(CObjOutLookPage::IndexToMark(4, kMarkNone), kMarkSquareLarge);
  EXPECT_EQ(CObjOutLookPage::IndexToMark(5, kMarkArrowLong), kMarkCircleLarge);

  CPolyLine polygon(nullptr, CRect());
  polygon.SetVariant(CPolyLine::kPolygon);
  polygon.SetStartArrow(kMarkArrowShort);
  CObjOutLookPage look;
  look.ReadFrom(polygon);
  // ApplyLook comes after ReadFrom and before WriteTo, since it tells the page which settings this
  // kind of object has.
  look.ApplyLook(ObjectSheetFor(ObjectSheetKind::kPolygon).look);
  look.m_bNoFill = 0;
  look.m_nFillColor = int(RGB(0, 0, 255));
  look.m_nLineStyle = kLineHeavier;
  // Entry 0 would clear the mark if it were written, so the short arrow surviving below shows that
  // WriteTo skips marks for a polygon.
  look.m_nStartArrow = 0;
  look.WriteTo(polygon, &view);
  EXPECT_EQ(polygon.IsNoFill(), 0);
  EXPECT_EQ(polygon.GetFillColor(), RGB(0, 0, 255));
  EXPECT_EQ(polygon.GetLineWidth(0), 8) << "the style sets the width";
  EXPECT_EQ(polygon.GetStartArrow(), kMarkArrowShort) << "a polygon has no marks to set";

  CPolyLine open(nullptr, CRect());
  open.SetEndArrow(kMarkCircleLarge);
  CObjOutLookPage openLook;
  openLook.ReadFrom(open);
  openLook.ApplyLook(ObjectSheetFor(ObjectSheetKind::kOpenPolyline).look);
  // The end mark is loaded as entry 5 and left alone, so it must come back as the large circle
  // while the start mark changes.
  EXPECT_EQ(openLook.m_nEndArrow, 5);
  openLook.m_nStartArrow = 2;
  openLook.WriteTo(open, &view);
  EXPECT_EQ(open.GetStartArrow(), kMarkArrowShort);
  EXPECT_EQ(open.GetEndArrow(), kMarkCircleLarge);

  CRectangle rect(nullptr, 0, 0, 100, 100);
  CObjOutLookPage rectLook;
  rectLook.ReadFrom(rect);
  rectLook.ApplyLook(ObjectSheetFor(ObjectSheetKind::kRectangle).look);
  // No style is picked here, so the width is written as given, unlike the polygon's, which came
  // from its style.
  rectLook.m_nLineWidth = 6;
  rectLook.WriteTo(rect, &view);
  EXPECT_EQ(rect.GetLineWidth(0), 6);
}

// A new rectangle's fill.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kModeList = LookControl(CObjOutLookPage::kPictureModeList);
constexpr int kFillPicker = LookControl(CObjOutLookPage::kFillColorEdit);

// The fill part of the appearance page: a picture from a file in the chosen
// mode, a picked colour in its place, "透明", "无", and a file that is no
// picture, which is reported and leaves none.
TEST(ShapeProperties, TheLookPageFillsWithAColourOrAPicture) {
  const std::string picture = std::string(VEXEL_FIXTURES) + "/bmp/rgb24_3x2.bmp";
  const std::string notAPicture = std::string(VEXEL_FIXTURES) + "/bmp/make_fixtures.py";
  struct Case {
    const char* what;
    // Adds the case's own steps between opening the look page and the closing OK.
    std::function<void(ScriptedDialog&)> steps;
    int pictureMode;  // -1 for no picture
    int noFill;
    COLORREF fill;
  };
  // Choosing a picture mode opens the file dialog at once, so its answer is queued right behind
  // the Select; an empty path is a cancel. Entry 2 of the list gives display mode 1. "透明" and "无"
  // both end without a fill, but "透明" also replaces the fill colour while "无" leaves it white.
  const Case cases[] = {
      {"a tiled picture", [&](ScriptedDialog& s) { s.Select(kModeList, 2).ExpectFileDialog(picture); }, 1, 0, kWhite},
      {"a colour after the picture",
       [&](ScriptedDialog& s) { s.Select(kModeList, 1).ExpectFileDialog(picture).Pick(kFillPicker, 16); }, -1, 0,
       RGB(255, 0, 0)},
      {"透明", [&](ScriptedDialog& s) { s.Pick(kFillPicker, CPickerPopup::kDefaultEntry); }, -1, 1, 0xFF000000},
      {"无 after the picture",
       [&](ScriptedDialog& s) { s.Select(kModeList, 3).ExpectFileDialog(picture).Select(kModeList, 0); }, -1, 1, kWhite},
      {"no picture in the file",
       [&](ScriptedDialog& s) {
         // After the failure the list falls back to entry 0, "无", yet the expected noFill stays 0:
         // a fallback does not count as the user choosing "无".
         s.Select(kModeList, 1)
             .ExpectFileDialog(notAPicture)
             .ExpectMessage("打开图片文件“" + notAPicture + "”失败！")
             .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(kModeList), 0); });
       },
       -1, 0, kWhite},
      {"a cancelled file dialog", [&](ScriptedDialog& s) { s.Select(kModeList, 1).ExpectFileDialog(""); }, -1, 0,
       kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CObjectTestView view;
    CRectangle rect(nullptr, 0, 0, 300, 200);
    // Starts filled, so a noFill of 1 at the end can come from the steps alone.
    rect.SetNoFill(&view, 0);
    ScriptedUiRunner ui;
    ScriptedDialog& script = ui.ExpectDialog(CCellProSheet::kTemplateName).Click(CCellProSheet::TabButton(kLookPage));
    c.steps(script);
    script.Click(IDOK);
    rect.ShowProperties(&view);
    // The cast gives null for a missing picture too, which the next line reads as mode -1.
    const auto* image = dynamic_cast<const CImage*>(rect.GetFillImage());
    EXPECT_EQ(image != nullptr ? image->GetDisplayMode() : -1, c.pictureMode);
    if (image != nullptr) {
      EXPECT_EQ(image->GetRect(), CRect(0, 0, 300, 200)) << "the object's whole size";
    }
    EXPECT_EQ(rect.IsNoFill(), c.noFill);
    EXPECT_EQ(rect.GetFillColor(), c.fill);
  }
}

}  // namespace
