// The numeric edit and its spin: what reads as a number, what typing keeps,
// the decimals shown, the steps, and the exchange in tenths.

#include <gtest/gtest.h>

#include <clocale>
#include <climits>

#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/FloatEdit.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Opens one small dialog per test with BeginModal, feeds it texts or spins, and reads back the
// control texts and the two exchanged members. The spin has the numeric edit as its buddy, so
// SetValue on either is read from the same text, while the plain edit carries an int counted in
// tenths. Texts set by the program skip the typing filter, which lets the tests hand the checks
// and the exchange texts a user could not type. Where a message box is due, a ScriptedUiRunner is
// created before the dialog and told of it before the call that raises it.
enum { kEdit = 1300, kSpin = 1301, kPlain = 1302 };

class CNumberDlg : public CDialog {
 public:
  // Template() is static because it builds the base class, at a time when no member of this object
  // exists yet.
  CNumberDlg() : CDialog(Template()) {}
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_NUMBERS";
    t.size = CSize(120, 60);
    // The class names give the controls the types that Edit() and Spin() cast to. kPlain remains
    // an ordinary edit, so the tenths exchange meets texts such as "inf" as they are.
    t.controls = {
        DlgClassed(DlgEdit(kEdit, DlgRect(5, 5, 50, 14)), "CFloatEdit"),
        DlgClassed(DlgSpin(kSpin, DlgRect(55, 5, 10, 14)), "CFloatSpinButton"),
        DlgEdit(kPlain, DlgRect(5, 25, 50, 14)),
    };
    return t;
  }
  // UpdateData(true) runs this from the controls to the members, UpdateData(false) the other way.
  // Each refusal test spoils one edit and leaves a readable number in the other, so the one
  // message comes from the edit under test.
  void DoDataExchange(CDataExchange& dx) override {
    DDX_FloatValue(dx, kEdit, m_value);
    DDX_FloatTenths(dx, kPlain, m_tenths);
  }
  // The cast result is dereferenced unchecked, so the id must belong to a control of exactly that
  // kind.
  CFloatEdit& Edit() { return *GetDlgControlAs<CFloatEdit>(kEdit); }
  CFloatSpinButton& Spin() { return *GetDlgControlAs<CFloatSpinButton>(kSpin); }
  // Shown when the dialog opens, so a test that wants a starting value sets it before BeginModal.
  float m_value = 0;
  // Tenths of the number in kPlain: -15 shows as "-1.5".
  int m_tenths = 0;
};

TEST(FloatEdit, ChecksReadTheCFormOnly) {
  CNumberDlg dialog;
  dialog.BeginModal();
  CFloatEdit& edit = dialog.Edit();
  edit.SetRange(-10, 10);
  struct SCase {
    const char* text;
    // 0 reads and lies in the range, 1 reads but lies outside it, 2 is no number, 3 is a sign
    // alone.
    int check;
  };
  // Both ends of the range belong to it, so "-10" and "10" give 0. "1e39" is more than a float
  // holds but still reads as a number, hence 1 and not 2. Blanks may surround a number but not
  // split it.
  const SCase cases[] = {
      {"1", 0},      {"-2.5", 0},  {"+3", 0},    {" 4 ", 0},   {".5", 0},     {"5.", 0},    {"1e1", 0},
      {"1E-2", 0},   {"-10", 0},   {"10", 0},    {"10.01", 1}, {"-11", 1},    {"1e39", 1},  {"+", 3},
      {"-", 3},      {"", 2},      {" ", 2},     {"abc", 2},   {"1a", 2},     {"1e", 2},    {"1,5", 2},
      {".", 2},      {"-.", 2},    {"--1", 2},   {"inf", 2},   {"nan", 2},    {"0x10", 2},  {"1 2", 2},
      {"+-1", 2},    {"1e+", 2},
  };
  for (const SCase& c : cases) EXPECT_EQ(edit.CheckText(c.text), c.check) << '"' << c.text << '"';
}

