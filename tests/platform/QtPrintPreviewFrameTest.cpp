// The preview frame on Qt: the pages its job draws, the page keys as the
// preview widget receives them, and the window's close button, which asks
// the owner once the close event is over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/MessageLoop.h"
#include "platform/PrintPreviewFrame.h"
#include "platform/PrinterDC.h"
#include "platform/qt/QtWndWidget_p.h"

namespace {

TEST(QtPrintPreviewFrame, PagesKeysAndTheCloseButton) {
  int runs = 0;
  int closes = 0;
  CPrintPreviewFrame frame;
  const auto job = [&runs](CPrinterDC& dc) {
    ++runs;
    dc.StartDoc("preview");
    for (int page = 0; page < 2; ++page) {
      dc.StartPage();
      dc.Rectangle(100, 100, 1000, 1000);
      dc.EndPage();
    }
    dc.EndDoc();
  };
  ASSERT_TRUE(frame.CreatePreview("preview", CSize(2970, 2100), job, [&closes] { ++closes; }));
  EXPECT_GE(runs, 1);
  EXPECT_EQ(frame.GetPageCount(), 2);
  QWidget* top = QtWidgetOf(frame);
  ASSERT_NE(top, nullptr);
  QWidget* preview = nullptr;
  for (QWidget* child : top->findChildren<QWidget*>())
    if (child->inherits("QPrintPreviewWidget")) preview = child;
  ASSERT_NE(preview, nullptr);
  QTest::keyClick(preview, Qt::Key_PageDown);
  EXPECT_EQ(frame.GetCurrentPage(), 2);
  QTest::keyClick(preview, Qt::Key_PageUp);
  EXPECT_EQ(frame.GetCurrentPage(), 1);

  top->close();
  EXPECT_EQ(closes, 0);
  CMessageLoop::Get().RunPending();
  EXPECT_EQ(closes, 1);
  // The owner decides: the window is still there until it is destroyed.
  EXPECT_TRUE(frame.IsWindow());
  frame.DestroyWindow();
  EXPECT_EQ(frame.GetPageCount(), 0);
}

}  // namespace
