// The colour and arrow pickers: their popups' keys and layout, every message
// they send their dialog, and the popup's end however it comes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/controls/ArrowPicker.h"
#include "dialogs/controls/ColourPicker.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageLoop.h"
#include "platform/SystemMetrics.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Popup = CPickerPopup;
constexpr int D = Popup::kDefaultEntry;
constexpr int C = Popup::kCustomEntry;
constexpr int N = Popup::kNoEntry;

// NextEntry is static and needs no window, so the whole key table is checked with plain values.
// The grid has 8 columns and 5 rows, numbered 0 to 39 row by row: left and right step by 1, up and
// down by 8. So 9 goes up to 1 and down to 17, and 8 goes left to 7, the end of the row above.
TEST(ColourPopupKeys, MoveAsTheTableSaysFromEachKindOfEntry) {
  struct SCase {
    int hot;
    UINT key;
    bool hasDefault, hasCustom;
    int next;
  };
  const SCase cases[] = {
      // Boxes within the grid, rows wrapping.
      {9, VK_LEFT, true, true, 8},   {8, VK_LEFT, true, true, 7},    {9, VK_UP, true, true, 1},
      {9, VK_RIGHT, true, true, 10}, {7, VK_RIGHT, true, true, 8},   {9, VK_DOWN, true, true, 17},
      // Off the first box and the top row: the no-colour entry, else the custom one, else nowhere.
      {0, VK_LEFT, true, true, D},   {0, VK_LEFT, false, true, C},   {0, VK_LEFT, false, false, 0},
      {5, VK_UP, true, true, D},     {5, VK_UP, false, true, C},     {5, VK_UP, false, false, 5},
      // Past the last box and the bottom row: the custom entry, else the no-colour one, else the first box.
      {39, VK_RIGHT, true, true, C}, {39, VK_RIGHT, true, false, D}, {39, VK_RIGHT, false, false, 0},
      {34, VK_DOWN, true, true, C},  {34, VK_DOWN, true, false, D},  {34, VK_DOWN, false, false, 0},
      {31, VK_DOWN, true, true, 39},
      // From the no-colour entry.
      {D, VK_LEFT, true, true, C},   {D, VK_UP, true, true, C},      {D, VK_RIGHT, true, true, 0},
      {D, VK_DOWN, true, true, 0},   {D, VK_LEFT, true, false, D},
      // From the custom entry.
      {C, VK_LEFT, true, true, C},   {C, VK_UP, true, true, C},      {C, VK_RIGHT, true, true, D},
      {C, VK_DOWN, true, true, D},   {C, VK_RIGHT, false, true, 0},  {C, VK_DOWN, false, true, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CColourPickerPopup::NextEntry(c.hot, c.key, c.hasDefault, c.hasCustom, N), c.next)
        << "from " << c.hot << " key " << c.key << " default " << c.hasDefault << " custom " << c.hasCustom;
  }
  // Nothing hot yet: the keys start at the chosen entry, else the first box.
  EXPECT_EQ(CColourPickerPopup::NextEntry(N, VK_DOWN, true, true, 13), 13);
  // With neither a hot nor a chosen entry the key's direction does not matter, and the first box
  // becomes hot.
  EXPECT_EQ(CColourPickerPopup::NextEntry(N, VK_LEFT, true, true, N), 0);
}

