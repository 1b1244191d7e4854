/*
 * Tests pictures from their bytes to their pixels: the records of images and frames, the natural
 * size, the layout in the three display modes, the drawing, the page background and whole
 * documents. The record tests build the expected bytes by hand with Append and ClassRecord and
 * compare them with what the archive stores or reads. The layout test calls the static
 * LayoutPicture directly, and the drawing test then follows one of its cases through to the device
 * calls. The last test stores and opens a document repeatedly until its bytes have to agree.
 */
#include "graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/FrameImage.h"
#include "model/FilledObj.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "tests/graphics/PictureTestFiles.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"

namespace {

using Bytes = std::vector<uint8_t>;
using SPart = CImage::SPart;

// Each value goes out as four bytes, lowest first, so 0x12345678 becomes 78 56 34 12.
void Append(Bytes& out, std::initializer_list<uint32_t> dwords) {
  for (const uint32_t v : dwords)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// The class record of an object: new class, schema, name.
Bytes ClassRecord(int schema, const std::string& name) {
  // The name length takes two bytes, of which the upper one is written as 0, so the helper is good
  // for names shorter than 256 letters.
  Bytes out{0xFF, 0xFF, uint8_t(schema), uint8_t(schema >> 8), uint8_t(name.size()), 0};
  for (const char c : name) out.push_back(uint8_t(c));
  return out;
}

TEST(ImageRecord, IsTheBaseRecordTheBitmapInPlaceAndTheMode) {
  auto dib = SolidDibmap(RGB(1, 2, 3), 3, 2);
  // The bytes are copied here because the bitmap moves into the image below and dib is empty after
  // that.
  const Bytes file(dib->Bytes().begin(), dib->Bytes().end());
  // Three pixels of 24 bits take 9 bytes, padded to 12 for each row; two rows and the 54 bytes of
  // headers make 78.
  ASSERT_EQ(file.size(), 78u);
  CImage image(CRect(1, 2, 3, 4), nullptr, std::move(dib));
  image.SetDisplayMode(CImage::kTiled);
  Bytes expected = ClassRecord(2000, "CImage");
  // The rectangle, the lock, the no-print mark and the length of the bitmap file that follows.
  Append(expected, {1, 2, 3, 4, 0, 0, 78});
  expected.insert(expected.end(), file.begin(), file.end());
  Append(expected, {1});
  EXPECT_EQ(StoreObject(&image), expected);
  const auto read = LoadObject<CImage>(expected);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDisplayMode(), CImage::kTiled);
  EXPECT_EQ(StoreObject(read.get()), expected);
}

// The frame's fields after the picture's record, as each schema has them.
Bytes FrameRecord(int schema) {
  // Newer schemas only add fields at the end, so the record of one schema is the start of the next
  // apart from the schema number.
  Bytes out = ClassRecord(schema, "CFrameImage");
  Append(out, {0, 0, 400, 200, 0, 0, 0, 2});  // rectangle, lock, no-print, empty bitmap, stretched
  Append(out, {1, 0x00FF00, 7});              // frame style, colour, width
  if (schema >= 2001) Append(out, {1});       // keep proportions
  if (schema >= 2002) {
    out.insert(out.end(), {3, 0});            // wrap type
    Append(out, {10, 20, 30, 40});
  }
  // A string is stored as one length byte followed by its letters, with no closing zero.
  if (schema >= 2003) out.insert(out.end(), {4, 'L', 'o', 'g', 'o'});
  if (schema >= 2004) Append(out, {0x12345678});
  return out;
}

// A field that a schema lacks must read as its default, such as margins of (25, 0, 25, 0) before
// 2002. Only the 2004 record can come back byte for byte, since storing writes the newest schema.
TEST(FrameImageRecord, ReadsEverySchemaAndWritesTheNewest) {
  for (int schema = 2000; schema <= 2004; ++schema) {
    SCOPED_TRACE(schema);
    const auto frame = LoadObject<CFrameImage>(FrameRecord(schema));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetRect(), CRect(0, 0, 400, 200));
    EXPECT_EQ(frame->GetLineStyle(0), 1);
    EXPECT_EQ(frame->GetLineColor(0), COLORREF(0x00FF00));
    EXPECT_EQ(frame->GetLineWidth(0), 7);
    EXPECT_EQ(frame->GetKeepProportions(), schema >= 2001 ? 1 : 0);
    EXPECT_EQ(frame->GetWrapType(), schema >= 2002 ? 3 : 0);
    EXPECT_EQ(frame->GetWrapMargins(), schema >= 2002 ? CRect(10, 20, 30, 40) : CRect(25, 0, 25, 0));
    EXPECT_EQ(frame->GetFieldName(), schema >= 2003 ? "Logo" : "");
    EXPECT_EQ(frame->GetExtraValue(), schema >= 2004 ? 0x12345678u : CImage::kDefaultExtraValue);
    if (schema == 2004) {
      EXPECT_EQ(StoreObject(frame.get()), FrameRecord(2004));
    }
  }
  // The schemas just outside both ends of the range must be refused, not read as the nearest known
  // one.
  for (const int schema : {1999, 2005}) {
    Bytes bytes = FrameRecord(2004);
    bytes[2] = uint8_t(schema);
    bytes[3] = uint8_t(schema >> 8);
    CArchive ar(bytes);
    try {
      ar.ReadOwned<CFrameImage>();
      ADD_FAILURE() << schema << " was read";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
  }
}

TEST(ImageNaturalSize, IsThePixelsAtTheScreensResolutionRounded) {
  CObjectTestView view;
  view.SetZoomState(0, 250);  // the zoom does not count
  CImage image(CRect(10, 20, 30, 40), nullptr, SolidDibmap(0, 200, 100));
  image.UpdateNaturalSize(&view);
  // At 96 dpi a pixel is 254 / 96 units: 200 pixels give 529.2 and 100 give 264.6, rounded to 529
  // and 265.
  EXPECT_EQ(image.GetNaturalSize(), CSize(529, 265));
  EXPECT_EQ(view.GetZoom(), 250);
  image.RestoreOriginalSize(&view);
  // The corner at (10, 20) stays where it is and the natural size is added to it.
  EXPECT_EQ(image.GetRect(), CRect(10, 20, 539, 285));
  CImage empty;
  empty.UpdateNaturalSize(&view);
  EXPECT_EQ(empty.GetNaturalSize(), CSize(0, 0));
}

// A centred picture wider than its rectangle is cut on both sides: 529 - 300 leaves 229 units
// over, so the source starts at 114 * 200 / 529 = 43 and is 300 * 200 / 529 = 113 pixels wide.
// Tiles start at the top left and the last one is cut, so 200 of 400 units show 100 of 200 pixels.
// A natural size of zero gives no parts, which also keeps it from being used as a divisor or a
// step.
TEST(ImageLayout, CentresCutsTilesAndStretches) {
  const CSize pixels(200, 100), natural(529, 265);
  struct SCase {
    const char* what;
    int mode;
    CSize rect;
    CSize natural;
    // Each part pairs a target in document units, relative to the object, with a source in bitmap
    // pixels.
    std::vector<SPart> parts;
  } cases[] = {
      {"centred, cut across", CImage::kCentred, CSize(300, 300), natural,
       {{CRect(0, 17, 300, 282), CRect(43, 0, 156, 100)}}},
      {"centred, all of it", CImage::kCentred, CSize(600, 400), natural,
       {{CRect(35, 67, 564, 332), CRect(0, 0, 200, 100)}}},
      {"centred without a natural size", CImage::kCentred, CSize(600, 400), CSize(0, 0), {}},
      {"tiled: the last column from the left half", CImage::kTiled, CSize(1000, 200), CSize(400, 200),
       {{CRect(0, 0, 400, 200), CRect(0, 0, 200, 100)},
        {CRect(400, 0, 800, 200), CRect(0, 0, 200, 100)},
        {CRect(800, 0, 1000, 200), CRect(0, 0, 100, 100)}}},
      {"tiled: the last row cut", CImage::kTiled, CSize(400, 300), CSize(400, 200),
       {{CRect(0, 0, 400, 200), CRect(0, 0, 200, 100)}, {CRect(0, 200, 400, 300), CRect(0, 0, 200, 50)}}},
      {"tiled without a natural size", CImage::kTiled, CSize(400, 300), CSize(0, 200), {}},
      {"stretched", CImage::kStretched, CSize(50, 60), natural, {{CRect(0, 0, 50, 60), CRect(0, 0, 200, 100)}}},
      {"another mode stretches", 7, CSize(50, 60), natural, {{CRect(0, 0, 50, 60), CRect(0, 0, 200, 100)}}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CImage::LayoutPicture(c.mode, c.rect, c.natural, pixels), c.parts) << c.what;
  }
}

TEST(ImageDraw, PutsThePartsInPixelsAtTheObjectAndTheOriginBack) {
  CObjectTestView view;
  CImage image(CRect(254, 254, 254 + 300, 254 + 300), nullptr, SolidDibmap(0, 200, 100));
  image.SetDisplayMode(CImage::kCentred);
  CRecordingDC dc;
  image.Draw(&view, &dc);
  // (0, 17, 300, 282) in pixels from the object's corner at (96, 96).
  const std::vector<std::string> expected{"OffsetViewportOrg(96,96)", "StretchDIBits(0,6,113,101,43,0,113,100,200,100,13369376)",
                                          "SetViewportOrg(0,0)"};
  // The edges are converted one by one and then subtracted: 17 units become 6 pixels and 282
  // become 107, so the height is 101. Converting the height of 265 by itself would give 100. The
  // last number is the SRCCOPY raster operation.
  std::vector<std::string> lines = dc.Lines();
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));

  // Without a view only the stretched mode draws, in document units.
  CRecordingDC bare;
  image.Draw(nullptr, &bare);
  EXPECT_TRUE(bare.Lines().empty());
  image.SetDisplayMode(CImage::kStretched);
  image.Draw(nullptr, &bare);
  EXPECT_EQ(bare.Lines(), (std::vector<std::string>{"StretchDIBits(0,0,300,300,0,0,200,100,200,100,13369376)"}));
}

