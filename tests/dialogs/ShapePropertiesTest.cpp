#include <gtest/gtest.h>

#include "dialogs/CellProSheet.h"
#include "dialogs/CirclePosPage.h"
#include "dialogs/LinePosPage.h"
#include "dialogs/ObjOutLookPage.h"
#include "dialogs/OtherAttriPage.h"
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/PolyLine.h"
#include "graphics/Rectangle.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The page that the sheet opens on applies; the arrow line's marks apply
// whichever it was, and a mark the picker cannot show stays as stored.
constexpr int kLookPage = 1;
constexpr int LookControl(int id) { return CCellProSheet::PageControl(kLookPage, id); }

TEST(ShapeProperties, ALineSheetMovesThePointsAndKeepsItsMarks) {
  CObjectTestView view;
  CArrowLine line(nullptr, CRect(500, 300, 100, 100));
  line.SetStartArrow(kMarkSquareLarge);
  line.SetEndArrow(kMarkSquareMedium);
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "直线属性");
        EXPECT_FALSE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CLinePosPage::kStartXEdit)), "50");
        EXPECT_EQ(d.GetDlgItemInt(LookControl(CObjOutLookPage::kStartArrowEdit)), 4) << "mark 6 shows as 4";
        EXPECT_EQ(d.GetDlgItemInt(LookControl(CObjOutLookPage::kEndArrowEdit)), 5) << "an unshown mark";
        EXPECT_FALSE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kLineWidthEdit)));
        EXPECT_FALSE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kFillColorEdit)));
        EXPECT_TRUE(d.IsDlgItemEnabled(LookControl(CObjOutLookPage::kStartArrowEdit)));
      })
      .SetText(CLinePosPage::kEndXEdit, "12.5")
      .Click(IDOK);
  line.ShowProperties(&view);
  EXPECT_EQ(line.GetRect(), CRect(500, 300, 125, 100));
  EXPECT_EQ(line.GetStartArrow(), kMarkSquareLarge) << "shown as 4, stored as 6 again";
  EXPECT_EQ(line.GetEndArrow(), kMarkSquareMedium) << "a plain OK keeps what the picker cannot show";

  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Click(CCellProSheet::TabButton(kLookPage))
      .SetText(LookControl(CObjOutLookPage::kEndArrowEdit), "1")
      .Click(IDOK);
  line.ShowProperties(&view);
  EXPECT_EQ(line.GetStartArrow(), kMarkSquareLarge);
  EXPECT_EQ(line.GetEndArrow(), kMarkArrowLong) << "a mark the user picks replaces it";
  ASSERT_EQ(view.undo.records.size(), 2u);
  EXPECT_EQ(view.undo.records[0].objects, std::vector<CBasicObj*>{&line});
  EXPECT_TRUE(view.document.IsModified());
}

TEST(ShapeProperties, NothingOpensInAProtectedDocumentOrOnCancel) {
  CObjectTestView view;
  CCircle circle(nullptr, 500, 500, 100);
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName).SetText(CCirclePosPage::kRadiusEdit, "3").Click(IDCANCEL);
  circle.ShowProperties(&view);
  EXPECT_EQ(circle.GetRadius(), 100);
  EXPECT_TRUE(view.undo.records.empty());
  view.document.m_nProtectMode = kProtectFormFill;
  circle.ShowProperties(&view);  // the runner fails the test on any dialog
}

TEST(ShapeProperties, TheCircleSheetSetsCentreRadiusAndAngles) {
  CObjectTestView view;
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
  const Case marks[] = {{0, 0}, {3, 3}, {4, 4}, {5, 5}, {6, 4}, {8, 8}, {9, 5}};
  for (const Case& c : marks) EXPECT_EQ(CObjOutLookPage::MarkToIndex(c.mark), c.index) << c.mark;
  EXPECT_EQ(CObjOutLookPage::IndexToMark(4, kMarkSquareSmall), kMarkSquareSmall);
  EXPECT_EQ(CObjOutLookPage::IndexToMark(4, kMarkNone), kMarkSquareLarge);
  EXPECT_EQ(CObjOutLookPage::IndexToMark(5, kMarkArrowLong), kMarkCircleLarge);

  CPolyLine polygon(nullptr, CRect());
  polygon.SetVariant(CPolyLine::kPolygon);
  polygon.SetStartArrow(kMarkArrowShort);
  CObjOutLookPage look;
  look.ReadFrom(polygon);
  EXPECT_TRUE(look.m_bDisableArrows);
  EXPECT_FALSE(look.m_bDisableFill);
  look.m_bNoFill = 0;
  look.m_nFillColor = int(RGB(0, 0, 255));
  look.m_nLineStyle = kLineHeavier;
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
  EXPECT_TRUE(openLook.m_bDisableFill);
  EXPECT_EQ(openLook.m_nEndArrow, 5);
  openLook.m_nStartArrow = 2;
  openLook.WriteTo(open, &view);
  EXPECT_EQ(open.GetStartArrow(), kMarkArrowShort);
  EXPECT_EQ(open.GetEndArrow(), kMarkCircleLarge);

  CRectangle rect(nullptr, 0, 0, 100, 100);
  CObjOutLookPage rectLook;
  rectLook.ReadFrom(rect);
  EXPECT_TRUE(rectLook.m_bDisableArrows);
  EXPECT_FALSE(rectLook.m_bDisablePicture);
  rectLook.m_nLineWidth = 6;
  rectLook.WriteTo(rect, &view);
  EXPECT_EQ(rect.GetLineWidth(0), 6);
}

}  // namespace
