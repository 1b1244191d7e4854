// The owner-drawn style lists, the flat combos' hover border and the font
// combos' sample tip: what each list holds, what it reports to its dialog,
// and how the exchange routines load and save it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/StyleLists.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/WinMessages.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

enum { kStyle = 1180, kHatch, kFace, kSize, kFlatA, kFlatB };

// One message as the dialog received it; the defaulted comparison lets a test compare the whole
// log with a list.
struct SNote {
  UINT message;
  WPARAM code;
  LPARAM id;
  friend bool operator==(const SNote&, const SNote&) = default;
};

class CListsDlg : public CDialog {
 public:
  CListsDlg() : CDialog(Template()) {
    // Counts ordinary selection changes that get through to the dialog. The count is expected to
    // stay 0, because the lists handle the notification and send their own message instead.
    MapCommand(kStyle, [this] { ++m_nSelChanges; }, CBN_SELCHANGE);
    MapCommand(kHatch, [this] { ++m_nSelChanges; }, CBN_SELCHANGE);
  }
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_STYLE_LISTS";
    t.size = CSize(200, 120);
    const auto drop = [](int id, int y, const char* cls) {
      return DlgClassed(DlgList(DlgControlKind::kDropList, id, DlgRect(10, y, 80, 80)), cls);
    };
    t.controls = {drop(kStyle, 5, "CLineStyleCombo"), drop(kHatch, 20, "CHatchCombo"),
                  drop(kFace, 35, "CFontNameCombo"),  drop(kSize, 50, "CFontSizeCombo"),
                  drop(kFlatA, 65, "CFlatComboBox"),  drop(kFlatB, 80, "CFlatComboBox")};
    return t;
  }
  void DoDataExchange(CDataExchange& dx) override {
    DDX_LineStyleCombo(dx, kStyle, m_nStyle);
    DDX_HatchCombo(dx, kHatch, m_nHatch);
  }
  // Logs whatever the controls send, in order of arrival, so a stray extra message makes the
  // comparison fail too.
  int64_t OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    m_notes.push_back({message, wParam, lParam});
    return 0;
  }
  int m_nStyle = 0;
  int m_nHatch = 0;
  int m_nSelChanges = 0;
  std::vector<SNote> m_notes;
};

class StyleListsTest : public testing::Test {
 protected:
  void SetUp() override { dialog.BeginModal(); }
  CLineStyleCombo& Style() { return *dialog.GetDlgControlAs<CLineStyleCombo>(kStyle); }
  CHatchCombo& Hatch() { return *dialog.GetDlgControlAs<CHatchCombo>(kHatch); }
  CFlatComboBox& Flat(int id) { return *dialog.GetDlgControlAs<CFlatComboBox>(id); }
  ScriptedUiRunner ui;
  CListsDlg dialog;
};

TEST_F(StyleListsTest, LineStylesSelectByCodeWithinTheSetsAdded) {
  Style().FillStyles();
  ASSERT_EQ(Style().GetCount(), 8);
  EXPECT_EQ(dialog.GetLBText(kStyle, 0), "PS_NULL");
  // Codes do not follow the index: entry 0 carries code 5 and entry 7 carries 101, so callers must
  // select by code.
  EXPECT_EQ(Style().GetItemData(0), 5u);
  EXPECT_EQ(Style().GetItemData(7), 101u);
  Style().SelectStyle(106);
  EXPECT_EQ(Style().GetCurSel(), -1) << "no double lines in the basic set";
  // Code 2 sits at index 3. That selection then serves to show that the unknown code 104 leaves
  // the list as it was.
  Style().SelectStyle(2);
  EXPECT_EQ(Style().GetCurSel(), 3);
  Style().SelectStyle(104);
  EXPECT_EQ(Style().GetCurSel(), 3) << "an unknown code changes nothing";
  // Four more entries make twelve, and 104, refused a moment ago, can now be selected.
  Style().AddDoubleLineStyles();
  ASSERT_EQ(Style().GetCount(), 12);
  Style().SelectStyle(104);
  EXPECT_EQ(dialog.GetLBText(kStyle, Style().GetCurSel()), "PS_T_FAT_B_THIN");
}

TEST_F(StyleListsTest, HatchesOfferNoHatchFirstAndSixAlikeNamedPatterns) {
  Hatch().FillHatches();
  ASSERT_EQ(Hatch().GetCount(), 7);
  // An unknown code falls back to the "NULL" entry here, whereas the line style list keeps its
  // selection.
  Hatch().SelectHatch(99);
  EXPECT_EQ(dialog.GetLBText(kHatch, Hatch().GetCurSel()), "NULL");
  for (int code = 0; code <= 5; ++code) {
    Hatch().SelectHatch(code);
    // "NULL" takes index 0, which shifts each code up by one. The six names are equal, so the
    // index is what tells the patterns apart.
    EXPECT_EQ(Hatch().GetCurSel(), code + 1);
    EXPECT_EQ(dialog.GetLBText(kHatch, code + 1), "HS_HORIZONTA");
  }
}

