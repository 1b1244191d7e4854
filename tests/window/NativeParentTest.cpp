// A window inside a host program's own widget: placed and shown there, sized
// by the host, closed by it, and free to delete itself while it closes.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "platform/NativeParent.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Deletes itself once destroyed, as a window owned by nobody does.
class CSelfDeletingWnd : public CLogWnd {
 public:
  CSelfDeletingWnd(CMessageLog& log, bool& deleted) : CLogWnd(log), m_deleted(deleted) {}
  ~CSelfDeletingWnd() override { m_deleted = true; }

 protected:
  void PostNcDestroy() override { delete this; }

 private:
  bool& m_deleted;
};

TEST(NativeParent, TheHostPlacesSizesAndClosesTheWindow) {
  QWidget host;
  host.resize(300, 200);
  host.show();
  CMessageLog log;
  bool deleted = false;
  auto* wnd = new CSelfDeletingWnd(log, deleted);
  ASSERT_TRUE(wnd->Create(0, CRect(10, 20, 110, 70), nullptr, 1));
  ASSERT_TRUE(AttachToNativeParent(*wnd, &host));
  QWidget* widget = WidgetOf(*wnd);
  EXPECT_EQ(widget->parentWidget(), &host);
  EXPECT_EQ(widget->geometry(), QRect(10, 20, 100, 50));
  EXPECT_FALSE(widget->isVisible());  // hidden it was, hidden it stays
  wnd->ShowWindow(SW_SHOW);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_FALSE(AttachToNativeParent(*wnd, nullptr));

  log.clear();
  widget->resize(160, 90);
  EXPECT_EQ(wnd->GetClientRect(), CRect(0, 0, 160, 90));
  EXPECT_NE(std::find(log.begin(), log.end(), "WM_SIZE"), log.end());

  // The close only posts: the window goes after the host's call returned.
  widget->close();
  EXPECT_FALSE(deleted);
  RunLoop();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(host.findChildren<QWidget*>().size(), 0);
}

}  // namespace