// Two rows of three boxes, so up and down step by 3. A step off either end does not keep its
// column: 1 up would be -2 and lands on the last box, 5, while 4 down would be 7 and lands on 0.
TEST(ArrowPopupKeys, MoveWithinTheSixBoxesAndWrap) {
  struct SCase {
    int hot;
    UINT key;
    int next;
  };
  const SCase cases[] = {
      {1, VK_LEFT, 0},  {0, VK_LEFT, 5}, {3, VK_LEFT, 2},  {4, VK_UP, 1},    {1, VK_UP, 5},   {1, VK_RIGHT, 2},
      {2, VK_RIGHT, 3}, {5, VK_RIGHT, 0}, {1, VK_DOWN, 4}, {4, VK_DOWN, 0},  {N, VK_UP, 0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CArrowPickerPopup::NextEntry(c.hot, c.key, N), c.next) << "from " << c.hot << " key " << c.key;
  // As in the colour popup, the first key only makes the chosen entry hot and does not move from
  // it.
  EXPECT_EQ(CArrowPickerPopup::NextEntry(N, VK_RIGHT, 3), 3);
}

TEST(ColourPopupLayout, StripsComeAndGoWithTheirTexts) {
  // The width of the popup's border, which counts twice in each dimension and offsets the first
  // box from the corner.
  const int m = GetSystemMetrics(SM_CXEDGE);
  const CColourPickerPopup bare(0, "", "");
  // Eight columns and five rows of 18 pixel boxes, 144 by 90, plus the border on both sides. No
  // strip takes up room when its text is empty.
  EXPECT_EQ(bare.Size(), CSize(8 * 18 + 2 * m, 5 * 18 + 2 * m));
  EXPECT_FALSE(bare.HasEntry(D));
  EXPECT_FALSE(bare.HasEntry(C));
  EXPECT_EQ(bare.EntryAt(CPoint(m, m)), 0);
  // The last pixel of the last box: 18 * 7 + 17 = 143 and 18 * 4 + 17 = 89 within a grid of 144 by
  // 90. One pixel further would be border.
  EXPECT_EQ(bare.EntryAt(CPoint(m + 18 * 7 + 17, m + 18 * 4 + 17)), 39);
  // The border belongs to no entry. MoveTo below relies on this when it passes through the corner.
  EXPECT_EQ(bare.EntryAt(CPoint(0, 0)), N);

  const CColourPickerPopup full(0, Utf8ToGb2312("自动"), Utf8ToGb2312("其它颜色..."));
  const CRect top = full.EntryRect(D);
  const CRect bottom = full.EntryRect(C);
  // Strip, grid and strip follow each other without gaps, from the top border to the bottom one,
  // so the height is the bottom strip's end plus one border.
  EXPECT_EQ(top.top, m);
  EXPECT_EQ(full.EntryRect(0).top, top.bottom);
  EXPECT_EQ(bottom.top, full.EntryRect(39).bottom);
  EXPECT_EQ(full.Size().cy, bottom.bottom + m);
  EXPECT_EQ(full.EntryAt(top.CenterPoint()), D);
  EXPECT_EQ(full.EntryAt(bottom.CenterPoint()), C);
  // A caption wider than the grid widens the popup.
  const CColourPickerPopup wide(0, std::string(40, 'W'), "");
  EXPECT_GT(wide.Size().cx, bare.Size().cx);
  // An exact comparison, so the blank at the end of the tip counts too.
  EXPECT_STREQ(CColourPickerPopup::TipOf(35), "Pale green ");
}

// Place takes the picker's rectangle, the popup's size and the screen's size, and works without a
// window. The positions near an edge are derived from the screen's size, so the test holds for
// other screen sizes too.
TEST(PickerPopupPlacement, StaysOnTheScreenAndOpensAboveNearTheBottom) {
  const CSize screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const CSize size(150, 140);
  // The usual place is directly below the picker and flush with its left edge: the top is 121, the
  // picker's bottom, and the far corner is 100 + 150 and 121 + 140.
  EXPECT_EQ(CPickerPopup::Place(CRect(100, 100, 180, 121), size, screen), CRect(100, 121, 250, 261));
  // Near the bottom: above the picker.
  const int y = screen.cy - 50;
  // Opening below would end at y + 21 + 140, which is 111 pixels past the bottom of the screen. So
  // the popup's bottom meets the picker's top instead.
  EXPECT_EQ(CPickerPopup::Place(CRect(100, y, 180, y + 21), size, screen), CRect(100, y - 140, 250, y));
  // Near the right edge: shifted left; past the left edge: shifted right.
  EXPECT_EQ(CPickerPopup::Place(CRect(screen.cx - 60, 100, screen.cx, 121), size, screen),
            CRect(screen.cx - 150, 121, screen.cx, 261));
  // Only the left edge moves, to 0. The popup keeps its full width of 150 and its place below the
  // picker.
  EXPECT_EQ(CPickerPopup::Place(CRect(-30, 100, 50, 121), size, screen), CRect(0, 121, 150, 261));
}

// ---- the pickers on a dialog ----

enum { kColour = 1166, kArrow = 1203 };

// One message as the dialog received it: wParam as the colour or arrow value and lParam as the
// picker's control id. The defaulted comparison lets a test compare the whole sequence at once,
// order included.
struct SNote {
  UINT message;
  DWORD value;
  int id;
  friend bool operator==(const SNote&, const SNote&) = default;
};
// Used by gtest when a comparison fails. The value is printed in hex because a COLORREF keeps red
// in its low byte, so red prints as 0xff. The stream goes back to decimal before the id.
std::ostream& operator<<(std::ostream& os, const SNote& n) {
  return os << "{" << n.message << ", 0x" << std::hex << n.value << std::dec << ", " << n.id << "}";
}

// A dialog with one picker of each kind that records each control message it gets, so a test can
// check both the order and the values.
class CPickerDlg : public CDialog {
 public:
  CPickerDlg() : CDialog(Template()) {}
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_PICKERS";
    t.size = CSize(160, 80);
    t.controls = {
        DlgCustom(kColour, "vexel_CColourPicker", "", DlgRect(10, 10, 50, 14)),
        DlgCustom(kArrow, "CArrowPicker", "", DlgRect(10, 40, 50, 14)),
        DlgDefButton(IDOK, "确定", DlgRect(100, 60, 50, 14)),
    };
    return t;
  }
  // Ties both members to their pickers. Their initial values are what the pickers start with, and
  // UpdateData(true) brings a picked value back.
  void DoDataExchange(CDataExchange& dx) override {
    DDX_ColourPicker(dx, kColour, m_colour);
    DDX_ArrowPicker(dx, kArrow, m_arrow);
  }
  vexel_CColourPicker& Colour() const { return *GetDlgControlAs<vexel_CColourPicker>(kColour); }
  CArrowPicker& Arrow() const { return *GetDlgControlAs<CArrowPicker>(kArrow); }
  void Click(int id) {
    UserMouse(id, WM_LBUTTONDOWN, CPoint(2, 2));
    UserMouse(id, WM_LBUTTONUP, CPoint(2, 2));
  }

  COLORREF m_colour = RGB(255, 0, 0);
  int m_arrow = 0;
  std::vector<SNote> notes;
  // A handler that changes the picker's colour when the popup ends with OK.
  COLORREF overrideOnOk = kNoColour;

 protected:
  int64_t OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recorded before the handler below acts, so the note holds the value as it was sent.
    notes.push_back({message, DWORD(wParam), int(lParam)});
    // Changes the colour while the picker is still in the middle of ending its popup, as a real
    // handler might.
    if (message == CPN_SELENDOK && overrideOnOk != kNoColour) Colour().SetColour(overrideOnOk);
    return 0;
  }
};

