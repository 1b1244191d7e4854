// The recording device context: what drawing code asks of a DC, in order.

#include <gtest/gtest.h>

#include "platform/DC.h"

namespace {

// Draws on a recording device context and compares what it logged, then asks the same object for
// its state. Each drawing or selecting call adds one line in call order, with its arguments as
// plain numbers, so expected values are the numeric forms of the GDI constants. The second test
// builds the context as a printer and checks that one restore undoes nested saves.
TEST(DCRecording, LogsTheCallsOfASmallDrawing) {
  CRecordingDC dc;
  // A COLORREF holds red in its low byte, so this red is logged as 255, while the blue of the
  // brush below becomes 255 * 65536 = 16711680.
  CPen old = dc.SelectObject(CPen(PS_DASH, 1, RGB(255, 0, 0)));
  CBrush oldBrush = dc.SelectObject(CBrush(HS_CROSS, RGB(0, 0, 255)));
  int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.SetViewportOrg(10, 20);
  dc.Rectangle(0, 0, 30, 40);
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  dc.TextOut(5, 6, "ab");
  // Putting the old objects back logs the defaults: a solid white brush (16777215), a solid black
  // pen of width 0, and background mode 2, OPAQUE.
  dc.SelectObject(oldBrush);
  dc.SelectObject(old);
  dc.SetBkMode(oldMode);
  EXPECT_EQ(dc.Lines(), (std::vector<std::string>{
                            "SelectPen(1,1,255)",
                            "SelectBrush(2,16711680,4)",
                            "SetBkMode(1)",
                            "SetViewportOrg(10,20)",
                            "Rectangle(0,0,30,40)",
                            "MoveTo(1,2)",
                            "LineTo(3,4)",
                            "TextOut(5,6,\"ab\")",
                            "SelectBrush(0,16777215,0)",
                            "SelectPen(0,0,0)",
                            "SetBkMode(2)",
                        }));
  // State answers as on any DC.
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3, 4));
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_FALSE(dc.IsPrinting());
  EXPECT_EQ(dc.GetPixel(0, 0), kNoColor);
}

TEST(DCRecording, AnyDcCanRecordAndSaveRestoreIsWhole) {
  CRecordingDC printer(600, true);
  EXPECT_TRUE(printer.IsPrinting());
  EXPECT_EQ(printer.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
  printer.Clear();
  int level = printer.SaveDC();
  printer.SetROP2(R2_XORPEN);
  printer.SetTextColor(RGB(1, 2, 3));
  printer.SetWindowOrg(5, 5);
  CRgn r = CRgn::FromRect(CRect(0, 0, 10, 10));
  printer.SelectClipRgn(&r);
  printer.SaveDC();
  printer.SetROP2(R2_NOT);
  // Restoring to a level number drops the inner save too, so the raster operation returns to
  // R2_COPYPEN and not to the R2_XORPEN saved second.
  EXPECT_TRUE(printer.RestoreDC(level));
  EXPECT_EQ(printer.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(printer.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(printer.GetWindowOrg(), CPoint(0, 0));
  CRgn clip;
  EXPECT_FALSE(printer.GetClipRgn(clip));
  // Both saves are gone by now, so a relative restore finds nothing and reports false.
  EXPECT_FALSE(printer.RestoreDC(-1));
  // One advance per byte: 5 for "a", then 5 and 0 for the two bytes of one character.
  const int dx[] = {5, 5, 0};
  printer.ExtTextOut(1, 2, ETO_CLIPPED, nullptr, "a\xd6\xd0", dx);
  EXPECT_EQ(printer.Calls().back().ToString(), "ExtTextOut(1,2,4,5,5,0,\"a\xd6\xd0\")");
}

}  // namespace
