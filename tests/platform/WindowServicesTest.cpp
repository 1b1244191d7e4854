// Window services: the Qt back end and the in-memory one behave alike.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "platform/Dib.h"
#include "platform/WindowServices.h"
#include "tests/support/HeadlessWindowServices.h"

namespace {

// Notes what a back end reports, so that both back ends can be held to the same expectations.
class CPaintLog : public CWindowEvents {
 public:
  void OnPaint(CDC& dc, const CRect& rc) override {
    painted.push_back(rc);
    // Paint the whole client red: only the invalid area may change.
    dc.FillSolidRect(CRect(0, 0, 1000, 1000), RGB(255, 0, 0));
  }
  void OnTimer(UINT id) override { timers.push_back(id); }
  std::vector<CRect> painted;
  std::vector<UINT> timers;
};

// Runs the same checks on both back ends.
void CheckPaintingAndCaret(CWindowServices& w, CPaintLog& log) {
  // The steps build on one another: this blue ground is what the later pixel checks compare with,
  // and the headless test still reads it at (30, 20). The client must be at least 40 by 30.
  auto dc = w.GetClientDC();
  dc->FillSolidRect(CRect(0, 0, 40, 30), RGB(0, 0, 255));  // immediate drawing
  EXPECT_EQ(dc->GetPixel(5, 5), RGB(0, 0, 255));
  dc.reset();
  // Right and bottom are exclusive, so (19, 14) is the last pixel to turn red, while (20, 14) and
  // (10, 15) stay blue.
  CRect rc(10, 10, 20, 15);
  w.InvalidateRect(&rc, true);
  w.UpdateWindow();
  // Fatal on failure, because the next line reads the first entry.
  ASSERT_EQ(log.painted.size(), 1u);
  EXPECT_EQ(log.painted[0], rc);
  auto check = w.GetClientDC();
  EXPECT_EQ(check->GetPixel(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(check->GetPixel(19, 14), RGB(255, 0, 0));
  EXPECT_EQ(check->GetPixel(20, 14), RGB(0, 0, 255));  // outside the invalid area
  EXPECT_EQ(check->GetPixel(10, 15), RGB(0, 0, 255));
  w.UpdateWindow();
  EXPECT_EQ(log.painted.size(), 1u);  // nothing left to paint

  // Caret: created hidden, hides and shows nest.
  w.CreateCaret(2, 16);
  EXPECT_FALSE(w.IsCaretVisible());
  w.ShowCaret();
  EXPECT_TRUE(w.IsCaretVisible());
  // Two hides need two shows: after the first show one hide is still outstanding and the caret
  // stays hidden, after the second it is visible.
  w.HideCaret();
  w.HideCaret();
  w.ShowCaret();
  EXPECT_FALSE(w.IsCaretVisible());
  w.ShowCaret();
  EXPECT_TRUE(w.IsCaretVisible());
  w.ShowCaret();  // an extra show does not bank a hide
  w.HideCaret();
  EXPECT_FALSE(w.IsCaretVisible());
  w.ShowCaret();
  w.SetCaretPos(CPoint(5, 6));
  EXPECT_EQ(w.GetCaretPos(), CPoint(5, 6));
  // Never in the image.
  EXPECT_EQ(w.GetClientDC()->GetPixel(5, 6), RGB(0, 0, 255));
  w.DestroyCaret();
  EXPECT_FALSE(w.IsCaretVisible());

  w.SetCursor(CCursorId::Named("VEXEL_IDC_ROTATE"));
  EXPECT_EQ(w.GetCursor(), CCursorId::Named("VEXEL_IDC_ROTATE"));
  w.SetCursor(CCursorId::System(IDC_SIZEWE));
  EXPECT_EQ(w.GetCursor().system, IDC_SIZEWE);
  w.SetCapture();
  EXPECT_TRUE(w.HasCapture());
  w.ReleaseCapture();
  EXPECT_FALSE(w.HasCapture());
  // Only the round trip is compared, so the check does not depend on where the window stands on
  // the screen.
  EXPECT_EQ(w.ScreenToClient(w.ClientToScreen(CPoint(3, 4))), CPoint(3, 4));
  // No timer 77 was set, which KillTimer reports by returning false.
  EXPECT_FALSE(w.KillTimer(77));
}

TEST(WindowServices, HeadlessPaintsCaretsAndAnswersMenus) {
  CPaintLog log;
  CHeadlessWindowServices w(&log, CSize(100, 80));
  CheckPaintingAndCaret(w, log);
  // The caret shows on the screen copy only.
  w.CreateCaret(2, 10);
  // This point lies in the blue ground and outside the repainted rectangle, so its inverse is
  // known: (0, 0, 255) becomes (255, 255, 0).
  w.SetCaretPos(CPoint(30, 20));
  w.ShowCaret();
  EXPECT_EQ(w.Screen().GetPixel(30, 20), RGB(255, 255, 0));  // blue inverted
  EXPECT_EQ(w.Image().GetPixel(30, 20), RGB(0, 0, 255));

  w.SetTimer(2000, 100);
  // Timers are fired by hand here, without waiting; an id that was not set fires nothing and
  // leaves no entry in the log.
  EXPECT_TRUE(w.FireTimer(2000));
  EXPECT_FALSE(w.FireTimer(3));
  EXPECT_EQ(log.timers, std::vector<UINT>{2000});
  EXPECT_TRUE(w.KillTimer(2000));

  w.SetKeyDown(VK_CONTROL, true);
  // The sign bit of the key state means that the key is down, hence the test for a negative value.
  EXPECT_LT(w.GetKeyState(VK_CONTROL), 0);
  EXPECT_EQ(w.GetKeyState(VK_SHIFT), 0);

  CMenuData menu = {{101, "&Copy\tCtrl+C", MF_STRING, {}}, CMenuItem::Separator(),
                    {0, "More", MF_POPUP, {{102, "Checked", MF_CHECKED, {}}, {103, "Grayed", MF_GRAYED, {}}}}};
  // One answer serves one menu: the first call returns 102, found inside the submenu, and the
  // second returns 0 as if dismissed. Both menus are recorded all the same.
  w.AnswerPopup(102);
  EXPECT_EQ(w.TrackPopupMenu(menu, CPoint(1, 2)), 102u);
  EXPECT_EQ(w.TrackPopupMenu(menu, CPoint(1, 2)), 0u);
  ASSERT_EQ(w.ShownMenus().size(), 2u);
  EXPECT_EQ(w.ShownMenus()[0].menu, menu);
}

TEST(WindowServices, QtWindowPaintsIntoItsRetainedImageAndRunsTimers) {
  CPaintLog log;
  auto w = CreateQtWindowServices(&log, CSize(120, 90));
  EXPECT_EQ(w->GetClientRect(), CRect(0, 0, 120, 90));
  CheckPaintingAndCaret(*w, log);
  w->SetTimer(7, 1);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Qt delivers timers only while events are processed, so the loop pumps them itself. Waiting for
  // two ticks shows that the timer repeats, and the five seconds keep a dead timer from hanging
  // the test.
  while (log.timers.size() < 2 && std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GE(log.timers.size(), 2u);
  EXPECT_EQ(log.timers.front(), 7u);
  EXPECT_TRUE(w->KillTimer(7));
  EXPECT_EQ(w->GetKeyState(VK_SHIFT), 0);
}

TEST(WindowServices, LibraryCursorsAreDrawn) {
  for (const std::string& name : LibraryCursorNames()) {
    CDib pic = LibraryCursorPicture(name);
    ASSERT_EQ(pic.Width(), 32) << name;
    int black = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) black += pic.GetPixel(x, y) == RGB(0, 0, 0);
    // The threshold only proves that something is drawn; the shape itself is not compared.
    EXPECT_GT(black, 15) << name;
  }
  EXPECT_TRUE(LibraryCursorPicture("NO_SUCH_CURSOR").IsEmpty());
}

}  // namespace