void Key(CPickerPopup& popup, UINT key) { popup.SendMessage(WM_KEYDOWN, key); }
// Goes by way of the popup's corner, which is border and no entry, so the mouse enters the box
// from outside. It is for colour popups only, because the cast is unchecked.
void MoveTo(CPickerPopup& popup, int entry) {
  popup.SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(popup.GetClientRect().TopLeft()));
  const CRect r = static_cast<const CColourPickerPopup&>(popup).EntryRect(entry);
  popup.SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(r.CenterPoint()));
}

class PickerOnDialog : public testing::Test {
 protected:
  void SetUp() override {
    dialog.BeginModal();
    // A fatal failure in SetUp keeps gtest from running the body, which would otherwise
    // dereference a null picker.
    ASSERT_NE(dialog.GetDlgControlAs<vexel_CColourPicker>(kColour), nullptr);
  }
  CColourPickerPopup& OpenColour() {
    dialog.Click(kColour);
    CPickerPopup* popup = dialog.Colour().GetPopup();
    // Not an ASSERT, which can only be used in a function that returns void.
    EXPECT_NE(popup, nullptr);
    return static_cast<CColourPickerPopup&>(*popup);
  }
  ScriptedUiRunner ui;
  CPickerDlg dialog;
};

// Mouse and keys move the same hot entry: the mouse leaves it at 1, and the down key goes on from
// there to 9. Each new hot box is reported once, and the passes over the corner in MoveTo report
// nothing.
TEST_F(PickerOnDialog, EscapeAfterPassingBoxesReportsEachBoxThenTheOpeningColour) {
  CColourPickerPopup& popup = OpenColour();
  EXPECT_TRUE(dialog.Colour().IsPopupOpen());
  EXPECT_EQ(CWnd::GetCapture(), &popup);
  // Box 16 is the first of the third row. The popup found it from the picker's colour, which came
  // from m_colour.
  EXPECT_EQ(popup.GetChosen(), 16);  // red
  MoveTo(popup, 0);
  MoveTo(popup, 1);
  Key(popup, VK_DOWN);
  Key(popup, VK_ESCAPE);
  EXPECT_FALSE(dialog.Colour().IsPopupOpen());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  const COLORREF red = RGB(255, 0, 0);
  // The close-up comes before the final cancel, and both carry the opening colour again rather
  // than that of the last hot box.
  EXPECT_EQ(dialog.notes, (std::vector<SNote>{{CPN_DROPDOWN, red, kColour},
                                              {CPN_SELCHANGE, RGB(0, 0, 0), kColour},
                                              {CPN_SELCHANGE, RGB(165, 42, 0), kColour},
                                              {CPN_SELCHANGE, RGB(255, 104, 32), kColour},
                                              {CPN_CLOSEUP, red, kColour},
                                              {CPN_SELENDCANCEL, red, kColour}}));
  EXPECT_EQ(dialog.Colour().GetColour(), red);
}