TEST(PageBackground, IsDrawnTiledOrStretchedOverThePaper) {
  CObjectTestView view;
  view.document.NewDocument();
  CWorkForm* sheet = view.document.GetWorkForm(0);
  view.SetCurrentWorkForm(sheet);
  auto dib = std::make_unique<CDibmap>();
  CDib two(2, 1);
  two.SetPixel(0, 0, RGB(255, 0, 0));
  two.SetPixel(1, 0, RGB(0, 0, 255));
  two.SetBitCount(24);
  dib->SetFileImage(two.WriteBmp());
  auto background = std::make_unique<CImage>(CRect(), nullptr, std::move(dib));
  // The sheet takes ownership below; this pointer stays usable for changing the mode because the
  // sheet keeps the image.
  CImage* picture = background.get();
  picture->SetDisplayMode(CImage::kTiled);
  sheet->SetBackground(std::move(background));
  CImageDC tiled(40, 40);
  sheet->GetPage(0)->DrawPage(&view, tiled);
  // Tiles of two pixels at 96 dpi past the paper's outline: red, blue, red, blue across.
  EXPECT_EQ(tiled.GetPixel(2, 10), RGB(255, 0, 0));
  EXPECT_EQ(tiled.GetPixel(3, 10), RGB(0, 0, 255));
  EXPECT_EQ(tiled.GetPixel(4, 10), RGB(255, 0, 0));
  EXPECT_EQ(tiled.GetPixel(5, 10), RGB(0, 0, 255));
  picture->SetDisplayMode(CImage::kStretched);
  CImageDC stretched(40, 40);
  sheet->GetPage(0)->DrawPage(&view, stretched);
  // The 40 pixel device shows just the upper left part of the paper, so even its last column is
  // still within the red half.
  EXPECT_EQ(stretched.GetPixel(2, 10), RGB(255, 0, 0));  // the left half of the paper is red
  EXPECT_EQ(stretched.GetPixel(39, 10), RGB(255, 0, 0));
}

