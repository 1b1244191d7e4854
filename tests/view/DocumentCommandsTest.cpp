// The view's dialog commands as a user reaches them by command id: the date
// and time inserted at the caret, a symbol inserted at the caret, and the
// sheet's watermark.

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/DateDlg.h"
#include "dialogs/SymbolDlg.h"
#include "dialogs/WatermarkDlg.h"
#include "platform/Gb2312.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr char kDateDialog[] = "VEXEL_IDD_DATEDIALOG";
constexpr char kWatermarkDialog[] = "VEXEL_IDD_WATERMARK_DLG";

// The constructor clicks in the body text, and the tests rely on that click for a caret at index 0
// before any command runs. Sending button up at the same point as button down ends the click
// without a drag, so nothing is selected.
struct SCaretView : SViewHost {
  SCaretView() : SViewHost(CSize(900, 700), 1, 1, 100) {
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  }
  // The cast is unchecked, so it holds only while the view's text tool really is a CTextTool.
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  // The document text is GB2312 and is converted so that it compares with the UTF-8 literals here.
  // Lengths passed to substr on the result therefore count UTF-8 bytes, three for each Chinese
  // character.
  std::string Text() { return Gb2312ToUtf8(Tool().GetDocText(&view)); }
  // The high word of the first parameter and the control handle are both zero, which is how a menu
  // choice arrives.
  LRESULT Command(UINT id) { return view.SendMessage(WM_COMMAND, id, 0); }
};

// Takes the calendar year and a month from 1 to 12, while std::tm counts years from 1900 and
// months from 0: 2026 and 3 become 126 and 2. The weekday counts from Sunday as 0 and is not
// worked out from the date, so a caller must pass the matching one, such as 4 for Thursday 5 March
// 2026.
std::tm LocalTime(int year, int month, int day, int weekday, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_wday = weekday;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

std::vector<std::string> ListEntries(const CDialog& d, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < d.GetCount(id); ++i) entries.push_back(Gb2312ToUtf8(d.GetLBText(id, i)));
  return entries;
}

// ---- the date and time ----

TEST(DateTimeCommand, TheListShowsTheClocksMomentInFourteenForms) {
  // One moment and the whole list it must produce, in list order, because the vectors are compared
  // entry by entry.
  struct SCase {
    std::tm now;
    std::vector<std::string> forms;
  };
  // The first moment has one-digit fields, which must appear without padding. The second has
  // two-digit month and day and a zero minute, which must still be written as 0分; its month 12 is
  // spelled with a leading 一 or 壹.
  const SCase cases[] = {
      {LocalTime(2026, 3, 5, 4, 9, 7, 4),
       {"2026/3/5", "2026-3-5", "2026.3.5", "2026年3月", "2026年3月5日", "2026年3月5日星期四", "9时7分4秒", "9时7分",
        "二○二六年三月", "二○二六年三月五日", "二○二六年三月五日星期四", "贰零贰陆年叁月", "贰零贰陆年叁月伍日",
        "贰零贰陆年叁月伍日星期四"}},
      {LocalTime(2030, 12, 25, 3, 23, 0, 59),
       {"2030/12/25", "2030-12-25", "2030.12.25", "2030年12月", "2030年12月25日", "2030年12月25日星期三",
        "23时0分59秒", "23时0分", "二○三○年一十二月", "二○三○年一十二月二十五日", "二○三○年一十二月二十五日星期三",
        "贰零叁零年壹拾贰月", "贰零叁零年壹拾贰月贰拾伍日", "贰零叁零年壹拾贰月贰拾伍日星期三"}},
  };
  for (const SCase& c : cases) {
    CManualClock clock;
    // The forms are exact texts, so the moment is fixed before the command can read the clock.
    clock.SetLocalTime(c.now);
    SCaretView h;
    ScriptedUiRunner ui;
    ui.ExpectDialog(kDateDialog)
        .Inspect([&](CDialog& d) {
          EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "日期和时间");
          EXPECT_EQ(ListEntries(d, CDateDlg::kFormatList), c.forms);
          EXPECT_EQ(d.GetCurSel(CDateDlg::kFormatList), 0);
        })
        .Click(IDOK);
    h.Command(ID_INSERT_DATE_TIME);
    // The script chooses no entry, so OK inserts the first form, the one selected when the dialog
    // opens.
    EXPECT_EQ(h.Text().substr(0, c.forms[0].size()), c.forms[0]);
  }
}