TEST_F(PickerOnDialog, EnterOrAReleaseInsideTakesTheHotBox) {
  CColourPickerPopup& popup = OpenColour();
  Key(popup, VK_RIGHT);  // nothing hot yet: the chosen red
  // Moves from 16 to 17, whose colour is the one Enter takes below.
  Key(popup, VK_RIGHT);
  Key(popup, VK_RETURN);
  EXPECT_EQ(dialog.Colour().GetColour(), RGB(255, 173, 91));
  EXPECT_EQ(dialog.notes.back(), (SNote{CPN_SELENDOK, RGB(255, 173, 91), kColour}));

  CColourPickerPopup& again = OpenColour();
  MoveTo(again, 39);
  const CPoint inside = again.EntryRect(39).CenterPoint();
  again.SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(inside));
  EXPECT_EQ(dialog.Colour().GetColour(), RGB(255, 255, 255));
  // The member follows only on this exchange; picking alone changes the picker.
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_colour, RGB(255, 255, 255));
}

TEST_F(PickerOnDialog, APressOrReleaseOutsideAndDeactivationCancel) {
  // WM_CANCELMODE stands for the deactivation and has no use for the point. For the two button
  // messages (-5, -5) lies outside the popup. Box 5 is made hot first, so that there is a choice
  // to be dropped.
  for (UINT message : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP), UINT(WM_CANCELMODE)}) {
    dialog.notes.clear();
    CColourPickerPopup& popup = OpenColour();
    MoveTo(popup, 5);
    popup.SendMessage(message, 0, LParamFromPoint(CPoint(-5, -5)));
    EXPECT_FALSE(dialog.Colour().IsPopupOpen()) << message;
    EXPECT_EQ(dialog.notes.back(), (SNote{CPN_SELENDCANCEL, RGB(255, 0, 0), kColour})) << message;
    EXPECT_EQ(dialog.Colour().GetColour(), RGB(255, 0, 0));
  }
}

TEST_F(PickerOnDialog, TheCustomEntryAsksTheColourDialogAndEndsWithOkEitherWay) {
  const COLORREF outside = RGB(1, 2, 3);
  dialog.Colour().SetColour(outside);
  // The answers are used up in order and match the loop below: the first round has the colour
  // dialog cancelled, the second picks RGB(9, 8, 7).
  ui.ExpectColourDialogCancel();
  ui.ExpectColourDialog(RGB(9, 8, 7));
  for (const COLORREF expected : {outside, RGB(9, 8, 7)}) {
    dialog.notes.clear();
    CColourPickerPopup& popup = OpenColour();
    // A colour outside the table chooses the custom entry.
    EXPECT_EQ(popup.GetChosen(), C);
    // The first key makes the chosen custom entry hot without moving from it.
    Key(popup, VK_DOWN);
    EXPECT_EQ(popup.GetHot(), C);
    Key(popup, VK_RETURN);
    // Making the custom entry hot reports the picker's own colour. The colour dialog is asked
    // before the close-up, which already carries its answer, and cancelling it still ends with OK
    // and the old colour.
    EXPECT_EQ(dialog.notes, (std::vector<SNote>{{CPN_DROPDOWN, outside, kColour},
                                                {CPN_SELCHANGE, outside, kColour},
                                                {CPN_CLOSEUP, expected, kColour},
                                                {CPN_SELENDOK, expected, kColour}}));
    // Puts the colour back so that the second round also starts on the custom entry.
    dialog.Colour().SetColour(outside);
  }
  ASSERT_EQ(ui.ColourDialogs().size(), 2u);
  EXPECT_EQ(ui.ColourDialogs()[0].colour, outside);
  // Masked, so that other flags may be set as well.
  EXPECT_EQ(ui.ColourDialogs()[0].flags & (CC_FULLOPEN | CC_ANYCOLOR), CC_FULLOPEN | CC_ANYCOLOR);
}

