// The style lists and combos as they are seen: reviewed screenshots of the
// dropped line-style, hatch and negative-number lists, the closed combos flat,
// hot, sunken and disabled, and the font sample tip.

#include <gtest/gtest.h>

#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/StyleLists.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

enum { kStyle = 1180, kHatch, kNegative };
constexpr int kItemHeight = 16;
constexpr int kListWidth = 120;

SDialogTemplate Template() {
  SDialogTemplate t;
  t.name = "TEST_IDD_STYLE_LOOKS";
  t.size = CSize(200, 120);
  // The class names decide which control class is created, and the casts in Style() and Hatch()
  // depend on them. The negative entries come in pairs with equal text, so an entry is known by
  // its index and not by its text.
  t.controls = {
      DlgClassed(DlgList(DlgControlKind::kDropList, kStyle, DlgRect(10, 5, 80, 80)), "CLineStyleCombo"),
      DlgClassed(DlgList(DlgControlKind::kDropList, kHatch, DlgRect(10, 25, 80, 80)), "CHatchCombo"),
      DlgClassed(DlgList(DlgControlKind::kListBox, kNegative, DlgRect(100, 5, 80, 40),
                         {"-2000.20", "-2000.20", "(-2000.20)", "(-2000.20)"}),
                 "CNegativeStyleListBox"),
  };
  return t;
}

// The list as it drops: every item one under the other, the selection (with
// the focus) where the list has it.
CDib DroppedList(CDialog& dialog, int id) {
  CDialogControl& control = *dialog.GetDlgControl(id);
  const int count = dialog.GetCount(id);
  // One row of 16 pixels per item: the twelve line styles make an image 120 by 192.
  CImageDC dc(kListWidth, count * kItemHeight);
  for (int i = 0; i < count; ++i) {
    // With nothing selected GetCurSel gives -1, which matches no row, so no item is drawn
    // highlighted.
    const UINT state = i == dialog.GetCurSel(id) ? ODS_SELECTED | ODS_FOCUS : 0;
    control.DrawListItemAt(dc, i, CRect(0, i * kItemHeight, kListWidth, (i + 1) * kItemHeight), state);
  }
  return dc.ToDib();
}

CDib Painted(CDialogControl& control) {
  const CRect r = control.GetClientRect();
  // The ground is black so that pixels the control leaves unpainted show up in the image.
  CImageDC dc(r.Width(), r.Height(), RGB(0, 0, 0));
  control.Paint(dc);
  return dc.ToDib();
}

class StyleListsGolden : public testing::Test {
 protected:
  void SetUp() override {
    // Must come first: the lines below fill controls of the running dialog.
    dialog.BeginModal();
    Style().FillStyles();
    // Adds the codes that the basic set lacks; the closed combo test selects 104, which is one of
    // them.
    Style().AddDoubleLineStyles();
    Style().SetPenColour(RGB(0, 0, 139));
    Hatch().FillHatches();
    Hatch().SetPatternColour(RGB(139, 0, 0));
  }
  CLineStyleCombo& Style() { return *dialog.GetDlgControlAs<CLineStyleCombo>(kStyle); }
  CHatchCombo& Hatch() { return *dialog.GetDlgControlAs<CHatchCombo>(kHatch); }
  ScriptedUiRunner ui;
  CDialog dialog{Template()};
};

TEST_F(StyleListsGolden, DroppedLists) {
  // SelectStyle and SelectHatch take a code, whereas SetCurSel below takes an index; hatch code 4,
  // for one, sits at index 5 behind the "NULL" entry.
  Style().SelectStyle(3);
  EXPECT_TRUE(MatchesGolden(DroppedList(dialog, kStyle), "line-style-list"));
  Hatch().SelectHatch(4);
  EXPECT_TRUE(MatchesGolden(DroppedList(dialog, kHatch), "hatch-list"));
  dialog.SetCurSel(kNegative, 2);
  EXPECT_TRUE(MatchesGolden(DroppedList(dialog, kNegative), "negative-style-list"));
}

TEST_F(StyleListsGolden, ClosedCombosFlatHotSunkenAndDisabled) {
  Style().SelectStyle(104);
  EXPECT_TRUE(MatchesGolden(Painted(Style()), "line-style-combo-flat"));
  dialog.UserMouse(kStyle, WM_MOUSEMOVE, CPoint(4, 4));
  EXPECT_TRUE(MatchesGolden(Painted(Style()), "line-style-combo-hot"));
  dialog.UserMouse(kStyle, WM_LBUTTONDOWN, CPoint(4, 4));
  EXPECT_TRUE(MatchesGolden(Painted(Style()), "line-style-combo-sunken"));
  // The release and the leave bring the combo back to flat before it is disabled, so no hot or
  // sunken border carries over into the next image.
  dialog.UserMouse(kStyle, WM_LBUTTONUP, CPoint(4, 4));
  dialog.UserMouse(kStyle, WM_MOUSELEAVE, CPoint());
  dialog.EnableDlgItem(kStyle, false);
  EXPECT_TRUE(MatchesGolden(Painted(Style()), "line-style-combo-disabled"));
  Hatch().SelectHatch(2);
  EXPECT_TRUE(MatchesGolden(Painted(Hatch()), "hatch-combo-closed"));
}

TEST(FontSampleTipGolden, SampleInItsFontOnTheTipColour) {
  ScriptedUiRunner ui;
  // Open needs an owner to tick, but here the sample is set by hand, so the ticks do nothing. It
  // is declared before the tip and so outlives it.
  struct CNobody final : CFontSampleTip::IOwner {
    void OnTipTick() override {}
  } nobody;
  CFontSampleTip tip;
  ASSERT_TRUE(tip.Open(nobody, 2));
  tip.SetSampleText(Utf8ToGb2312("中文ABC"));
  LOGFONT font;
  // A negative height asks for a character height of 18 pixels rather than a cell height.
  font.lfHeight = -18;
  font.lfCharSet = GB2312_CHARSET;
  font.lfFaceName = Utf8ToGb2312("宋体");
  tip.ShowSample(font, 40, 40);
  // Lets the messages queued by ShowSample run before the image is taken.
  CMessageLoop::Get().RunPending();
  EXPECT_TRUE(MatchesGolden(tip.GetImage(), "font-sample-tip"));
  tip.DestroyWindow();
}

}  // namespace