TEST(FloatEdit, ReportsBadTextsWhenAskedTo) {
  ScriptedUiRunner ui;
  CNumberDlg dialog;
  dialog.BeginModal();
  dialog.Edit().SetRange(0, 1);
  dialog.Edit().SetReportErrors(true);
  // Only codes 1 and 2 have a message. The lone sign returns 3 and none is scripted for it.
  ui.ExpectMessage("Given value is out of range.\n");
  ui.ExpectMessage("Characters must be a number.\n");
  EXPECT_EQ(dialog.Edit().CheckText("2"), 1);
  EXPECT_EQ(dialog.Edit().CheckText("x"), 2);
  EXPECT_EQ(dialog.Edit().CheckText("-"), 3);
}

TEST(FloatEdit, TypingKeepsWhatReadsAndDropsTheRestFromTheFirstBadCharacter) {
  CNumberDlg dialog;
  dialog.BeginModal();
  dialog.SetDlgItemText(kEdit, "");
  dialog.Edit().SetRange(-100, 100);
  struct SCase {
    const char* typed;  // the whole text after the keystrokes
    const char* kept;
  };
  // The rows share one edit and depend on their order, each starting from the text the row before
  // kept. For "-1001.59" the edit holds "-1.59" and "001" goes in after the "-1": the first 0
  // gives "-10.59", the second would leave the range, and the final 1 is dropped with it.
  const SCase cases[] = {
      {"-", "-"},  // a lone sign waits for its digits
      {"-a", "-"},
      {"-1", "-1"},
      {"-1 ", "-1"},  // blanks are swallowed
      {"-1.5", "-1.5"},
      {"-1.5e2", "-1.5"},  // "-1.5e" reads as no number, so an exponent is never typed
      {"-1.5x9", "-1.5"},  // the rest of a commit goes with the bad character
      {"-1.59", "-1.59"},
      {"-1001.59", "-10.59"},  // "-100.59" is out of range
      {"", "-10.59"},  // emptied: no number, so the text stays
      {"7", "7"},
      {"7,5", "7"},
      {"75", "75"},
      {"x5", "75"},  // a refused character typed over the "7" leaves it there
  };
  for (const SCase& c : cases) {
    dialog.UserSetText(kEdit, c.typed);
    EXPECT_EQ(dialog.GetDlgItemText(kEdit), c.kept) << '"' << c.typed << '"';
  }
}

TEST(FloatEdit, DecimalsShownNeverFall) {
  CNumberDlg dialog;
  dialog.BeginModal();
  CFloatEdit& edit = dialog.Edit();
  // The edit remembers the most decimals it has needed: none for 3, two for 1.25, three once
  // "3.125" is typed. Whole numbers set later are padded to that count.
  EXPECT_TRUE(edit.SetValue(3));
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "3");
  EXPECT_TRUE(edit.SetValue(1.25f));
  EXPECT_TRUE(edit.SetValue(3));
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "3.00");
  // Typing a longer fraction raises them too.
  dialog.UserSetText(kEdit, "3.125");
  edit.SetValue(2);
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "2.000");
  edit.SetRange(0, 5);
  // A value outside the range is refused whole: SetValue returns false, and text and value stay at
  // 2.
  EXPECT_FALSE(edit.SetValue(6));
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "2.000");
  EXPECT_EQ(edit.GetValue(), 2.0f);
  dialog.SetDlgItemText(kEdit, "x");
  EXPECT_EQ(edit.GetValue(), 0.0f);  // the minimum
}

