// The metafile picture object: its record, copies, drawing and the picture
// import's entry point.

#include <gtest/gtest.h>

#include "graphics/WMFFrame.h"
#include "platform/Archive.h"
#include "platform/ImageDC.h"
#include "platform/StringTable.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/HexFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr COLORREF kRed = RGB(255, 0, 0);
// An untouched CImageDC pixel reads as white too, as the preview check below relies on.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

Bytes StoreObject(const CObject* obj) {
  CArchive ar(CArchive::store);
  ar.WriteObject(obj);
  return ar.TakeBytes();
}

// The result is null when the bytes are refused, so callers check it before use.
std::unique_ptr<CWMFFrame> RedQuarterFrame(const CRect& rect) {
  return CreateMetaFilePicture(LoadHexFixture("metafile/placeable-red-quarter.wmf.hex"), rect);
}

TEST(WMFFrame, StoresItsRecordByteForByteAndReadsItBack) {
  CWMFFrame frame;
  frame.SetRect(10, 20, 30, 40);
  frame.SetLineStyle(nullptr, 0, 0);
  frame.SetLineColor(nullptr, kRed, 0);
  frame.SetLineWidth(nullptr, 3, 0);
  frame.SetPlacement(5);
  const Bytes expected = LoadHexFixture("objects/wmf-frame-empty.hex");
  EXPECT_EQ(StoreObject(&frame), expected);
  // Reads the fixture rather than the bytes just stored, so the reader is checked against the
  // fixed record and not merely against its own writer.
  CArchive in(expected);
  const std::unique_ptr<CWMFFrame> read = in.ReadOwned<CWMFFrame>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPlacement(), 5);
  EXPECT_EQ(read->GetLineColor(0), kRed);
  ASSERT_NE(read->GetMetaFile(), nullptr);
  // The record of a frame without a picture still yields a metafile object, which is empty rather
  // than null.
  EXPECT_TRUE(read->GetMetaFile()->IsEmpty());
  // A frame with a picture reads back to the same bytes.
  const std::unique_ptr<CWMFFrame> picture = RedQuarterFrame(CRect(0, 0, 254, 127));
  ASSERT_NE(picture, nullptr);
  const Bytes stored = StoreObject(picture.get());
  CArchive again(stored);
  const std::unique_ptr<CWMFFrame> back = again.ReadOwned<CWMFFrame>();
  ASSERT_NE(back, nullptr);
  // Comparing a second store with the first covers the whole record, including fields that have no
  // check of their own here.
  EXPECT_EQ(StoreObject(back.get()), stored);
}

TEST(WMFFrame, ClonesThroughTheMetafileRecordWithTheFramePenButNotThePlacement) {
  std::unique_ptr<CWMFFrame> source = RedQuarterFrame(CRect(5, 6, 259, 133));
  ASSERT_NE(source, nullptr);
  source->SetLineColor(nullptr, kRed, 0);
  source->SetLineStyle(nullptr, 2, 0);
  source->SetPlacement(9);
  // The lock is copied along with the pen, whereas the placement 9 falls back to the default.
  source->SetLock(1);
  const std::unique_ptr<CBasicObj> copy = source->Clone();
  const auto* clone = dynamic_cast<const CWMFFrame*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetRect(), CRect(5, 6, 259, 133));
  EXPECT_EQ(clone->GetLineColor(0), kRed);
  EXPECT_EQ(clone->GetLineStyle(0), 2);
  EXPECT_EQ(clone->GetLock(), 1);
  EXPECT_EQ(clone->GetPlacement(), CWMFFrame::kDefaultPlacement);
  // The clone must own a separate metafile with equal contents; a shared pointer would tie the two
  // frames' lifetimes together.
  ASSERT_NE(clone->GetMetaFile(), source->GetMetaFile());
  EXPECT_EQ(clone->GetMetaFile()->EmfBytes(), source->GetMetaFile()->EmfBytes());
  EXPECT_EQ(clone->GetMetaFile()->Header(), source->GetMetaFile()->Header());
  // Without a metafile there is nothing to clone.
  CWMFFrame none(CRect(0, 0, 10, 10), nullptr, nullptr);
  // A null metafile gives a null clone, so a caller of Clone has to be ready for that.
  EXPECT_EQ(none.Clone(), nullptr);
}

TEST(WMFFrame, DrawsTheMetafileStretchedOverItsPixelsAndItsFrame) {
  CObjectTestView view;
  // 254 x 127 units are 96 x 48 pixels at 96 dpi.
  std::unique_ptr<CWMFFrame> frame = RedQuarterFrame(CRect(0, 0, 254, 127));
  ASSERT_NE(frame, nullptr);
  frame->SetPlacement(CMetaFile::kMiddleCentre);  // stored, never used to draw
  frame->SetLineStyle(nullptr, 0, 0);
  CImageDC dc(120, 60);
  frame->Draw(&view, &dc);
  // The red quarter is checked at its inside and on both sides of its right limit: column 46 is
  // red, column 47 is not.
  EXPECT_EQ(dc.GetPixel(10, 10), kRed);
  EXPECT_EQ(dc.GetPixel(46, 22), kRed);
  EXPECT_EQ(dc.GetPixel(47, 10), kWhite);
  // The frame's line lies on the outermost columns of the 96 pixel width, 0 and 95; column 96 is
  // already outside.
  EXPECT_EQ(dc.GetPixel(0, 30), kBlack);
  EXPECT_EQ(dc.GetPixel(95, 30), kBlack);
  EXPECT_EQ(dc.GetPixel(96, 30), kWhite);
  // Drawing must leave the device's origin as it found it, or whatever is drawn next would be
  // shifted.
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
  // Not printed: nothing in a preview.
  frame->SetNoPrint(1);
  view.SetPrintPreview(true);
  CImageDC preview(120, 60);
  frame->Draw(&view, &preview);
  // Both the picture and its frame line must be missing, hence one point inside and one on the
  // edge.
  EXPECT_EQ(preview.GetPixel(10, 10), kWhite);
  EXPECT_EQ(preview.GetPixel(0, 30), kWhite);
}

TEST(WMFFrame, OffersThePicturePropertiesItem) {
  CWMFFrame frame;
  CMenuData menu;
  frame.AddMenuItems(menu);
  // Asserted, not just expected, since the lines below index the second item.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[1].id, 33158u);
  // The label is built from a string resource, and the ampersand marks O as its access key.
  EXPECT_EQ(menu[1].text, LoadStringRes(41541) + "(&O)...");
}

TEST(WMFFrame, ThePictureImportMakesOneOnlyFromAWindowsMetafile) {
  EXPECT_NE(RedQuarterFrame(CRect(0, 0, 10, 10)), nullptr);
  // These bytes start with the signature of a Windows bitmap, so the import has to refuse them by
  // content.
  EXPECT_EQ(CreateMetaFilePicture(Bytes{'B', 'M', 1, 2, 3}, CRect(0, 0, 10, 10)), nullptr);
  // A record that claims to run past the data makes the whole picture fail; no partly read frame
  // comes back.
  EXPECT_EQ(CreateMetaFilePicture(LoadHexFixture("malformed/wmf/record-past-size.hex"), CRect(0, 0, 10, 10)), nullptr);
}

}  // namespace
