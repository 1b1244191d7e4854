/*
 * Runs the cell property sheet with two pages that use the same control ids, and checks how values
 * pass between the pages and the sheet. The sheet holds both pages in one dialog: the first page's
 * controls answer to their plain ids, the second's to ids made by PageControl. A page's values are
 * read back when it is left or on OK, and a refused value stops either step. Scripts are queued
 * before DoModal, which plays them.
 */
#include <gtest/gtest.h>

#include "dialogs/CellProSheet.h"
#include "dialogs/ObjPropertyPage.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

constexpr int IDS_CELL_PROPERTIES = 41492;
constexpr int kValueEdit = 1018;
constexpr int kFlagCheck = 1169;
constexpr int kHiddenEdit = 1019;

// Two pages of the same ids, as the real pages are: an edit that takes
// only numbers, a check box and an edit the page hides.
class CNumberPage final : public CObjPropertyPage {
 public:
  std::string GetCaption() const override { return "页"; }
  std::vector<SDlgControl> Controls() const override {
    SDlgControl hidden = DlgEdit(kHiddenEdit, DlgRect(7, 40, 50, 13));
    hidden.hidden = true;
    return {DlgEdit(kValueEdit, DlgRect(7, 7, 50, 13)), DlgCheckBox(kFlagCheck, "F", DlgRect(7, 24, 50, 10)),
            hidden};
  }
  CSize GetSize() const override { return {120, 60}; }
  // The hidden edit takes no part in the exchange. The integer member is what makes DDX_Text
  // refuse text such as "x".
  void DoDataExchange(CDataExchange& dx) override {
    DDX_Text(dx, kValueEdit, value);
    DDX_Check(dx, kFlagCheck, flag);
  }
  int value = 0;
  int flag = 0;
};

// The sheet is given pointers to the pages, so the pages are declared first and destroyed last.
// The order of the AddPage calls fixes their indexes, 0 and 1.
struct SheetFixture {
  SheetFixture() {
    first.value = 1;
    second.value = 2;
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
  }
  CNumberPage first, second;
  CCellProSheet sheet{IDS_CELL_PROPERTIES};
};

// The id that a control of the second page, index 1, has within the sheet's dialog.
constexpr int Second(int id) { return CCellProSheet::PageControl(1, id); }

TEST(PropertySheet, PagesKeepTheirIdsAndOneShowsAtATime) {
  SheetFixture f;
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemInt(kValueEdit), 1);
        EXPECT_EQ(d.GetDlgItemInt(Second(kValueEdit)), 2);
        EXPECT_TRUE(d.IsDlgItemVisible(kValueEdit));
        EXPECT_FALSE(d.IsDlgItemVisible(Second(kValueEdit)));
        EXPECT_EQ(d.IsDlgButtonChecked(CCellProSheet::TabButton(0)), 1);
      })
      .SetText(kValueEdit, "10")
      .Click(CCellProSheet::TabButton(1))
      .Inspect([](CDialog& d) {
        EXPECT_FALSE(d.IsDlgItemVisible(kValueEdit));
        EXPECT_TRUE(d.IsDlgItemVisible(Second(kValueEdit)));
        EXPECT_FALSE(d.IsDlgItemVisible(Second(kHiddenEdit))) << "what the page hides stays hidden";
        EXPECT_EQ(d.IsDlgButtonChecked(CCellProSheet::TabButton(1)), 1);
      })
      .SetText(Second(kValueEdit), "20")
      .SetCheck(Second(kFlagCheck), 1)
      .Click(IDOK);
  EXPECT_EQ(f.sheet.DoModal(), IDOK);
  // The sheet remembers which page was showing when it closed.
  EXPECT_EQ(f.sheet.m_pLastPage, &f.second);
  EXPECT_EQ(f.first.value, 10) << "a page left keeps what it showed then";
  EXPECT_EQ(f.first.flag, 0);
  EXPECT_EQ(f.second.value, 20);
  EXPECT_EQ(f.second.flag, 1);
}

// A page that refuses its value keeps showing, and OK on it stays open.
TEST(PropertySheet, ARefusedValueKeepsThePageShowing) {
  SheetFixture f;
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .SetText(kValueEdit, "x")
      .Click(CCellProSheet::TabButton(1))
      .ExpectMessage("请输入一个整数。")
      .Inspect([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgItemVisible(kValueEdit));
        EXPECT_EQ(d.IsDlgButtonChecked(CCellProSheet::TabButton(0)), 1);
      })
      .Click(IDOK)
      .ExpectMessage("请输入一个整数。")
      .SetText(kValueEdit, "5")
      .Click(IDOK);
  // The refused tab click and the refused OK each give a message and leave the dialog running.
  // Only after "5" is typed does the second OK end it.
  EXPECT_EQ(f.sheet.DoModal(), IDOK);
  EXPECT_EQ(f.sheet.m_pLastPage, &f.first);
  EXPECT_EQ(f.first.value, 5);
}

// The third constructor argument is the index of the page shown first. The Apply button is there
// because this sheet does not set PSH_NOAPPLYNOW, as the fixture above does. Cancel drops the
// typed 7, so the member keeps its 0.
TEST(PropertySheet, CancelAndTheFirstPageGiven) {
  CNumberPage first, second;
  CCellProSheet sheet(IDS_CELL_PROPERTIES, nullptr, 1);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_TRUE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_TRUE(d.IsDlgItemVisible(Second(kValueEdit)));
      })
      .SetText(Second(kValueEdit), "7")
      .Click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.m_pLastPage, &second);
  EXPECT_EQ(second.value, 0);
}

}  // namespace
