// The document dialogs and the object and cell property pages as they are
// seen: reviewed screenshots of each, offscreen, as the program's runner
// builds them.

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/CellFontPage.h"
#include "dialogs/CellOutLookPage.h"
#include "dialogs/CellPropertyPages.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/CellValuePage.h"
#include "dialogs/ChartPage.h"
#include "dialogs/CirclePosPage.h"
#include "dialogs/ConfigPasswordDlg.h"
#include "dialogs/DateDlg.h"
#include "dialogs/DocInfoPage.h"
#include "dialogs/InputPasswordDlg.h"
#include "dialogs/LinePosPage.h"
#include "dialogs/ModifyPowerDlg.h"
#include "dialogs/ObjOutLookPage.h"
#include "dialogs/ObjPositionPage.h"
#include "dialogs/OtherAttriPage.h"
#include "dialogs/PasteSpecialDlg.h"
#include "dialogs/SetFilePasswordDlg.h"
#include "dialogs/SymbolDlg.h"
#include "dialogs/TablePropertyPages.h"
#include "dialogs/TextObjOutLookPage.h"
#include "dialogs/WatermarkDlg.h"
#include "platform/DialogSnapshot.h"
#include "platform/Clipboard.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Starts the dialog as a runner would, lets the test set it up, and
// compares what it shows.
void ExpectDialogLooks(CDialog& dialog, const std::string& golden,
                       const std::function<void(CDialog&)>& setUp = nullptr) {
  // The runner has no script because BeginModal builds the dialog and returns, leaving it open for
  // the snapshot. Values held in the dialog's members must be set by the caller beforehand.
  ScriptedUiRunner ui;
  dialog.BeginModal();
  // Runs after the start because it works on live controls, for example by sending them mouse
  // messages.
  if (setUp) setUp(dialog);
  EXPECT_TRUE(MatchesGolden(SnapshotDialog(dialog), golden));
}

TEST(DialogGolden, TheDocumentDialogs) {
  // Gives the dialogs a private configuration folder, so settings stored on the machine cannot
  // alter the pictures.
  CScopedConfigFolder folder;
  {
    CWatermarkDlg dlg;
    dlg.m_strText = Utf8ToGb2312("保密");
    ExpectDialogLooks(dlg, "watermark-dialog");
  }
  {
    CManualClock clock;
    // Years count from 1900 and months from 0, so this is 5 March 2026, a Thursday, at 09:07:04.
    // The one-digit values make it visible which formats pad with zeros.
    std::tm now{};
    now.tm_year = 2026 - 1900;
    now.tm_mon = 2;
    now.tm_mday = 5;
    now.tm_wday = 4;
    now.tm_hour = 9;
    now.tm_min = 7;
    now.tm_sec = 4;
    // Set before the dialog exists, so the formats it lists are made from this fixed time and the
    // picture is the same on each run.
    clock.SetLocalTime(now);
    CDateDlg dlg;
    ExpectDialogLooks(dlg, "date-dialog");
  }
  {
    CSymbolDlg dlg;
    // The open tab and the mouse position are set through messages and not members, so they need a
    // started dialog.
    ExpectDialogLooks(dlg, "symbol-dialog", [](CDialog& d) {
      // The numerals, their second row's third symbol under the mouse.
      d.UserMouse(CSymbolDlg::kGrid, WM_LBUTTONDOWN, CSymbolGrid::TabRect(CSymbolDlg::kNumeralsSet).CenterPoint());
      d.UserMouse(CSymbolDlg::kGrid, WM_MOUSEMOVE, CSymbolGrid::CellRect(11).CenterPoint());
    });
  }
  {
    CSetFilePasswordDlg dlg(nullptr, Utf8ToGb2312("文件密码"));
    dlg.m_strPassword = "abc";
    ExpectDialogLooks(dlg, "set-file-password-dialog");
  }
  {
    CConfigPasswordDlg dlg(nullptr);
    ExpectDialogLooks(dlg, "confirm-password-dialog");
  }
  {
    CInputPasswordDlg dlg(nullptr, Utf8ToGb2312("文件密码"));
    ExpectDialogLooks(dlg, "input-password-dialog");
  }
  {
    CModifyPowerDlg dlg;
    dlg.m_nMode = 2;
    dlg.m_strPassword = "pw";
    dlg.m_strConfirm = "pw";
    ExpectDialogLooks(dlg, "protect-document-dialog");
  }
  {
    CInputModifyPasswordDlg dlg;
    ExpectDialogLooks(dlg, "input-protect-password-dialog");
  }
  {
    // The formats are handed over directly, so the picture does not depend on what the clipboard
    // holds. Ids of registered formats begin at 0xC000, while CF_TEXT is a standard one.
    CPasteSpecialDlg dlg({CPasteSpecialDlg::Entry(0xC000, LoadStringRes(41604)),
                          CPasteSpecialDlg::Entry(CF_TEXT, LoadStringRes(41603))});
    ExpectDialogLooks(dlg, "paste-special-dialog");
  }
}

