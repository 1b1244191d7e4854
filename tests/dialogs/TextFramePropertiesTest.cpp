/*
 * Checks how a text box's property sheet and its pages move values between the box and the
 * controls. Two tests script the whole sheet: the answers are queued in the runner first, then
 * ShowProperties runs them, and the box is examined afterwards. Another skips the sheet and calls
 * the pages' ReadFrom and WriteTo itself, which isolates what a page writes from the question
 * which page is applied. The last expects a protected document to open nothing. Lengths are typed
 * in millimetres and held by the box in tenths.
 */
#include <gtest/gtest.h>

#include "dialogs/CellProSheet.h"
#include "dialogs/ObjPositionPage.h"
#include "dialogs/OtherAttriPage.h"
#include "dialogs/TextObjOutLookPage.h"
#include "model/VexelData.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextFrame.h"

namespace {

// OK on the position page applies that page only, whatever else was changed
// on the pages visited before.
constexpr int kLookPage = 1;
// The position page is tab 0 and has no constant: the tests use its control ids as they are, while
// ids on the other two pages go through PageControl.
constexpr int kOtherPage = 2;

// Something is changed on each of the three pages, and the first tab is brought back before OK.
// Only position, width and name may therefore reach the box.
TEST(TextFrameProperties, ThreePagesAndOnlyTheShowingOneApplies) {
  CScopedConfigFolder noMenuFile;
  CObjectTestView view;
  CTextFrame frame(nullptr, CRect(100, 200, 500, 400));
  frame.SetDropString("|a|");
  frame.SetQuickMenuType("M");
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文字框属性");
        EXPECT_FALSE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_EQ(d.GetDlgItemText(CObjPositionPage::kWidthEdit), "40") << "millimetres";
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CCellProSheet::PageControl(kOtherPage, COtherAttriPage::kDropListEdit))), "|a|");
        // Without a menu file no type is listed, the box's own neither.
        EXPECT_EQ(d.GetCount(CCellProSheet::PageControl(kOtherPage, COtherAttriPage::kMenuTypeEdit)), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(CCellProSheet::PageControl(kLookPage, CTextObjOutLookPage::kTopSideCheck)), 1);
      })
      .SetText(CObjPositionPage::kLeftEdit, "15")
      .SetText(CObjPositionPage::kWidthEdit, "30")
      .SetText(CObjPositionPage::kFieldNameEdit, "Name")
      .Click(CCellProSheet::TabButton(kLookPage))
      .Select(CCellProSheet::PageControl(kLookPage, CTextObjOutLookPage::kBorderStyleEdit), 1)
      .Click(CCellProSheet::TabButton(kOtherPage))
      .SetCheck(CCellProSheet::PageControl(kOtherPage, COtherAttriPage::kLockCheck), 1)
      .Click(CCellProSheet::TabButton(0))
      .Click(IDOK);
  frame.ShowProperties(&view);
  // Left 15 becomes 150 and width 30 becomes 300, so the right side is at 450. Top and bottom were
  // not typed and stay at 200 and 400.
  EXPECT_EQ(frame.GetRect(), CRect(150, 200, 450, 400));
  EXPECT_EQ(frame.GetFieldName(), "Name");
  // The style chosen on the look page and the lock set on the last page were left behind: the box
  // keeps style 5 and stays unlocked.
  EXPECT_EQ(frame.GetLineStyle(0), 5);
  EXPECT_EQ(frame.GetLock(), 0);
  EXPECT_TRUE(view.document.IsModified());
}

TEST(TextFrameProperties, PagesWriteBackWhatTheyShow) {
  CObjectTestView view;
  CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
  COtherAttriPage other;
  other.ReadFrom(frame);
  other.m_nLock = 1;
  other.m_strDropList = "|x|y|";
  other.m_nReplaceMode = 0;
  // The menu type is set on the page but must not be written: the box still answers with an empty
  // one.
  other.m_strMenuType = "ignored";
  other.WriteTo(frame, &view);
  EXPECT_EQ(frame.GetLock(), 1);
  EXPECT_EQ(frame.GetDropString(), "|x|y|");
  EXPECT_EQ(frame.GetReplaceMode(), 0);
  EXPECT_EQ(frame.GetQuickMenuType(), "");

  // The width is set to 3 beforehand so that it differs from the 4 put on the page; otherwise a
  // width wrongly written could not be told from one kept.
  frame.SetLineWidth(&view, 3, 0);
  CTextObjOutLookPage outlook;
  outlook.ReadFrom(frame);
  outlook.m_nBorderStyle = 1;
  outlook.m_nBorderWidth = 4;
  outlook.m_bSides[1] = 0;
  outlook.m_bRuledLines = 1;
  outlook.WriteTo(frame, &view);
  EXPECT_EQ(frame.GetLineStyle(0), 1);
  EXPECT_EQ(frame.GetLineWidth(0), 3) << "a text box keeps its width";
  EXPECT_FALSE(frame.HasSide(1));
  EXPECT_TRUE(frame.HasSide(0));
  // Both values come back through references. Starting `on` at 0 makes sure that the 1 was put
  // there by the call.
  int on = 0;
  COLORREF color = 0;
  frame.GetRuledLines(on, color);
  EXPECT_EQ(on, 1);
}

// A box with a frame shape: single lines only, no picture, no sides.
TEST(TextFrameProperties, AShapedFrameOffersLess) {
  CScopedConfigFolder noMenuFile;
  CObjectTestView view;
  // The rectangle is the counterpart: it shows that the shorter style list and the grey controls
  // come from the shape and not from the sheet in general.
  for (const int shape : {CTextFrame::kShapeRectangle, CTextFrame::kShapeCircle}) {
    CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
    frame.SetFrameShape(nullptr, shape);
    const bool shaped = shape != CTextFrame::kShapeRectangle;
    ScriptedUiRunner ui;
    ui.ExpectDialog(CCellProSheet::kTemplateName)
        .Click(CCellProSheet::TabButton(kLookPage))
        .Inspect([shaped](CDialog& d) {
          const auto look = [](int id) { return CCellProSheet::PageControl(kLookPage, id); };
          EXPECT_EQ(d.GetCount(look(CTextObjOutLookPage::kBorderStyleEdit)), shaped ? 8 : 12);
          EXPECT_EQ(d.IsDlgItemEnabled(look(CTextObjOutLookPage::kPictureModeList)), !shaped);
          EXPECT_EQ(d.IsDlgItemEnabled(look(CTextObjOutLookPage::kLeftSideCheck)), !shaped);
          EXPECT_EQ(d.IsDlgItemEnabled(look(CTextObjOutLookPage::kBottomSideCheck)), !shaped);
          // The fill colour stays available for both shapes.
          EXPECT_TRUE(d.IsDlgItemEnabled(look(CTextObjOutLookPage::kFillColorEdit)));
        })
        .Click(IDCANCEL);
    frame.ShowProperties(&view);
  }
}

TEST(TextFrameProperties, ProtectedDocumentShowsNoSheet) {
  CObjectTestView view;
  view.document.m_nProtectMode = kProtectFormFill;
  CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
  // No script is queued, and the runner must exist before ShowProperties so that a sheet opened by
  // mistake would be noticed.
  ScriptedUiRunner ui;
  frame.ShowProperties(&view);
  EXPECT_TRUE(ui.Dialogs().empty());
}

}  // namespace
