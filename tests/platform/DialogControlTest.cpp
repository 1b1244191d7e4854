// Controls a template names by class, and spins: made when the dialog starts,
// driven by control id as a runner drives them.

#include "platform/DialogControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ColourDialog.h"
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/WinMessages.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Writes down what reaches it.
class CProbeControl : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CProbeControl)

 public:
  // Entries keep the order of the calls, so tests compare the whole list to check both which
  // handlers ran and in what sequence.
  std::vector<std::string> log;
  void OnCreate() override { log.push_back("create"); }
  void OnLButtonDown(UINT, CPoint p) override {
    log.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y));
    // Taking the capture inside the handler is what makes the dialog report this control as
    // capture holder after a button press; the capture tests depend on it.
    SetCapture();
  }
  void OnLButtonUp(UINT, CPoint) override {
    // Logged before the release, because releasing calls OnCaptureChanged: the list reads "up",
    // then "capture lost".
    log.push_back("up");
    ReleaseCapture();
  }
  void OnKeyDown(UINT vk) override { log.push_back("key " + std::to_string(vk)); }
  void OnChar(UINT ch) override { log.push_back("char " + std::to_string(ch)); }
  void OnSetFocus() override { log.push_back("focus"); }
  void OnKillFocus() override { log.push_back("blur"); }
  void OnCaptureChanged() override { log.push_back("capture lost"); }
  void OnDialogClosing() override { log.push_back("closing"); }
};
// Makes the class findable by the name that the template's custom controls carry; without it
// kProbe and kOther would have no class to be made from.
IMPLEMENT_DIALOG_CONTROL(CProbeControl, CDialogControl)

enum { kProbe = 1100, kOther = 1101, kMissing = 1102, kBuddy = 1103, kSpin = 1104, kLoneSpin = 1105 };

class CProbeDlg : public CDialog {
 public:
  CProbeDlg() : CDialog(Template()) {}
  // Static because the constructor passes its result to the base class, before the dialog object
  // itself exists.
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_PROBE";
    t.size = CSize(160, 100);
    // The order of the list matters. kSpin comes straight after the edit kBuddy and passes true,
    // which gives it that edit as buddy; kLoneSpin stands first without the flag and gets none.
    // kMissing names a class nobody registers, to show that the dialog still starts.
    t.controls = {
        DlgSpin(kLoneSpin, DlgRect(0, 0, 10, 14)),
        DlgCustom(kProbe, "CProbeControl", "探针", DlgRect(8, 8, 40, 16)),
        DlgCustom(kOther, "CProbeControl", "", DlgRect(60, 8, 40, 16)),
        DlgCustom(kMissing, "CNoSuchControl", "", DlgRect(8, 30, 40, 16)),
        DlgEdit(kBuddy, DlgRect(8, 50, 40, 14)),
        DlgSpin(kSpin, DlgRect(48, 50, 10, 14), true),
        DlgDefButton(IDOK, "确定", DlgRect(100, 80, 50, 14)),
    };
    return t;
  }
  // Dereferences the lookup unchecked, so call it after BeginModal and with kProbe or kOther; for
  // kMissing the dialog has no control object.
  CProbeControl& Probe(int id) { return *GetDlgControlAs<CProbeControl>(id); }
};

// The rectangle checked here comes from dialog units: x scales by 6/4 and y by 12/8. Left 8
// becomes 12, right 8+40=48 becomes 72, top 8 becomes 12 and bottom 8+16=24 becomes 36.
TEST(DialogControl, TheTemplatesClassIsMadeAtItsPlaceWhenTheDialogStarts) {
  CProbeDlg dialog;
  dialog.BeginModal();
  ASSERT_NE(dialog.GetDlgControlAs<CProbeControl>(kProbe), nullptr);
  EXPECT_NE(dialog.GetDlgControl(kProbe), dialog.GetDlgControl(kOther));
  EXPECT_EQ(dialog.GetDlgControl(kMissing), nullptr);
  EXPECT_EQ(dialog.GetDlgControl(kBuddy), nullptr);
  // Dialog units through the base units of a runner that shows nothing (6 by 12).
  EXPECT_EQ(dialog.GetDlgControl(kProbe)->GetWindowRect(), CRect(12, 12, 72, 36));
  EXPECT_EQ(dialog.Probe(kProbe).GetWindowText(), "\xCC\xBD\xD5\xEB");
  // Starting the dialog creates the control but does not give it the focus, or a "focus" entry
  // would follow.
  EXPECT_EQ(dialog.Probe(kProbe).log, std::vector<std::string>{"create"});
  // Documents never name a control into being.
  EXPECT_EQ(CRuntimeClass::FromName("CProbeControl"), nullptr);
  EXPECT_EQ(CDialogControl::ClassFromName("CProbeControl"), RUNTIME_CLASS(CProbeControl));
}

