/*
 * Checks the frame's two rulers: the scale they compute, the bands they paint, the cursor mark,
 * and the commands that start from them. Scale tests feed SetViewMeasures fixed numbers and read
 * the ticks back, while drawing tests paint first and then sample the ruler's image. The mark
 * follows screen points sent with kMessageMoveCursorPos, or mouse and timer messages to the view.
 * Menu choices and page setup take effect only once the message loop has run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/DrawTool.h"
#include "platform/Profile.h"
#include "platform/SystemMetrics.h"
#include "platform/WndBackend.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"

namespace {

// The sizes are compared first because std::equal reads as many pixels from b as a has.
bool SamePixels(const CDib& a, const CDib& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Pixels(), a.Pixels() + size_t(a.Width()) * size_t(a.Height()), b.Pixels());
}

// Invalidating only marks the window; running the pending messages does the painting, along with
// whatever else is queued.
void Paint(CWnd& wnd) {
  wnd.Invalidate(true);
  CMessageLoop::Get().RunPending();
}

TEST(RulerBar, TheMillimetreScaleAtEachZoom) {
  // Label spacing 1.5 font heights against pixels per centimetre at 96 dpi.
  struct SCase {
    int zoom;
    int tickEveryMm;
    int labelEveryMm;
  };
  // At 100 % a centimetre is 96 / 2.54, about 37.8 pixels. At 25 % it is 9.4, too tight for a
  // number on each, so labels stand every 20 mm, 18.9 pixels apart; at 10 % it takes 40 mm to get
  // 15.
  const SCase cases[] = {{100, 5, 10}, {400, 1, 10}, {50, 5, 10}, {25, 10, 20}, {10, 20, 40}};
  for (const SCase& c : cases) {
    SFrameHost host;
    CRulerBar& ruler = host.frame.HorRuler();
    ruler.SetViewMeasures(2100, c.zoom, 0, 0, 600);
    const auto ticks = ruler.ScaleTicks();
    ASSERT_GE(ticks.size(), 2u) << c.zoom;
    // Document units are tenths of a millimetre, hence the division. Ticks lie on whole pixels, so
    // the way back is inexact: 20 mm at 10 % is about 7.6 pixels. That is why the check allows 1
    // mm.
    const int firstMm = ruler.PixelsToDoc(ticks[0].posPx) / 10;
    EXPECT_NEAR(firstMm, c.tickEveryMm, 1) << c.zoom;
    // Stays 0 when no tick has a label, which then fails the comparison below.
    int firstLabel = 0;
    for (const auto& t : ticks) {
      if (t.labelled) {
        firstLabel = t.number;
        break;
      }
    }
    EXPECT_EQ(firstLabel, c.labelEveryMm) << c.zoom;
  }
  // At 100 %: a tick every 5 mm and the numbers 10, 20, ... on the centimetres.
  SFrameHost host;
  CRulerBar& ruler = host.frame.HorRuler();
  ruler.SetViewMeasures(2100, 100, 0, 0, 600);
  const auto ticks = ruler.ScaleTicks();
  // 2100 units are 210 mm, and 210 / 5 gives 42: the first tick is at 5 mm, none at 0, and the
  // last on the page's end. Index 3 is therefore 20 mm.
  ASSERT_EQ(ticks.size(), 42u);
  EXPECT_EQ(ticks[0], (CRulerBar::STick{ruler.DocToPixels(50), false, 0}));
  EXPECT_EQ(ticks[1], (CRulerBar::STick{ruler.DocToPixels(100), true, 10}));
  EXPECT_EQ(ticks[3].number, 20);
}

TEST(RulerBar, OtherUnitsFollowTheirSteps) {
  SFrameHost host;
  CRulerBar& ruler = host.frame.HorRuler();
  // 2540 units are ten inches. An eighth is 12 pixels at 100 %, so the eighth tick, index 7, falls
  // on pixel 96.
  ruler.SetViewMeasures(2540, 100, 0, 0, 600);
  const auto inches = ruler.ScaleTicks(CRulerBar::kInches);
  // 96 pixels an inch: eighths, a number on each inch.
  ASSERT_FALSE(inches.empty());
  EXPECT_EQ(inches[7], (CRulerBar::STick{96, true, 1}));
  const auto centimetres = ruler.ScaleTicks(CRulerBar::kCentimetres);
  // Numbers count in the chosen unit: the second tick reads 1 here and 10 on the millimetre scale.
  EXPECT_EQ(centimetres[1].number, 1);
}

TEST(RulerBar, ThePrintableBandInWindowColourTheRestInShadow) {
  // The width leaves room for the last sample: 2100 units are about 794 pixels, so it lies near 60
  // + 794 + 10 = 864.
  SFrameHost host(CSize(900, 700));
  CRulerBar& ruler = host.frame.HorRuler();
  host.frame.UpdateRulers();
  ruler.OnUpdateCmdUI(&host.frame, false);
  ASSERT_EQ(ruler.GetObjectRect(), host.View().GetCurrentWorkForm()->GetPrintRect());
  // Set after the two update calls, so these are the last measures the ruler gets before it
  // paints.
  ruler.SetViewMeasures(2100, 100, 20, 40, 880);
  ruler.SendMessage(kMessageMoveCursorPos, 0, 0);
  Paint(ruler);
  const int edge = 60;  // page origin plus span start
  const int y = 4 + 2;
  const CRect print = ruler.GetObjectRect();
  const CDib& image = ruler.GetImage();
  // The samples lie on both sides of the print rectangle's borders: 30 pixels inside the left one,
  // then 6 pixels outside each.
  EXPECT_EQ(image.GetPixel(edge + ruler.DocToPixels(print.left) + 30, y), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(image.GetPixel(edge + ruler.DocToPixels(print.left) - 6, y), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(image.GetPixel(edge + ruler.DocToPixels(print.right) + 6, y), GetSysColor(COLOR_BTNSHADOW));
  // Beyond the page: the ruler's face.
  EXPECT_EQ(image.GetPixel(edge + ruler.DocToPixels(2100) + 10, y), GetSysColor(COLOR_BTNFACE));
}

TEST(RulerBar, TheMarkInvertedTwiceLeavesTheImage) {
  SFrameHost host;
  for (CRulerBar* ruler : {&host.frame.HorRuler(), &host.frame.VerRuler()}) {
    Paint(*ruler);
    // A copy, because the ruler goes on drawing into its own image.
    const CDib before = ruler->GetImage();
    // May be negative, meaning no mark; sending that position back then has to leave the image
    // without one.
    const int old = ruler->GetCursorMark();
    // Equal coordinates let one point serve both rulers, as the horizontal one uses x and the
    // vertical one y. The message carries the point's address, which works because SendMessage
    // returns before the point goes out of scope.
    CPoint screen = ruler->ClientToScreen(CPoint(70, 70));
    ruler->SendMessage(kMessageMoveCursorPos, 0, LPARAM(&screen));
    EXPECT_EQ(ruler->GetCursorMark(), 70);
    EXPECT_FALSE(SamePixels(ruler->GetImage(), before));
    CPoint back = ruler->ClientToScreen(CPoint(old, old));
    ruler->SendMessage(kMessageMoveCursorPos, 0, LPARAM(&back));
    EXPECT_TRUE(SamePixels(ruler->GetImage(), before));
  }
}

// Until the mouse first moves over the view no mark is drawn; the vertical
// ruler once showed one on its top row from the start.
TEST(RulerBar, NoMarkBeforeTheMouseMoves) {
  SFrameHost host;
  for (CRulerBar* ruler : {&host.frame.HorRuler(), &host.frame.VerRuler()}) {
    EXPECT_LT(ruler->GetCursorMark(), 0);
    Paint(*ruler);
    const CDib painted = ruler->GetImage();
    // Outside the ruler on both axes: nothing may be inverted, neither a new mark nor an old one
    // that was never drawn.
    CPoint away = ruler->ClientToScreen(CPoint(-5, -5));
    ruler->SendMessage(kMessageMoveCursorPos, 0, LPARAM(&away));
    EXPECT_TRUE(SamePixels(ruler->GetImage(), painted));
  }
}

TEST(RulerBar, AMouseMoveOverTheViewMovesBothMarks) {
  SFrameHost host;
  CTableView& view = host.View();
  view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 90));
  // View and rulers have different origins, so the expected marks are worked out through screen
  // coordinates.
  const CPoint screen = view.ClientToScreen(CPoint(120, 90));
  EXPECT_EQ(host.frame.HorRuler().GetCursorMark(), host.frame.HorRuler().ScreenToClient(screen).x);
  EXPECT_EQ(host.frame.VerRuler().GetCursorMark(), host.frame.VerRuler().ScreenToClient(screen).y);
}

// The auto-scroll timer tells the rulers where the cursor is even when a
// protected document skips the mouse move it replays.
TEST(RulerBar, TheAutoScrollTimerMovesTheMarks) {
  SFrameHost host;
  CTableView& view = host.View();
  view.SetCurrentTool(nullptr);
  host.Doc().m_nProtectMode = kProtectReadOnly;
  const CPoint screen = view.ClientToScreen(CPoint(150, view.GetClientRect().bottom + 20));
  // The timer message carries no position, so the system cursor is placed first, 20 pixels below
  // the view's client area.
  SetNativeCursorPos(screen);
  view.SendMessage(WM_TIMER, CDrawTool::kAutoScrollTimer);
  EXPECT_EQ(host.frame.HorRuler().GetCursorMark(), host.frame.HorRuler().ScreenToClient(screen).x);
  EXPECT_EQ(host.frame.VerRuler().GetCursorMark(), host.frame.VerRuler().ScreenToClient(screen).y);
  host.Doc().m_nProtectMode = kProtectNone;
}

TEST(RulerBar, HidingARulerGivesTheViewItsThickness) {
  // Toggling a ruler writes to the settings file; the folder is declared before the host so that
  // it outlives it.
  CScopedConfigFolder folder;
  SFrameHost host;
  const CRect before = host.View().GetWindowRectInParent();
  const int horThickness = host.frame.HorRuler().GetThickness();
  const int verThickness = host.frame.VerRuler().GetThickness();
  EXPECT_EQ(before.top, horThickness);
  EXPECT_EQ(before.left, verThickness);
  host.Command(ID_TOGGLE_HOR_RULER);
  EXPECT_FALSE(host.frame.IsHorRulerShown());
  EXPECT_EQ(host.View().GetWindowRectInParent().top, 0);
  EXPECT_EQ(host.View().GetWindowRectInParent().Height(), before.Height() + horThickness);
  host.Command(ID_TOGGLE_VER_RULER);
  EXPECT_EQ(host.View().GetWindowRectInParent().left, 0);
  // The default of 1 makes a missing entry fail, so a 0 here must have been written.
  EXPECT_EQ(GetPrivateProfileInt("BarState", "VerRuler", 1, kSettingsFileName), 0);
  host.Command(ID_TOGGLE_HOR_RULER);
  EXPECT_EQ(host.View().GetWindowRectInParent().top, horThickness);
  CCmdUI state(ID_TOGGLE_HOR_RULER);
  state.DoUpdate(&host.frame, true);
  EXPECT_EQ(state.m_nCheck, 1);
}

TEST(RulerBar, TheRightButtonMenuReachesTheFrame) {
  CScopedConfigFolder folder;
  SFrameHost host;
  CRulerBar& ruler = host.frame.VerRuler();
  ScriptedUiRunner ui;
  ui.ExpectMenu(ID_TOGGLE_VER_RULER);
  ruler.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 50));
  // The chosen command has taken effect only after the loop has run.
  CMessageLoop::Get().RunPending();
  EXPECT_FALSE(host.frame.IsVerRulerShown());
  // Without a table the band modes are disabled.
  const CMenuData shown = ui.Menus().at(0).menu;
  // The fourth entry holds the band modes as a submenu; its first item is looked at for the grayed
  // flag.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_NE(shown[3].submenu.at(0).flags & MF_GRAYED, 0u);
}

TEST(RulerBar, ADoubleClickSendsPageSetupToTheView) {
  SFrameHost host;
  // Counted beforehand, as other messages may already be waiting.
  const size_t before = CMessageLoop::Get().PostedCount();
  host.frame.HorRuler().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 5));
  EXPECT_EQ(CMessageLoop::Get().PostedCount(), before + 1);
  // The posted command opens the view's page setup.
  ScriptedUiRunner ui;
  // Scripting the dialog this late works because the double click posts its command: the dialog
  // opens in RunPending, and none left pending shows that it did.
  ui.ExpectDialog("VEXEL_IDD_PAGE_SETUP_DLG").Click(IDCANCEL);
  CMessageLoop::Get().RunPending();
  EXPECT_EQ(ui.Pending(), 0u);
}

}  // namespace
