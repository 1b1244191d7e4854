/*
 * Checks a text frame's defaults, its stored record, the placement of its rows, and how it answers
 * to hits, drags and locks. The record tests all rest on text-frame-2001.hex: one compares freshly
 * stored bytes with it, the others patch or shorten those bytes before loading. FixtureFrame must
 * therefore agree with that file in each stored value. The geometry tests use a resolution of 254
 * dpi, where a pixel and a document unit are both 0.1 mm, so expected points can be worked out by
 * plain addition.
 */
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/DC.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/TextFrame.h"

namespace {

using TextFrameTest = TextLayoutTest;

size_t CountCalls(const CRecordingDC& dc, const std::string& name) {
  size_t n = 0;
  for (const CDCCall& c : dc.Calls()) n += c.name == name ? 1 : 0;
  return n;
}

// The frame of the fixture text-frame-2001.hex.
std::unique_ptr<CTextFrame> FixtureFrame() {
  auto frame = std::make_unique<CTextFrame>(nullptr, CRect(0, 0, 400, 200));
  // The shape comes first because changing it can reset line style and margins, as the ellipse
  // further down shows. Set later, it could undo the values below.
  frame->SetFrameShape(nullptr, CTextFrame::kShapeCircle);
  frame->SetInnerMargins(nullptr, 15, 15, 15, 0);
  frame->SetSides(1, 0, 1, 1);
  frame->SetLineStyle(nullptr, 102, 0);
  frame->SetLineColor(nullptr, 0x0000FF, 0);
  frame->SetLineWidth(nullptr, 3, 0);
  frame->SetVertAlign(nullptr, 2);
  frame->SetWrapType(1);
  frame->SetWrapMargins(CRect(10, 20, 30, 40));
  return frame;
}

TEST_F(TextFrameTest, NewBoxDefaults) {
  CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
  EXPECT_EQ(frame.GetChainId(), -1);
  EXPECT_EQ(frame.GetInnerMargins(), CRect(15, 15, 15, 0));
  EXPECT_EQ(frame.GetFrameShape(), CTextFrame::kShapeRectangle);
  for (int side = 0; side < 4; ++side) EXPECT_TRUE(frame.HasSide(side)) << side;
  EXPECT_EQ(frame.GetLineStyle(0), 5);
  EXPECT_EQ(frame.GetLineColor(0), COLORREF(0));
  EXPECT_EQ(frame.GetLineWidth(0), 2);
  EXPECT_NE(AsTextFrame(&frame), nullptr);

  // All four sides on, but style 5 draws no line.
  CRecordingDC dc(254);
  frame.Draw(&m_view, &dc);
  EXPECT_EQ(CountCalls(dc, "LineTo"), 0u);
  frame.SetLineStyle(nullptr, 0, 0);
  frame.SetSides(1, 0, 1, 1);
  CRecordingDC solid(254);
  frame.Draw(&m_view, &solid);
  // One line is drawn for each side that is on; side 1 is off, which leaves three.
  EXPECT_EQ(CountCalls(solid, "LineTo"), 3u);
}

TEST_F(TextFrameTest, RecordMatchesFixture) {
  auto frame = FixtureFrame();
  CArchive out(CArchive::store);
  out.WriteObject(frame.get());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  // The comparison is byte for byte, so a change in the order or width of a stored value fails
  // here even if loading still works.
  EXPECT_EQ(bytes, LoadHexFixture("text/text-frame-2001.hex"));

  CArchive in(bytes);
  std::unique_ptr<CTextFrame> loaded = in.ReadOwned<CTextFrame>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetFrameShape(), CTextFrame::kShapeCircle);
  EXPECT_EQ(loaded->GetVertAlign(), 2);
  EXPECT_EQ(loaded->GetLineStyle(0), 102);
  EXPECT_EQ(loaded->GetLineColor(0), COLORREF(0x0000FF));
  EXPECT_EQ(loaded->GetLineWidth(0), 3);
  // Checking one side that is off and one that is on catches flags read in the wrong order.
  EXPECT_FALSE(loaded->HasSide(1));
  EXPECT_TRUE(loaded->HasSide(3));
  EXPECT_EQ(loaded->GetWrapType(), 1);
  EXPECT_EQ(loaded->GetWrapMargins(), CRect(10, 20, 30, 40));

