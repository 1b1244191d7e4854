// Scrolling and moving that input drives: the auto-scroll timer with the
// cursor outside the client area, the page keys with the caret following,
// arrow keys moving selected objects, and Ctrl combinations reaching the host
// twice, read from the real key state.

#include <gtest/gtest.h>

#include "model/DrawTool.h"
#include "platform/Clipboard.h"
#include "platform/Gb2312.h"
#include "platform/VirtualKeys.h"
#include "platform/WndBackend.h"
#include "platform/WndInput.h"
#include "tests/view/RecordingViewSink.h"
#include "tests/view/ViewHost.h"
#include "text/TextFrame.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

struct STallView : SViewHost {
  // Three A4 pages at 100% in a client 400 x 300: far taller than the client.
  STallView() : SViewHost(CSize(400, 300), 3, 1, 100) { view.SetEventSink(&sink); }
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  CRecordingSink sink;
};

TEST(TableViewAutoScroll, TheTimerScrollsTowardsTheCursorOutsideTheClient) {
  STallView h;
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  h.view.SendMessage(WM_HSCROLL, SB_THUMBPOSITION);
  ASSERT_EQ(h.view.GetLayoutOffset(), CPoint(0, 0));
  struct SCase {
    CPoint cursor;  // client
    CPoint expectedOffset;
  } const cases[] = {
      {CPoint(200, 299), CPoint(0, 0)},    // inside: nothing
      {CPoint(200, -20), CPoint(0, 0)},    // above, at the top already
      {CPoint(200, 300), CPoint(0, -30)},  // a line: a tenth of the client height
      {CPoint(200, 400), CPoint(0, -60)}, {CPoint(200, -20), CPoint(0, -30)},
      {CPoint(-5, -20), CPoint(0, 0)},     // left, at the left edge already: up
      {CPoint(450, 400), CPoint(-30, 0)},  // right, and then no vertical step
  };
  for (const SCase& c : cases) {
    SetNativeCursorPos(h.view.ClientToScreen(c.cursor));
    ASSERT_EQ(h.view.ScreenToClient(h.view.GetCursorPos()), c.cursor);
    h.view.SendMessage(WM_TIMER, CDrawTool::kAutoScrollTimer);
    EXPECT_EQ(h.view.GetLayoutOffset(), c.expectedOffset) << c.cursor.x << "," << c.cursor.y;
  }
}

TEST(TableViewAutoScroll, PageDownTakesTheCaretAlongToItsPlaceOnScreen) {
  STallView h;
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  h.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  for (int i = 0; i < 60; ++i) {
    h.view.SendMessage(WM_CHAR, 'x');
    h.view.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  }
  h.view.SendMessage(WM_COMMAND, ID_TEXT_MOVE_TO_DOC_START);
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  const CPoint before = h.view.GetCaretPos();
  ASSERT_EQ(h.Tool().GetCaretIndex(&h.view), 0);
  h.view.SendMessage(WM_KEYDOWN, VK_NEXT, 1);
  EXPECT_EQ(h.view.GetLayoutOffset().y, -(300 - 6));
  // Lines further down, at about the same height on the screen.
  EXPECT_GT(h.Tool().GetCaretIndex(&h.view), 0);
  EXPECT_NEAR(h.view.GetCaretPos().y, before.y, 24);
  h.view.SendMessage(WM_KEYDOWN, VK_PRIOR, 1);
  EXPECT_EQ(h.view.GetLayoutOffset().y, 0);
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 0);
}

TEST(TableViewAutoScroll, AnArrowMovesBothSelectedTextBoxesAndOneUndoRestoresBoth) {
  STallView h;
  CTablePage* page = h.view.GetCurrentPage();
  auto first = std::make_unique<CTextFrame>(h.document.get(), CRect(100, 100, 500, 300));
  auto second = std::make_unique<CTextFrame>(h.document.get(), CRect(600, 100, 900, 300));
  CTextFrame* a = first.get();
  CTextFrame* b = second.get();
  page->AddObject(&h.view, std::move(first), false);
  page->AddObject(&h.view, std::move(second), false);
  h.view.Select(a, false);
  h.view.Select(b, true);
  const int step = h.view.GetMoveStep();
  h.view.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  h.view.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(a->GetRect(), CRect(100 + step, 100 + step, 500 + step, 300 + step));
  EXPECT_EQ(b->GetRect(), CRect(600 + step, 100 + step, 900 + step, 300 + step));
  h.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ(a->GetRect(), CRect(100 + step, 100, 500 + step, 300));
  EXPECT_EQ(b->GetRect(), CRect(600 + step, 100, 900 + step, 300));
  h.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ(a->GetRect(), CRect(100, 100, 500, 300));
  EXPECT_EQ(b->GetRect(), CRect(600, 100, 900, 300));
  h.view.Selection().clear();
}

TEST(TableViewAutoScroll, CtrlCCopiesThenRaisesTheKeyAndTheCtrlKeyEvents) {
  STallView h;
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  h.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  for (char c : std::string("ab")) h.view.SendMessage(WM_CHAR, uint8_t(c));
  h.view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  h.sink.events.clear();
  h.sink.onEvent = [&](const std::string& what) {
    // The copy has run before the host hears of the key.
    if (what == "key 67") {
      EXPECT_EQ(GetClipboardData(CF_TEXT).value_or("").substr(0, 2), "ab");
    }
  };

  SKeyInput ctrl;
  ctrl.vk = VK_CONTROL;
  ctrl.control = true;
  CWndInput::Key(h.view, ctrl);
  SKeyInput c;
  c.vk = 'C';
  c.control = true;
  CWndInput::Key(h.view, c);
  c.press = false;
  CWndInput::Key(h.view, c);
  ctrl.press = false;
  ctrl.control = false;
  CWndInput::Key(h.view, ctrl);
  EXPECT_EQ(h.sink.Only({"key", "ctrlkey"}), (std::vector<std::string>{"key 17", "key 67", "ctrlkey 67"}));
}

}  // namespace
