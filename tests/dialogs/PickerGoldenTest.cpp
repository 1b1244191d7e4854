// The pickers and their popups as they are seen: reviewed screenshots of the
// buttons closed, disabled and open, and of the popups with a hot and a
// chosen entry.

#include <gtest/gtest.h>

#include "dialogs/controls/ArrowPicker.h"
#include "dialogs/controls/ColourPicker.h"
#include "platform/Dialog.h"
#include "platform/ImageDC.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

enum { kColour = 1167, kArrow = 1204 };

SDialogTemplate Template() {
  SDialogTemplate t;
  t.name = "TEST_IDD_PICKER_LOOKS";
  t.size = CSize(160, 80);
  t.controls = {
      DlgCustom(kColour, "vexel_CColourPicker", "", DlgRect(10, 10, 50, 14)),
      DlgCustom(kArrow, "CArrowPicker", "", DlgRect(10, 40, 50, 14)),
  };
  return t;
}

// Paints the control off screen into an image of exactly its client size. The image starts out
// black, so a part the control leaves unpainted shows as black in the comparison.
CDib Painted(CDialogControl& control) {
  const CRect r = control.GetClientRect();
  CImageDC dc(r.Width(), r.Height(), RGB(0, 0, 0));
  control.Paint(dc);
  return dc.ToDib();
}

// The pending messages run first, so a repaint still queued after the last mouse move or key is
// done before the image is read.
CDib PopupImage(CPickerPopup& popup) {
  CMessageLoop::Get().RunPending();
  return popup.GetImage();
}

// The runner is declared before the dialog, so it is constructed first and destroyed last. SetUp
// begins the dialog before each body, and Colour and Arrow rely on that, as they dereference the
// control without a check.
class PickerGolden : public testing::Test {
 protected:
  void SetUp() override { dialog.BeginModal(); }
  vexel_CColourPicker& Colour() { return *dialog.GetDlgControlAs<vexel_CColourPicker>(kColour); }
  CArrowPicker& Arrow() { return *dialog.GetDlgControlAs<CArrowPicker>(kArrow); }
  ScriptedUiRunner ui;
  CDialog dialog{Template()};
};

TEST_F(PickerGolden, ColourPickerClosedTransparentDisabledAndOpen) {
  Colour().SetColour(RGB(0, 147, 0));
  EXPECT_TRUE(MatchesGolden(Painted(Colour()), "colour-picker-closed"));
  Colour().SetTransparentOption(true);
  Colour().SetColour(kNoColour);
  EXPECT_TRUE(MatchesGolden(Painted(Colour()), "colour-picker-transparent"));
  dialog.EnableDlgItem(kColour, false);
  EXPECT_TRUE(MatchesGolden(Painted(Colour()), "colour-picker-disabled"));
  // Enabled again before the drop-down, so that the open picture does not carry the disabled look
  // of the step before.
  dialog.EnableDlgItem(kColour, true);
  Colour().SetColour(RGB(255, 0, 0));
  Colour().DropDown();
  EXPECT_TRUE(MatchesGolden(Painted(Colour()), "colour-picker-open"));
  // Red chosen, Blue hot under the mouse.
  CPickerPopup& popup = *Colour().GetPopup();
  // Boxes are numbered row by row, eight to a row, so 13 = 1 * 8 + 5 is the sixth box of the
  // second row.
  const CRect blue = static_cast<CColourPickerPopup&>(popup).EntryRect(13);
  popup.SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(blue.CenterPoint()));
  EXPECT_TRUE(MatchesGolden(PopupImage(popup), "colour-popup-hot-and-chosen"));
  popup.SendMessage(WM_CANCELMODE);
}

// The empty default text removes the strip above the grid. RGB(1, 2, 3) is the colour of no box,
// which leaves the custom entry as the chosen one.
TEST_F(PickerGolden, ColourPopupWithTheCustomEntryChosenAndNoStripAbove) {
  Colour().SetDefaultText("");
  Colour().SetColour(RGB(1, 2, 3));
  Colour().DropDown();
  CPickerPopup& popup = *Colour().GetPopup();
  EXPECT_TRUE(MatchesGolden(PopupImage(popup), "colour-popup-custom-chosen"));
  popup.SendMessage(WM_CANCELMODE);
}

// What the popup draws is the popup whole, also where no window holds it.
TEST_F(PickerGolden, APopupDrawnStraightIntoAnImageIsWhatItsWindowShows) {
  Colour().SetDefaultText("");
  Colour().SetCustomText("");
  Colour().SetColour(RGB(1, 2, 3));
  Colour().DropDown();
  // The image is kept by value and taken before the cancel, because the popup is open only until
  // then.
  const CDib shown = PopupImage(*Colour().GetPopup());
  Colour().GetPopup()->SendMessage(WM_CANCELMODE);
  const CColourPickerPopup alone(RGB(1, 2, 3), "", "");
  CImageDC dc(alone.Size().cx, alone.Size().cy, RGB(0, 0, 0));
  alone.Draw(dc);
  const CDib drawn = dc.ToDib();
  // Sizes are fatal checks, since the loop below reads both images at the same coordinates.
  ASSERT_EQ(drawn.Width(), shown.Width());
  ASSERT_EQ(drawn.Height(), shown.Height());
  int differing = 0;
  // Counting the differing pixels gives one failure with a total instead of one for each pixel.
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) differing += drawn.GetPixel(x, y) != shown.GetPixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(PickerGolden, ArrowPickerAndItsPopup) {
  Arrow().SetArrow(1);
  EXPECT_TRUE(MatchesGolden(Painted(Arrow()), "arrow-picker-closed"));
  Arrow().DropDown();
  CPickerPopup& popup = *Arrow().GetPopup();
  popup.SendMessage(WM_KEYDOWN, 0x27);  // the chosen entry becomes hot
  // Arrow 1 is chosen, so the first key makes box 1 hot and this one moves on to box 2. The
  // picture then has its hot and chosen entries apart.
  popup.SendMessage(WM_KEYDOWN, 0x27);
  EXPECT_TRUE(MatchesGolden(PopupImage(popup), "arrow-popup-hot-and-chosen"));
  popup.SendMessage(WM_CANCELMODE);
}

}  // namespace