// Serialize is told by its last argument whether to load or store, which has to match the mode of
// the archive.
Bytes StoreDocument(CVexelData& doc) {
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  return ar.TakeBytes();
}

TEST(PictureDocument, OpensAndStoresTheSameBytes) {
  CVexelData doc;
  doc.NewDocument();
  CWorkForm* sheet = doc.GetWorkForm(0);
  sheet->SetBackground(std::make_unique<CImage>(CRect(), nullptr, SolidDibmap(RGB(9, 9, 9))));
  auto filled = std::make_unique<CFilledObj>(CRect(0, 0, 100, 100));
  filled->SetFillImage(nullptr, std::make_unique<CImage>(CRect(), nullptr, SolidDibmap(RGB(1, 1, 1))));
  sheet->GetPage(0)->AppendObject(std::move(filled));
  auto frame = std::make_unique<CFrameImage>(CRect(5, 5, 50, 50), nullptr, SolidDibmap(RGB(2, 2, 2)));
  frame->SetFieldName("Logo");
  sheet->GetPage(0)->AppendObject(std::move(frame));
  // What a document opens to stores the same bytes again, the pictures' among them.
  const Bytes first = StoreDocument(doc);
  CVexelData opened;
  CArchive in(first);
  ASSERT_EQ(opened.Serialize(in, "", true), 1);
  // The first bytes are not compared with these. The bytes are required to be stable from the
  // first opening on.
  const Bytes stored = StoreDocument(opened);
  CVexelData again;
  CArchive in2(stored);
  ASSERT_EQ(again.Serialize(in2, "", true), 1);
  EXPECT_EQ(StoreDocument(again), stored);
  // The filled object was appended first, so the frame is at index 1.
  auto* picture = DynamicDowncast<CFrameImage>(again.GetWorkForm(0)->GetPage(0)->Objects().at(1).get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetFieldName(), "Logo");
  EXPECT_EQ(picture->GetDib().Decoded()->GetPixel(0, 0), RGB(2, 2, 2));
}

}  // namespace