TEST(FloatSpin, StepsItsBuddyWithinTheRange) {
  CNumberDlg dialog;
  dialog.BeginModal();
  CFloatSpinButton& spin = dialog.Spin();
  ASSERT_EQ(spin.GetBuddy(), &dialog.Edit());
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "0");
  EXPECT_EQ(dialog.GetSpinPos(kSpin), CFloatSpinButton::kMiddle);
  spin.SetRange(0, 1);
  spin.SetStep(0.25f);
  // From 0.5, steps of 0.25 reach 0.75 and then 1.0; the third would give 1.25 and is held at the
  // maximum.
  spin.SetValue(0.5f);
  dialog.UserSpin(kSpin, 1);
  EXPECT_FLOAT_EQ(spin.GetValue(), 0.75f);
  dialog.UserSpin(kSpin, 1);
  dialog.UserSpin(kSpin, 1);
  EXPECT_FLOAT_EQ(spin.GetValue(), 1.0f);  // the maximum holds
  // Four steps down lead from 1.0 to 0; the other two must leave it at the minimum.
  for (int i = 0; i < 6; ++i) dialog.UserSpin(kSpin, -1);
  EXPECT_FLOAT_EQ(spin.GetValue(), 0.0f);
  float lo = 0, hi = 0;
  spin.GetRange(lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 1.0f);
  EXPECT_EQ(spin.GetStep(), 0.25f);
}

TEST(FloatExchange, ShowsThroughTheEditAndRefusesWhatDoesNotRead) {
  ScriptedUiRunner ui;
  CNumberDlg dialog;
  dialog.m_value = 1.5f;
  dialog.BeginModal();
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "1.5");
  // Typing accepts a lone sign as a beginning, but the exchange does not take it for a value.
  dialog.SetDlgItemText(kEdit, "-");
  ui.ExpectMessage("请输入一个数。");
  EXPECT_FALSE(dialog.UpdateData(true));
  dialog.SetDlgItemText(kEdit, "+2.25");
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_value, 2.25f);
}

TEST(FloatExchange, TenthsRoundBothWaysAndRefuseWhatAnIntCannotHold) {
  ScriptedUiRunner ui;
  CNumberDlg dialog;
  dialog.BeginModal();
  struct SCase {
    const char* text;
    int tenths;
  };
  // Rounds to the nearest tenth, halves away from zero: 12.34 is 123.4 tenths and gives 123, -0.06
  // is -0.6 and gives -1, 0.05 is 0.5 and gives 1.
  for (const SCase& c : {SCase{"12.34", 123}, SCase{"2.3", 23}, SCase{"-2.3", -23}, SCase{"-0.06", -1},
                         SCase{"0.05", 1}, SCase{"100000", 1000000}}) {
    dialog.SetDlgItemText(kPlain, c.text);
    ASSERT_TRUE(dialog.UpdateData(true)) << c.text;
    EXPECT_EQ(dialog.m_tenths, c.tenths) << c.text;
  }
  // The limit applies after the scaling: 3e8 would be 3000000000 tenths, above the 2147483647 of a
  // 32-bit int.
  for (const char* text : {"3e8", "-3e8", "1e38", "inf", "nan"}) {
    // A marker value, so that a refused exchange which still wrote to the member would be noticed.
    dialog.m_tenths = 7;
    dialog.SetDlgItemText(kPlain, text);
    ui.ExpectMessage("请输入一个数。");
    EXPECT_FALSE(dialog.UpdateData(true)) << text;
    EXPECT_EQ(dialog.m_tenths, 7) << text;
  }
  dialog.m_tenths = -15;
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.GetDlgItemText(kPlain), "-1.5");
}

TEST(FloatExchange, ADecimalCommaLocaleStillReadsTheCForm) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no decimal-comma locale here";
  CNumberDlg dialog;
  dialog.BeginModal();
  dialog.Edit().SetValue(1.25f);
  EXPECT_EQ(dialog.GetDlgItemText(kEdit), "1.25");
  EXPECT_EQ(dialog.Edit().CheckText("1,25"), 2);
  EXPECT_EQ(dialog.Edit().GetValue(), 1.25f);
  // The locale belongs to the whole process and would carry over into later tests. The checks
  // before this are EXPECTs, which go on after a failure, so the line is still reached.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
