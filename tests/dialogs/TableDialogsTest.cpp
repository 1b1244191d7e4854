// The table dialogs as the user meets them: their limits on OK, the insert
// dialog's collapsed part, the split dialog's maxima and the sort options.

#include <gtest/gtest.h>

#include "dialogs/CustomTableDlg.h"
#include "dialogs/SplitCellDlg.h"
#include "dialogs/TblAutoFormatDlg.h"
#include "dialogs/TblSortDlg.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Each case gets a fresh runner, and its script is laid down before DoModal, because the dialog is
// answered while that call runs. The cases sit on the limits: 0 and 101 columns fall just outside
// 1 to 100, 10000 rows just outside 1 to 9999, and 100 by 9999 is the largest table accepted.
TEST(TableDialogs, InsertTableChecksItsCountsOnOk) {
  struct Case {
    const char* cols;
    const char* rows;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"0", "5", "请输入一个介于 1 和 100 之间的整数。"},
      {"101", "5", "请输入一个介于 1 和 100 之间的整数。"},
      {"100", "10000", "请输入一个介于 1 和 9999 之间的整数。"},
      {"100", "9999", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cols);
    ScriptedUiRunner ui;
    auto& script = ui.ExpectDialog(CCustomTableDlg::kTemplateName)
                       .SetText(CCustomTableDlg::kColsEdit, c.cols)
                       .SetText(CCustomTableDlg::kRowsEdit, c.rows)
                       .Click(IDOK);
    // A refusal leaves the dialog open, so the script has to close it with Cancel, and that is
    // what DoModal then returns.
    if (c.refusal != nullptr) script.ExpectMessage(c.refusal).Click(IDCANCEL);
    CCustomTableDlg dlg;
    EXPECT_EQ(dlg.DoModal(), c.refusal != nullptr ? IDCANCEL : IDOK);
    if (c.refusal == nullptr) {
      EXPECT_EQ(dlg.m_nRows, 9999);
    }
  }
}

TEST(TableDialogs, InsertTableOpensCollapsedAndTheStyleListWorksOnlyExpanded) {
  ScriptedUiRunner ui;
  // Both scripts are queued up front and used up by the two DoModal calls below. The second call
  // reuses the same object, so it proves that neither the expanded state nor the chosen style
  // carries over into an open style list.
  for (int opening = 0; opening < 2; ++opening) {
    ui.ExpectDialog(CCustomTableDlg::kTemplateName)
        .Inspect([](CDialog& d) {
          EXPECT_FALSE(d.IsDlgItemEnabled(CCustomTableDlg::kStyleList));
          EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CCustomTableDlg::kExpandButton)), "&V.格式套用>>");
          EXPECT_EQ(d.GetCount(CCustomTableDlg::kStyleList), 36);
        })
        .Click(CCustomTableDlg::kExpandButton)
        .Inspect([](CDialog& d) {
          EXPECT_TRUE(d.IsDlgItemEnabled(CCustomTableDlg::kStyleList));
          EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CCustomTableDlg::kExpandButton)), "&V.格式套用<<");
        })
        .Select(CCustomTableDlg::kStyleList, 14)
        .SetText(CCustomTableDlg::kColWidthEdit, "25.5")
        .Click(IDOK);
  }
  CCustomTableDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nStyle, 14);
  // The width is kept as ten times the typed figure: "25.5" becomes 255.
  EXPECT_EQ(dlg.m_nColWidth, 255);
  ASSERT_EQ(dlg.DoModal(), IDOK);
}

// The scripts are answered in the order queued: the first belongs to `single`, the second to
// `tall`.
TEST(TableDialogs, SplitCellWithBothMaximaOneCannotBeConfirmed) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(CSplitCellDlg::kTemplateName)
      .Inspect([](CDialog& d) {
        // With one row and one column at most there is nothing to choose, so OK is grey and Cancel
        // is the only way out.
        EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        EXPECT_FALSE(d.IsDlgItemEnabled(CSplitCellDlg::kRowsEdit));
      })
      .Click(IDCANCEL);
  ui.ExpectDialog(CSplitCellDlg::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CSplitCellDlg::kColsEdit), "1"); })
      .SetText(CSplitCellDlg::kRowsEdit, "7")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 1 和 6 之间的整数。")
      .SetText(CSplitCellDlg::kRowsEdit, "6")
      .Click(IDOK);
  CSplitCellDlg single;
  // The maxima must be set before DoModal, since the dialog decides from them what to enable and
  // which range to name.
  single.m_nMaxRows = single.m_nMaxCols = 1;
  EXPECT_EQ(single.DoModal(), IDCANCEL);
  CSplitCellDlg tall;
  tall.m_nMaxRows = 6;
  tall.m_nMaxCols = 1;
  ASSERT_EQ(tall.DoModal(), IDOK);
  EXPECT_EQ(tall.m_nRows, 6);
  EXPECT_EQ(tall.m_nCols, 1);
}

TEST(TableDialogs, SortingByColumnsOffersRowKeysAndGreysTheTitleChoice) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(CTblSortDlg::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(CTblSortDlg::kHasTitle)); })
      .Click(CTblSortDlg::kOptions)
      .ExpectDialog(CSortOptionDlg::kTemplateName, ScriptedDialog().Click(CSortOptionDlg::kByCols).Click(IDOK))
      .Inspect([](CDialog& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(CTblSortDlg::kHasTitle));
        EXPECT_FALSE(d.IsDlgItemEnabled(CTblSortDlg::kNoTitle));
        // The three entries come from m_strRowKeys, cut at the bars; the closing bar adds no
        // fourth, empty one.
        ASSERT_EQ(d.GetCount(CTblSortDlg::kKeyList1), 3);
        EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(CTblSortDlg::kKeyList1, 2)), "按行2");
        // Entry 1 is already chosen after the switch to row keys, which is why m_nKey1 ends as 1
        // though the script picks no key.
        EXPECT_EQ(d.GetCurSel(CTblSortDlg::kKeyList1), 1);
      })
      .Click(CTblSortDlg::kDescending1)
      .Click(IDOK);
  CTblSortDlg dlg;
  dlg.m_strColKeys = Utf8ToGb2312("无|(按列A)|(按列B)|");
  dlg.m_strRowKeys = Utf8ToGb2312("无|按行1|按行2|");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_bByRows, 0);
  EXPECT_EQ(dlg.m_nKey1, 1);
  EXPECT_EQ(dlg.m_bAscending1, 0);
}

TEST(TableDialogs, AutoFormatTakesTheChosenStyle) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(CTblAutoFormatDlg::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetCurSel(CTblAutoFormatDlg::kStyleList), 1);
        EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(CTblAutoFormatDlg::kStyleList, 35)), "专业型");
      })
      .Select(CTblAutoFormatDlg::kStyleList, 22)
      .Click(IDOK);
  CTblAutoFormatDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The result is the list position itself, 22, with no offset.
  EXPECT_EQ(dlg.m_nStyle, 22);
}

}  // namespace