// Follows one press, release, key, character and focus change through the dialog, then compares
// both controls' logs as a whole. The press moves the focus before the handler runs, so "focus"
// precedes "down 3,4".
TEST(DialogControl, MouseKeysFocusAndCaptureReachTheControl) {
  CProbeDlg dialog;
  dialog.BeginModal();
  CProbeControl& probe = dialog.Probe(kProbe);
  CProbeControl& other = dialog.Probe(kOther);
  EXPECT_TRUE(dialog.UserMouse(kProbe, WM_LBUTTONDOWN, CPoint(3, 4)));
  EXPECT_EQ(dialog.GetFocusId(), kProbe);
  EXPECT_EQ(dialog.GetCaptureId(), kProbe);
  EXPECT_TRUE(probe.HasFocus() && probe.HasCapture());
  EXPECT_TRUE(dialog.UserMouse(kProbe, WM_LBUTTONUP, CPoint(3, 4)));
  EXPECT_EQ(dialog.GetCaptureId(), -1);
  // 0x25 is 37 in decimal, hence "key 37" in the log; 'a' likewise arrives as 97.
  EXPECT_TRUE(dialog.UserKey(kProbe, 0x25));
  EXPECT_TRUE(dialog.UserChar(kProbe, 'a'));
  EXPECT_TRUE(dialog.UserFocus(kOther));
  EXPECT_EQ(probe.log, (std::vector<std::string>{"create", "focus", "down 3,4", "up", "capture lost", "key 37",
                                                 "char 97", "blur"}));
  EXPECT_EQ(other.log, (std::vector<std::string>{"create", "focus"}));

  // A taken capture moves on, and the control that had it hears of it.
  dialog.UserMouse(kOther, WM_LBUTTONDOWN, CPoint(0, 0));
  // kOther took the capture in its own OnLButtonDown just above, so handing it to kProbe has to
  // notify kOther.
  dialog.SetControlCapture(kProbe);
  EXPECT_EQ(other.log.back(), "capture lost");

  // A disabled control gets nothing; neither do ids of other kinds.
  dialog.EnableDlgItem(kProbe, false);
  // Counted after the disabling, so an entry caused by the disabling itself would not disturb the
  // comparison.
  const size_t before = probe.log.size();
  EXPECT_FALSE(dialog.UserMouse(kProbe, WM_LBUTTONDOWN, CPoint(1, 1)));
  EXPECT_FALSE(dialog.UserKey(kProbe, 0x0D));
  EXPECT_FALSE(dialog.UserKey(kBuddy, 0x0D));
  EXPECT_EQ(probe.log.size(), before);
}

TEST(DialogControl, EndingTheDialogClosesEachControlOnce) {
  CProbeDlg dialog;
  dialog.BeginModal();
  dialog.UserClick(IDOK);
  // The click on IDOK has already ended the dialog; this second end must not add another
  // "closing".
  dialog.EndDialog(IDCANCEL);
  // Control objects outlive the end of the dialog, which is why their logs can still be read here.
  EXPECT_EQ(dialog.Probe(kProbe).log, (std::vector<std::string>{"create", "closing"}));
  EXPECT_FALSE(dialog.UserMouse(kProbe, WM_LBUTTONDOWN, CPoint(1, 1)));
}

TEST(DialogControl, SpinsStepInTheirRangeAndWriteTheirBuddy) {
  CProbeDlg dialog;
  dialog.BeginModal();
  EXPECT_EQ(dialog.GetSpinBuddy(kSpin), kBuddy);
  EXPECT_EQ(dialog.GetSpinBuddy(kLoneSpin), -1);
  dialog.SetSpinRange(kSpin, 0, 3);
  dialog.SetSpinPos(kSpin, 2);
  EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "2");
  struct SCase {
    int delta;
    int pos;
  };
  // The cases build on each other. From 2, a step of 1 gives 3, the next stays at the limit 3, -1
  // gives 2, and -5 stops at 0. UserSpin returns true even where the position cannot move.
  for (const SCase& c : {SCase{1, 3}, SCase{1, 3}, SCase{-1, 2}, SCase{-5, 0}}) {
    EXPECT_TRUE(dialog.UserSpin(kSpin, c.delta));
    EXPECT_EQ(dialog.GetSpinPos(kSpin), c.pos) << c.delta;
    EXPECT_EQ(dialog.GetDlgItemText(kBuddy), std::to_string(c.pos));
  }
  // It steps from what its buddy shows, typed or set, kept in its range.
  dialog.UserSetText(kBuddy, "2");
  dialog.UserSpin(kSpin, -1);
  EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "1");
  dialog.SetDlgItemText(kBuddy, "9");
  // The 9 is first brought into 0..3 and then stepped: 3-1=2. Stepping first would give 8, cut to
  // 3.
  dialog.UserSpin(kSpin, -1);
  EXPECT_EQ(dialog.GetDlgItemText(kBuddy), "2");
  // A reversed range turns the arrows round: up still goes towards the top.
  dialog.SetSpinRange(kLoneSpin, 10, 0);
  dialog.SetSpinPos(kLoneSpin, 5);
  dialog.UserSpin(kLoneSpin, 1);
  EXPECT_EQ(dialog.GetSpinPos(kLoneSpin), 4);
  int lower = 0, upper = 0;
  // The bounds come back as they were set, not sorted, so lower may be greater than upper.
  dialog.GetSpinRange(kLoneSpin, lower, upper);
  EXPECT_EQ(lower, 10);
  EXPECT_EQ(upper, 0);
}