// Each page of a sheet, shown by its tab.
void ExpectPagesLook(int captionId, const std::vector<CObjPropertyPage*>& pages, const std::vector<std::string>& goldens) {
  // The whole visit is scripted first and then played inside DoModal, so the comparisons run there
  // and not in the loop below.
  ScriptedUiRunner ui;
  CCellProSheet sheet(captionId);
  // Leaves out the Apply button; the flag has to be set before the sheet is built by DoModal.
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (CObjPropertyPage* page : pages) sheet.AddPage(page);
  ScriptedDialog& script = ui.ExpectDialog(CCellProSheet::kTemplateName);
  // Image i belongs to page i, so both lists must be in the same order. The loop runs over the
  // images: a page without one is not visited, and an extra one would ask for a tab that does not
  // exist.
  for (size_t i = 0; i < goldens.size(); ++i) {
    // The lambda takes its own copy of the name, because it runs after the loop has ended and i is
    // gone.
    script.Click(CCellProSheet::TabButton(int(i))).Inspect([golden = goldens[i]](CDialog& d) {
      EXPECT_TRUE(MatchesGolden(SnapshotDialog(d), golden));
    });
  }
  // Ends the modal run; without this last step the script would leave the sheet open.
  script.Click(IDCANCEL);
  sheet.DoModal();
}

TEST(DialogGolden, TheObjectPages) {
  CScopedConfigFolder folder;
  // The sheet gets plain pointers, so the pages live here as locals and outlast it.
  CObjPositionPage position;
  // Four different numbers, so two swapped fields would change the picture.
  position.m_nLeft = 120;
  position.m_nTop = 250;
  position.m_nWidth = 400;
  position.m_nHeight = 300;
  CObjOutLookPage look;
  COtherAttriPage other;
  CCirclePosPage circle;
  CLinePosPage line;
  CTextObjOutLookPage textLook;
  CCellFillPage fill;
  ExpectPagesLook(41539, {&position, &look, &other, &circle, &line, &textLook, &fill},
                  {"page-position", "page-object-look", "page-other", "page-circle-position", "page-line-position",
                   "page-text-look", "page-fill"});
}

TEST(DialogGolden, TheDocumentInformationPage) {
  // The title mixes Latin and Chinese characters, so the picture covers both in one field.
  CDocInfoPage info;
  info.m_strTitle = Utf8ToGb2312("CT 报告");
  info.m_strAuthor = Utf8ToGb2312("李医生");
  ExpectPagesLook(41713, {&info}, {"page-document-information"});
}

TEST(DialogGolden, TheCellAndTablePages) {
  CScopedConfigFolder folder;
  CCellValuePage value;
  CCellFontPage font;
  CCellOutLookPage cellLook;
  CCellTxtStylePage align;
  CTblOutLookPage tableLook;
  COtherTblAttribPage otherTable;
  CChartPage chart;
  // No member is set on these pages, so the pictures show the values their constructors give them.
  ExpectPagesLook(41492, {&value, &font, &cellLook, &align, &tableLook, &otherTable, &chart},
                  {"page-cell-number", "page-cell-font", "page-cell-look", "page-cell-alignment", "page-table-look",
                   "page-other-table", "page-chart-scale"});
}

}  // namespace