TEST_F(StyleListsTest, AChoiceReachesTheDialogAsItsOwnMessageWithCodeAndId) {
  Style().FillStyles();
  Style().AddDoubleLineStyles();
  Hatch().FillHatches();
  ASSERT_TRUE(dialog.UserSelect(kStyle, 9));
  ASSERT_TRUE(dialog.UserSelect(kHatch, 5));
  // The note carries the code and not the index: style entry 9 is code 103, and hatch entry 5 is
  // code 4 because of the leading "NULL".
  EXPECT_EQ(dialog.m_notes, (std::vector<SNote>{{2031, 103, kStyle}, {2030, 4, kHatch}}));
  EXPECT_EQ(dialog.m_nSelChanges, 0) << "the lists take their selection change themselves";
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_nStyle, 103);
  EXPECT_EQ(dialog.m_nHatch, 4);
}

TEST_F(StyleListsTest, LoadingSelectsTheStyleButNotTheHatch) {
  Style().FillStyles();
  Hatch().FillHatches();
  dialog.m_nStyle = 100;
  dialog.m_nHatch = 2;
  ASSERT_TRUE(dialog.UpdateData(false));
  EXPECT_EQ(dialog.GetLBText(kStyle, Style().GetCurSel()), "PS_2PIXEL_SOLID");
  // The hatch code is loaded into the control without selecting an entry, so the list still shows
  // nothing.
  EXPECT_EQ(Hatch().GetCurSel(), -1);
  // Saving gives back what was loaded, whatever the list shows.
  dialog.m_nStyle = dialog.m_nHatch = -1;
  // The members were set to -1 first, so 100 and 2 can come from the controls alone, the hatch
  // even with no entry selected.
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_nStyle, 100);
  EXPECT_EQ(dialog.m_nHatch, 2);
}