  // A copy carries the frame.
  std::unique_ptr<CBasicObj> copy = loaded->Clone();
  CArchive again(CArchive::store);
  again.WriteObject(copy.get());
  // Storing the copy compares the stored values in one go. A member that is not part of the record
  // would not be noticed here.
  EXPECT_EQ(again.TakeBytes(), bytes);
}

TEST_F(TextFrameTest, OlderRecordLoadsWithoutWrapDataAndStoresAsNewer) {
  std::vector<uint8_t> bytes = LoadHexFixture("text/text-frame-2001.hex");
  // Byte 2 is the low byte of the little-endian schema number: 2000 is 0x07D0 and 2001 is 0x07D1.
  bytes[2] = 0xD0;                        // schema 2000
  // The wrap data ends the record: 2 bytes of type and four 4-byte margins. Cutting these 18 bytes
  // leaves what schema 2000 holds.
  bytes.resize(bytes.size() - 2 - 16);  // without wrap type and margins
  CArchive in(bytes);
  std::unique_ptr<CTextFrame> loaded = in.ReadOwned<CTextFrame>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetWrapType(), 0);
  EXPECT_EQ(loaded->GetVertAlign(), 2);
  CArchive out(CArchive::store);
  out.WriteObject(loaded.get());
  const std::vector<uint8_t> stored = out.TakeBytes();
  ASSERT_EQ(stored.size(), bytes.size() + 18);
  // Storing writes schema 2001 whatever schema was loaded, which is why the record grew by 18
  // bytes.
  EXPECT_EQ(stored[2], 0xD1);
}

TEST_F(TextFrameTest, TruncatedOrUnknownRecordsFailCleanly) {
  const std::vector<uint8_t> bytes = LoadHexFixture("text/text-frame-2001.hex");
  // Tries each proper prefix, from no bytes at all to one byte short, so a cut inside any value
  // must throw.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
    CArchive in(cut);
    EXPECT_ANY_THROW((void)in.ReadOwned<CTextFrame>()) << n;
  }
  std::vector<uint8_t> unknown = bytes;
  unknown[2] = 0xD2;  // schema 2002
  CArchive in(unknown);
  EXPECT_ANY_THROW((void)in.ReadOwned<CTextFrame>());
}

TEST_F(TextFrameTest, TextAlignmentAndVerticalPlacement) {
  CTextFrame frame(nullptr, CRect(0, 0, 900, 300));
  frame.SetAlignment(&m_view, 2);
  frame.SetText(&m_view, "12");
  ASSERT_EQ(frame.GetRowCount(), 1);
  EXPECT_EQ(frame.GetAlignment(), 2);
  const CRect row = frame.GetRow(0)->GetRect();
  EXPECT_EQ(row.right, 900 - 15);  // against the right margin
  EXPECT_EQ(row.top, 0);           // a rectangle places its rows from the top edge

  // A shaped frame centres its text and can place the rows.
  frame.SetFrameShape(&m_view, CTextFrame::kShapeEllipse);
  // The change of shape overrides the right alignment set above, and also replaces line style 5
  // and the 15-unit margins.
  EXPECT_EQ(frame.GetAlignment(), 1);
  EXPECT_EQ(frame.GetLineStyle(0), 0);
  EXPECT_EQ(frame.GetInnerMargins(), CRect(0, 0, 0, 0));
  frame.SetVertAlign(&m_view, 1);
  const int h = frame.GetRow(0)->GetRect().Height();
  // For a row 50 high this is (300 - 50) / 2 - 2 = 123.
  EXPECT_EQ(frame.GetRow(0)->GetRect().top, (300 - h) / 2 - 2);
  frame.SetVertAlign(&m_view, 2);
  // The 0 is the bottom margin after the change of shape, so the row ends exactly on the lower
  // edge.
  EXPECT_EQ(frame.GetRow(0)->GetRect().top, 300 - 0 - h);
}