TEST(DateTimeCommand, ADoubleClickInsertsTheChosenFormAtTheCaretAndCancelNothing) {
  CManualClock clock;
  clock.SetLocalTime(LocalTime(2026, 3, 5, 4, 9, 7, 4));
  SCaretView h;
  ScriptedUiRunner ui;
  // Selecting a form before Cancel shows that the choice alone inserts nothing: the caret must
  // still be at 0.
  ui.ExpectDialog(kDateDialog).Select(CDateDlg::kFormatList, 5).Click(IDCANCEL);
  h.Command(ID_INSERT_DATE_TIME);
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 0);
  h.view.SendMessage(WM_CHAR, 'x');
  h.view.SendMessage(WM_CHAR, 'y');
  // Moves the caret between x and y, so that an insertion at the end of the text would fail the
  // comparison below.
  h.view.SendMessage(WM_KEYDOWN, VK_LEFT);
  ui.ExpectDialog(kDateDialog).Select(CDateDlg::kFormatList, 5).DoubleClick(CDateDlg::kFormatList);
  h.Command(ID_INSERT_DATE_TIME);
  // The expected text is 26 bytes long: 24 for the date form and one each for x and y. Taking up
  // to 30 bytes also catches stray text straight after the y.
  EXPECT_EQ(h.Text().substr(0, 30), "x2026年3月5日星期四y");
  // One cell for each character: 4 digits, 年, 1 digit, 月, 1 digit, 日 and 星期四.
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 2 * (1 + 12));
}

// No dialog is scripted in either protection mode, and the unmoved caret shows that nothing was
// inserted. Each mode gets a new view.
TEST(DateTimeCommand, AProtectedDocumentOpensNoDialogAndInsertsNothing) {
  for (int mode : {kProtectReadOnly, kProtectFormFill}) {
    SCaretView h;
    h.document->m_nProtectMode = mode;
    ScriptedUiRunner ui;
    h.Command(ID_INSERT_DATE_TIME);
    EXPECT_TRUE(ui.Dialogs().empty()) << mode;
    EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 0) << mode;
  }
}

// ---- the symbol ----

TEST(SymbolCommand, TheChosenSymbolGoesInAtTheCaret) {
  SCaretView h;
  ScriptedUiRunner ui;
  // Cell indexes start at 0, so index 3 is the fourth cell, which holds Δ in the Greek set.
  const CPoint fourth = CSymbolGrid::CellRect(3).CenterPoint();
  // Both scripts are queued before the first call and used in order. This one presses OK with no
  // symbol picked, which must leave the caret at 0; the next one clicks the Greek tab before the
  // cell, since the cell's symbol depends on the set shown.
  ui.ExpectDialog("VEXEL_IDD_SYMBLE_DLG").Click(IDOK);
  ui.ExpectDialog("VEXEL_IDD_SYMBLE_DLG")
      .Mouse(CSymbolDlg::kGrid, WM_LBUTTONDOWN, CSymbolGrid::TabRect(CSymbolDlg::kGreekSet).CenterPoint())
      .Mouse(CSymbolDlg::kGrid, WM_LBUTTONUP, CSymbolGrid::TabRect(CSymbolDlg::kGreekSet).CenterPoint())
      .Mouse(CSymbolDlg::kGrid, WM_LBUTTONDOWN, fourth)
      .Mouse(CSymbolDlg::kGrid, WM_LBUTTONUP, fourth)
      .Click(IDOK);
  h.view.InsertSymbol();
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 0);
  h.view.InsertSymbol();
  // Δ takes two bytes in UTF-8, hence the length of 2. The caret index of 2 below is a separate
  // count, two for one character.
  EXPECT_EQ(h.Text().substr(0, 2), "Δ");
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 2);
}

// ---- the watermark ----