TEST_F(StyleListsTest, OneHotBorderServesEveryFlatCombo) {
  using B = CFlatComboBox::EBorder;
  // The hot border is state shared by all flat combos and IsAnyHot reads it, so the steps below
  // depend on their order.
  dialog.UserMouse(kFlatA, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_EQ(Flat(kFlatA).GetBorder(), B::kHot);
  // Straight onto the other before the first has gone flat: it waits.
  dialog.UserMouse(kFlatB, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_EQ(Flat(kFlatB).GetBorder(), B::kFlat);
  dialog.UserMouse(kFlatA, WM_MOUSELEAVE, CPoint());
  EXPECT_EQ(Flat(kFlatA).GetBorder(), B::kFlat);
  // The second combo does not turn hot by itself when the first goes flat; it takes another mouse
  // move over it.
  dialog.UserMouse(kFlatB, WM_MOUSEMOVE, CPoint(6, 5));
  EXPECT_EQ(Flat(kFlatB).GetBorder(), B::kHot);
  // A press sinks it and frees the hot border; the release leaves it flat.
  dialog.UserMouse(kFlatB, WM_LBUTTONDOWN, CPoint(6, 5));
  EXPECT_EQ(Flat(kFlatB).GetBorder(), B::kSunken);
  EXPECT_FALSE(CFlatComboBox::IsAnyHot());
  dialog.UserMouse(kFlatB, WM_MOUSEMOVE, CPoint(7, 5), MK_LBUTTON);
  EXPECT_EQ(Flat(kFlatB).GetBorder(), B::kSunken) << "no hot border while the button is down";
  dialog.UserMouse(kFlatB, WM_LBUTTONUP, CPoint(7, 5));
  EXPECT_EQ(Flat(kFlatB).GetBorder(), B::kFlat);
  // A dialog that goes with its combo hot frees the border for the next.
  dialog.UserMouse(kFlatB, WM_MOUSEMOVE, CPoint(7, 5));
  // The combo is hot at this point and gets no leave message, so the closing dialog has to release
  // the shared border.
  dialog.EndDialog(IDOK);
  EXPECT_FALSE(CFlatComboBox::IsAnyHot());
}

// ---- the font combos ----

// Faces unsorted and repeated, one of the "711" family, Latin and Chinese.
class CListedFaces final : public CFixedFontMetricsProvider {
 public:
  // Six names of which four should survive: the second "Arial" and the "711" face must go.
  std::vector<std::string> EnumScalableFaces() override {
    return {"Times New Roman", Utf8ToGb2312("宋体"), "Arial", "Ming711 Light", Utf8ToGb2312("黑体"), "Arial"};
  }
};

class FontCombosTest : public testing::Test {
 protected:
  // Runs after the members are built but before SetUp, so the provider is in place when BeginModal
  // creates the font combos.
  FontCombosTest() { SetFontMetricsProvider(std::make_unique<CListedFaces>()); }
  ~FontCombosTest() override { SetFontMetricsProvider(nullptr); }
  void SetUp() override { dialog.BeginModal(); }
  CSampleTipCombo& Combo(int id) { return *dialog.GetDlgControlAs<CSampleTipCombo>(id); }
  ScriptedUiRunner ui;
  CManualClock clock;
  CListsDlg dialog;
};

TEST_F(FontCombosTest, TheFaceListShowsEachFaceOnceWithoutTheFamilyThatDrawsNoText) {
  // The order fits a plain byte comparison of the GB2312 names: Latin letters come first, then 黑
  // (0xBA) before 宋 (0xCB).
  EXPECT_EQ(EnumTrueTypeFaces(), (std::vector<std::string>{"Arial", "Times New Roman", Utf8ToGb2312("黑体"),
                                                             Utf8ToGb2312("宋体")}));
  ASSERT_EQ(dialog.GetCount(kFace), 4);
  EXPECT_EQ(dialog.GetLBText(kFace, dialog.GetCurSel(kFace)), Utf8ToGb2312("宋体"));
}

TEST_F(FontCombosTest, TheFaceTipShowsTheHighlightedFaceWhileTheListIsOpen) {
  ASSERT_TRUE(dialog.UserDropDown(kFace, CRect(100, 200, 180, 300)));
  CFontSampleTip* tip = Combo(kFace).GetTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetSampleText(), Utf8ToGb2312("中文ABC"));
  // The tip picks up the highlighted face on a timer tick, so the clock must advance before the
  // font is read. The same holds after each new highlight.
  clock.Advance(100);
  EXPECT_EQ(tip->GetSampleFont().lfFaceName, Utf8ToGb2312("宋体"));
  // The character set follows the face: GB2312 for the Chinese one, the default set for Arial
  // further down.
  EXPECT_EQ(tip->GetSampleFont().lfCharSet, GB2312_CHARSET);
  EXPECT_EQ(tip->GetSampleFont().lfHeight, -18);
  CRect placed;
  tip->GetWindowRect(&placed);
  EXPECT_EQ(placed.left, 180) << "beside the list";
  // Moves the highlight without choosing; the tip follows it, but the selection must still be 宋体
  // once the list has closed.
  dialog.UserHighlight(kFace, 0);
  clock.Advance(100);
  EXPECT_EQ(tip->GetSampleFont().lfFaceName, "Arial");
  EXPECT_EQ(tip->GetSampleFont().lfCharSet, DEFAULT_CHARSET);
  ASSERT_TRUE(dialog.UserCloseUp(kFace));
  EXPECT_EQ(Combo(kFace).GetTip(), nullptr);
  EXPECT_EQ(dialog.GetLBText(kFace, dialog.GetCurSel(kFace)), Utf8ToGb2312("宋体")) << "closing chose nothing";
}

TEST_F(FontCombosTest, TheSizeTipShowsTheNamedSizesByTableAndOthersAsPoints) {
  struct SCase {
    int index;
    const char* text;
    int hundredthsMm;
  };
  // The first fifteen entries get their size from a table by index, and from index 15 on the text
  // is read as points: 72 points are one inch, 2540 hundredths of a millimetre, and 36 points are
  // 1270. Zero, letters and a number with a tail such as "12x" all fall back to 370.
  const SCase cases[] = {{0, "", 1267}, {9, "", 370},    {14, "", 185},    {15, "72", 2540},
                         {20, "0", 370}, {20, "ab", 370}, {20, "12x", 370}, {30, "36", 1270}};
  for (const SCase& c : cases)
    EXPECT_EQ(CFontSizeCombo::SampleHundredthsMm(c.index, c.text), c.hundredthsMm) << c.index << " " << c.text;

  // "5" stands at index 0, so the tip must take the table's 1267 and not five points.
  for (const char* size : {"5", "72"}) dialog.AddString(kSize, size);
  dialog.SetCurSel(kSize, 0);
  ASSERT_TRUE(dialog.UserDropDown(kSize, CRect(0, 0, 50, 80)));
  CFontSampleTip* tip = Combo(kSize).GetTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetSampleText(), Utf8ToGb2312("中文"));
  clock.Advance(100);
  // 1267 * 96 / 2540 is 47.9, rounded to 48; the minus sign asks for character height.
  EXPECT_EQ(tip->GetSampleFont().lfHeight, -48) << "1267 hundredths of a mm at 96 dots an inch";
  EXPECT_EQ(tip->GetSampleFont().lfFaceName, Utf8ToGb2312("宋体"));
  // The dialog going takes the open tip with it.
  dialog.EndDialog(IDCANCEL);
  EXPECT_EQ(Combo(kSize).GetTip(), nullptr);
}

}  // namespace