TEST_F(TextFrameTest, HandlesSitThreePixelsOutside) {
  CTextFrame frame(nullptr, CRect(100, 200, 500, 400));
  m_view.SetResolution(254, 254);  // at 100 %, one pixel is 0.1 mm
  bool visible = false;
  EXPECT_EQ(frame.GetHandlePoint(&m_view, 1, visible), CPoint(97, 197));
  EXPECT_TRUE(visible);
  // Handle 4 is the middle of the lower edge: x = (100 + 500) / 2 = 300 and y = 400 + 3.
  EXPECT_EQ(frame.GetHandlePoint(&m_view, 4, visible), CPoint(300, 403));
  EXPECT_EQ(frame.GetHandlePoint(&m_view, 6, visible), CPoint(503, 300));
  // A number without a handle gives (0, 0), which could also be a real position, so callers have
  // to look at the visible flag.
  EXPECT_EQ(frame.GetHandlePoint(&m_view, 10, visible), CPoint(0, 0));
  EXPECT_FALSE(visible);
}

TEST_F(TextFrameTest, BorderBandMovesTheBox) {
  CTextFrame frame(nullptr, CRect(100, 100, 500, 300));
  m_view.SetResolution(254, 254);  // 7 pixels are 7 (0.1 mm)
  // The point is 5 units left of the box, inside the 7-unit band. The next one is 6 out on both
  // axes and still hits, while x = 92 is 8 out and misses.
  EXPECT_EQ(frame.HitTest(&m_view, CPoint(95, 200), 0), CBasicObj::kBorderHandle);
  EXPECT_EQ(frame.HitTest(&m_view, CPoint(506, 306), 0), CBasicObj::kBorderHandle);
  EXPECT_EQ(frame.HitTest(&m_view, CPoint(92, 200), 0), 0);
  EXPECT_EQ(frame.HitTest(&m_view, CPoint(200, 200), 0), 1);
}

TEST_F(TextFrameTest, CircleStaysSquareAndReportsItsRadius) {
  CTextFrame frame(nullptr, CRect(0, 0, 200, 200));
  frame.SetFrameShape(&m_view, CTextFrame::kShapeCircle);
  frame.MoveHandleTo(5, CPoint(600, 300), &m_view);
  // The larger extent sets both sides while the top left corner stays: 600 x 300 becomes 600, and
  // 300 x 500 below becomes 500.
  EXPECT_EQ(frame.GetRect(), CRect(0, 0, 600, 600));
  frame.MoveHandleTo(5, CPoint(300, 500), &m_view);
  EXPECT_EQ(frame.GetRect(), CRect(0, 0, 500, 500));
  frame.SetRect(100, 200, 500, 400);
  // The centre is ((100 + 500) / 2, (200 + 400) / 2) = (300, 300), printed as 30.0 mm. The radius
  // is half the width of 400, not half the height of 200.
  EXPECT_EQ(frame.GetStatusText(), Gb("圆心:(30.0, 30.0), 半径:20.0 毫米"));
  // A rectangle keeps its shape; a locked box does not move.
  frame.SetFrameShape(&m_view, CTextFrame::kShapeRectangle);
  frame.MoveHandleTo(5, CPoint(900, 500), &m_view);
  EXPECT_EQ(frame.GetRect(), CRect(100, 200, 900, 500));
  frame.SetLock(1);
  frame.MoveHandleTo(5, CPoint(1000, 1000), &m_view);
  EXPECT_EQ(frame.GetRect(), CRect(100, 200, 900, 500));
}

TEST_F(TextFrameTest, StickyLockTakesNoClicks) {
  CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
  frame.SetLock(CTextFrame::kStickyLock);
  frame.OnLButtonDown(&m_view, 0, CPoint(100, 100));
  EXPECT_FALSE(frame.IsActive());
  CTextFrame locked(nullptr, CRect(0, 0, 400, 200));
  locked.SetLock(1);
  // The outside click has to come before the inside one, since the frame is active after that and
  // the check would prove nothing.
  locked.OnLButtonDown(&m_view, 0, CPoint(500, 100));  // outside
  EXPECT_FALSE(locked.IsActive());
  locked.OnLButtonDown(&m_view, 0, CPoint(100, 100));
  EXPECT_TRUE(locked.IsActive());
}

}  // namespace