// Lets steps down through and refuses steps up, keeping what the handler was given apart from the
// count of notifications.
class CRefusingSpinDlg : public CProbeDlg {
 public:
  CRefusingSpinDlg() {
    // The handler runs before the move: pos is the position still held, and the return value
    // decides whether the step happens.
    MapSpin(kSpin, [this](int pos, int delta) {
      steps.push_back({pos, delta});
      return delta < 0;
    });
    MapCommand(kSpin, [this] { ++moves; }, UDN_DELTAPOS);
  }
  std::vector<std::pair<int, int>> steps;
  int moves = 0;
};

TEST(DialogControl, ASpinHandlerSeesEachStepAndMayRefuseIt) {
  CRefusingSpinDlg dialog;
  dialog.BeginModal();
  // No range was set, so this relies on the default range holding both 49 and 50.
  dialog.SetSpinPos(kSpin, 50);
  dialog.UserSpin(kSpin, 1);
  EXPECT_EQ(dialog.GetSpinPos(kSpin), 50);
  dialog.UserSpin(kSpin, -1);
  EXPECT_EQ(dialog.GetSpinPos(kSpin), 49);
  // The refused step is recorded too, and the second one starts from 50 again because the first
  // changed nothing.
  EXPECT_EQ(dialog.steps, (std::vector<std::pair<int, int>>{{50, 1}, {50, -1}}));
  EXPECT_EQ(dialog.moves, 1) << "the dialog hears of the step that moved it only";
  dialog.EnableDlgItem(kSpin, false);
  EXPECT_FALSE(dialog.UserSpin(kSpin, -1));
}

TEST(DialogControl, ScriptsDriveCustomControlsAndSpinsById) {
  ScriptedUiRunner ui;
  // The steps are only queued here; they run inside DoModal below. The buddy starts out empty and
  // the spin counts from 0, so one step shows "1".
  ui.ExpectDialog("TEST_IDD_PROBE")
      .Mouse(kProbe, WM_LBUTTONDOWN, CPoint(5, 6))
      .Key(kProbe, 0x0D)
      .Focus(kOther)
      .Spin(kSpin, 1)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetFocusId(), kOther);
        EXPECT_EQ(d.GetDlgItemText(kBuddy), "1");
      })
      .Click(IDOK);
  CProbeDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Entries 0 and 1 are "create" and the "focus" that the press brought, so the press itself is
  // entry 2.
  EXPECT_EQ(dialog.Probe(kProbe).log[2], "down 5,6");
  EXPECT_EQ(dialog.Probe(kProbe).log[3], "key 13");
}

TEST(ColourDialog, OkGivesTheChosenColourAndCancelKeepsTheStart) {
  ScriptedUiRunner ui;
  // Answers are used in the order they are queued: the first dialog gets the colour, the second
  // the cancel.
  ui.ExpectColourDialog(RGB(1, 2, 3));
  ui.ExpectColourDialogCancel();
  CColorDialog chosen(RGB(200, 100, 50), CC_FULLOPEN | CC_ANYCOLOR);
  EXPECT_EQ(chosen.DoModal(), IDOK);
  EXPECT_EQ(chosen.GetColor(), RGB(1, 2, 3));
  CColorDialog cancelled(RGB(200, 100, 50), CC_FULLOPEN);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.GetColor(), RGB(200, 100, 50));
  ASSERT_EQ(ui.ColourDialogs().size(), 2u);
  EXPECT_EQ(ui.ColourDialogs()[0].colour, RGB(200, 100, 50));
  // CC_RGBINIT was not passed by the caller; the dialog adds it so that the start colour is used.
  EXPECT_EQ(ui.ColourDialogs()[0].flags, CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT);
}

}  // namespace