// The option gives the no-colour entry its caption, and with it the entry itself. The mouse passes
// box 3 before coming back to that entry, so the result is not just the opening state left alone.
// Space takes the hot entry as Enter does.
TEST_F(PickerOnDialog, TheTransparentEntryGivesNoColour) {
  dialog.Colour().SetTransparentOption(true);
  EXPECT_EQ(Gb2312ToUtf8(dialog.Colour().GetDefaultText()), "透明");
  dialog.Colour().SetColour(kNoColour);
  CColourPickerPopup& popup = OpenColour();
  EXPECT_EQ(popup.GetChosen(), D);
  MoveTo(popup, 3);
  MoveTo(popup, D);
  Key(popup, VK_SPACE);
  EXPECT_EQ(dialog.Colour().GetColour(), kNoColour);
  // With no entry for it, no colour chooses the custom entry.
  dialog.Colour().SetDefaultText("");
  EXPECT_EQ(OpenColour().GetChosen(), C);
  Key(*dialog.Colour().GetPopup(), VK_ESCAPE);
}

// With tracking on, the picker takes blue as soon as box 13 is hot, before anything is confirmed.
// The handler's colour outlasts the end of the popup, and one more change message follows the OK.
// It carries the blue of the popup's choice, not the handler's colour.
TEST_F(PickerOnDialog, TrackingTakesEachColourPassedAndAHandlersChangeIsReported) {
  dialog.Colour().SetTracking(true);
  CColourPickerPopup& popup = OpenColour();
  MoveTo(popup, 13);
  EXPECT_EQ(dialog.Colour().GetColour(), RGB(0, 0, 255));
  dialog.overrideOnOk = RGB(7, 7, 7);
  Key(popup, VK_RETURN);
  EXPECT_EQ(dialog.Colour().GetColour(), RGB(7, 7, 7));
  EXPECT_EQ(dialog.notes.back(), (SNote{CPN_SELCHANGE, RGB(0, 0, 255), kColour}));
}

// In mode 1 the picker's colour is its text colour and the fill does not follow it. The popup's
// chosen box, 5, comes from that text colour.
TEST_F(PickerOnDialog, ModeOneTakesTheTextColour) {
  dialog.Colour().SetMode(1);
  dialog.Colour().SetColour(RGB(0, 0, 139));
  EXPECT_EQ(dialog.Colour().GetTextColour(), RGB(0, 0, 139));
  EXPECT_NE(dialog.Colour().GetFillColour(), RGB(0, 0, 139));
  EXPECT_EQ(OpenColour().GetChosen(), 5);
  Key(*dialog.Colour().GetPopup(), VK_ESCAPE);
}

TEST_F(PickerOnDialog, TheArrowPickerChoosesItsValueAndReportsInItsOwnMessages) {
  dialog.Click(kArrow);
  CPickerPopup* popup = dialog.Arrow().GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetChosen(), 0);
  // The first key makes the chosen arrow 0 hot and reports it; the second wraps round to 5. Hence
  // the two change messages below.
  Key(*popup, VK_LEFT);
  Key(*popup, VK_LEFT);
  Key(*popup, VK_RETURN);
  EXPECT_EQ(dialog.Arrow().GetArrow(), 5);
  EXPECT_EQ(dialog.notes, (std::vector<SNote>{{APN_DROPDOWN, 0, kArrow},
                                              {APN_SELCHANGE, 0, kArrow},
                                              {APN_SELCHANGE, 5, kArrow},
                                              {APN_CLOSEUP, 5, kArrow},
                                              {APN_SELENDOK, 5, kArrow}}));
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_arrow, 5);
  dialog.m_arrow = 2;
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.Arrow().GetArrow(), 2);
}

// The dialog lives on the heap so that it can be destroyed in the middle of the test, while its
// popup still holds the mouse capture.
TEST(PickerLifetime, APickerGoingWithItsPopupOpenEndsItTellingNobody) {
  ScriptedUiRunner ui;
  auto dialog = std::make_unique<CPickerDlg>();
  dialog->BeginModal();
  dialog->Click(kColour);
  ASSERT_NE(CWnd::GetCapture(), nullptr);
  dialog.reset();
  // The popup went with it: nothing holds the capture, and what is pending
  // reaches no freed window.
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  CMessageLoop::Get().RunPending();
}

// The dialog object outlives EndDialog here, so its picker and notes can still be read. Only the
// drop-down was reported; neither a close-up nor a cancel follows it.
TEST(PickerLifetime, EndingTheDialogClosesTheOpenPopupSilently) {
  ScriptedUiRunner ui;
  CPickerDlg dialog;
  dialog.BeginModal();
  dialog.Click(kArrow);
  dialog.EndDialog(IDCANCEL);
  EXPECT_FALSE(dialog.Arrow().IsPopupOpen());
  EXPECT_EQ(dialog.notes, (std::vector<SNote>{{APN_DROPDOWN, 0, kArrow}}));
}

}  // namespace
