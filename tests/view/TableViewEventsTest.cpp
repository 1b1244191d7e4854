// Input raises the host's events; a host handler may replace the document
// inside the raise, and the view goes on without what it held before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/BasicObj.h"
#include "tests/view/RecordingViewSink.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"
#include "platform/StringTable.h"

namespace {

struct SEventedView : SViewHost {
  SEventedView() : SViewHost(CSize(400, 300), 3, 1, 25) { view.SetEventSink(&sink); }
  CRecordingSink sink;
};

// The key state the view reads comes from the window layer's last input;
// the test plays the messages as the layer delivers them.
void PressKey(CTableView& view, UINT key) { view.SendMessage(WM_KEYDOWN, key, 1); }

TEST(TableViewEvents, ClicksAndKeysRaiseTheirEvents) {
  SEventedView h;
  const LPARAM onPage1 = MAKELPARAM(150, 290);
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onPage1);
  EXPECT_EQ(h.view.GetCurrentPage(), h.Sheet()->GetPage(1));
  h.view.SendMessage(WM_LBUTTONUP, 0, onPage1);
  PressKey(h.view, 'Q');
  EXPECT_EQ(h.sink.Only({"down", "up", "key"}), (std::vector<std::string>{"down", "up", "key 81"}));
  h.view.FireButtonClick("ok");
  EXPECT_EQ(h.sink.events.back(), "button ok");
}

TEST(TableViewEvents, AHandlerReplacingTheDocumentInsideARaiseBreaksNothing) {
  for (const char* during : {"down", "key 65"}) {
    SEventedView h;
    std::unique_ptr<CVexelData> next;
    h.sink.onEvent = [&](const std::string& what) {
      if (what != during) return;
      next = std::make_unique<CVexelData>();
      next->NewDocument();
      h.view.SetDocData(next.get(), 1);
      h.document.reset();  // the old pages and objects are gone
    };
    h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
    h.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
    PressKey(h.view, 'A');
    RunLoop();
    ASSERT_TRUE(next != nullptr) << during;
    EXPECT_EQ(h.view.GetCurrentWorkForm(), next->GetWorkForm(0)) << during;
    EXPECT_EQ(h.view.VisiblePages().size(), 1u) << during;
    h.document = std::move(next);
  }
}

TEST(TableViewEvents, ServicesPostAndSendToTheirWindows) {
  SEventedView h;
  h.view.PostMouseMove(CPoint(10, 20));
  h.view.PostCommand(CViewServices::CommandTarget::kView, ID_REFLOW_PAGES);
  RunLoop();  // reaches the handlers without harm
  h.view.ScrollVertically(CViewServices::kScrollPageDown);
  EXPECT_LT(h.view.GetLayoutOffset().y, 0);
  h.view.ScrollVertically(CViewServices::kScrollPageUp);
  EXPECT_EQ(h.view.GetLayoutOffset().y, 0);
}

// Three objects of width 100 between left edges 0 and 1000 end 400 apart;
// widths 101 and 200 both become 150 around their centres. One undo each.
TEST(TableViewArrange, EqualSpacingAndEqualSizes) {
  SEventedView h;
  CBasicObj a(CRect(0, 0, 100, 50)), b(CRect(300, 0, 400, 50)), c(CRect(1000, 0, 1100, 50));
  h.view.Selection() = {&c, &a, &b};
  h.view.SendMessage(WM_COMMAND, ID_SAME_HOR_SPACING);
  EXPECT_EQ(a.GetRect().left, 0);
  EXPECT_EQ(b.GetRect().left, 500);
  EXPECT_EQ(c.GetRect().left, 1000);
  h.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ(b.GetRect().left, 300);

  CBasicObj narrow(CRect(0, 0, 101, 10)), wide(CRect(200, 0, 400, 30));
  h.view.Selection() = {&narrow, &wide};
  h.view.SendMessage(WM_COMMAND, ID_SAME_WIDTH);
  EXPECT_EQ(narrow.GetRect(), CRect(50 - 75, 0, 50 + 75, 10));
  EXPECT_EQ(wide.GetRect(), CRect(300 - 75, 0, 300 + 75, 30));
  h.view.Selection().clear();
}

TEST(TableViewCommands, OverwriteToggleShowsItsStatusText) {
  SEventedView h;
  CCmdUI ui(ID_TOGGLE_OVERWRITE);
  h.view.SendMessage(WM_COMMAND, ID_TOGGLE_OVERWRITE);
  ASSERT_TRUE(h.view.OnCmdMsg(ID_TOGGLE_OVERWRITE, CN_UPDATE_COMMAND_UI, &ui));
  EXPECT_EQ(ui.m_text, LoadStringRes(59140));
  h.view.SendMessage(WM_COMMAND, ID_TOGGLE_OVERWRITE);
  h.view.OnCmdMsg(ID_TOGGLE_OVERWRITE, CN_UPDATE_COMMAND_UI, &ui);
  EXPECT_EQ(ui.m_text, LoadStringRes(41687));
}

}  // namespace