TEST(WatermarkCommand, TheSheetsWatermarkRoundTripsThroughTheDialog) {
  // The size the sheet starts with, the list entry the dialog must then show, the entry the script
  // picks and the size expected after OK. Entries 0, 1 and 2 stand for 6000, 5000 and 4000; 4500
  // matches none, so the list opens without a selection and OK must keep 4500.
  struct SCase {
    int size;
    int entry;  // -1: none selected
    int chosenEntry;
    int stored;
  };
  const SCase cases[] = {
      {6000, 0, 2, 4000},
      {5000, 1, 0, 6000},
      {4000, 2, 1, 5000},
      {4500, -1, -1, 4500},
  };
  for (const SCase& c : cases) {
    SCaretView h;
    SWatermark mark;
    mark.text = Utf8ToGb2312("保密");
    mark.size = int16_t(c.size);
    mark.direction = 1;
    h.Sheet()->SetWatermark(mark);
    // Cleared after the watermark is set up, so that the modified state of 1 read at the end comes
    // from the dialog's OK.
    h.document->SetModified(0);
    ScriptedUiRunner ui;
    // The reference is kept because the size step is added only for the cases that choose an
    // entry.
    ScriptedDialog& script = ui.ExpectDialog(kWatermarkDialog).Inspect([&](CDialog& d) {
      EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "水印");
      EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CWatermarkDlg::kTextCombo)), "保密");
      EXPECT_EQ(d.GetCurSel(CWatermarkDlg::kSizeList), c.entry);
      EXPECT_EQ(d.GetCheckedRadioButton(CWatermarkDlg::kSlantedRadio, CWatermarkDlg::kLevelRadio),
                CWatermarkDlg::kLevelRadio);
      // The test gives the mark no font, yet the dialog must open on 宋体 and OK must store that
      // name.
      EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(CWatermarkDlg::kFaceList, d.GetCurSel(CWatermarkDlg::kFaceList))),
                "宋体");
      for (const std::string& face : ListEntries(d, CWatermarkDlg::kFaceList))
        EXPECT_EQ(face.find("711"), std::string::npos) << face;
    });
    if (c.chosenEntry >= 0) script.Select(CWatermarkDlg::kSizeList, c.chosenEntry);
    // The mark starts level with direction 1, so clicking the slanted radio must bring the stored
    // direction to 0.
    script.SetText(CWatermarkDlg::kTextCombo, "DRAFT").Click(CWatermarkDlg::kSlantedRadio).Click(IDOK);
    h.Command(ID_WATERMARK);
    const SWatermark& stored = h.Sheet()->GetWatermark();
    EXPECT_EQ(stored.text, "DRAFT");
    EXPECT_EQ(stored.size, c.stored) << c.size;
    EXPECT_EQ(stored.direction, 0);
    EXPECT_EQ(stored.font, Utf8ToGb2312("宋体"));
    EXPECT_EQ(h.document->IsModified(), 1);
  }
}

TEST(WatermarkCommand, DeleteRemovesTheWatermarkAndCancelKeepsItUnmodified) {
  SCaretView h;
  SWatermark mark;
  mark.text = "COPY";
  h.Sheet()->SetWatermark(mark);
  h.document->SetModified(0);
  // Works off what the setup left pending, a repaint included. Without it the update rectangle
  // checked after Cancel could stem from the setup.
  RunLoop();
  ScriptedUiRunner ui;
  ui.ExpectDialog(kWatermarkDialog).SetText(CWatermarkDlg::kTextCombo, "DRAFT").Click(IDCANCEL);
  h.Command(ID_WATERMARK);
  EXPECT_EQ(h.Sheet()->GetWatermark(), mark);
  EXPECT_EQ(h.document->IsModified(), 0);
  EXPECT_FALSE(h.view.GetUpdateRect(nullptr));

  // Delete is the last step of the script: it takes effect and ends the dialog without a click on
  // OK.
  ui.ExpectDialog(kWatermarkDialog).Click(CWatermarkDlg::kDeleteButton);
  h.Command(ID_WATERMARK);
  EXPECT_EQ(h.Sheet()->GetWatermark().text, "");
  EXPECT_EQ(h.document->IsModified(), 1);
  // The sheet is painted again without the watermark.
  EXPECT_TRUE(h.view.GetUpdateRect(nullptr));
}

TEST(WatermarkCommand, AFaceThisSystemLacksSelectsNoneAndStays) {
  SCaretView h;
  SWatermark mark;
  mark.text = "COPY";
  mark.font = "NoSuchFace";
  h.Sheet()->SetWatermark(mark);
  ScriptedUiRunner ui;
  // With no face selected, OK must not overwrite the stored name with an empty or default one.
  ui.ExpectDialog(kWatermarkDialog)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(CWatermarkDlg::kFaceList), -1); })
      .Click(IDOK);
  h.Command(ID_WATERMARK);
  EXPECT_EQ(h.Sheet()->GetWatermark().font, "NoSuchFace");
}

}  // namespace
