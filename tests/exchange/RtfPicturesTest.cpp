// Pictures, embedded objects and shapes read from RTF into objects of the
// document, each built from small hand-made bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "graphics/OleItem.h"
#include "graphics/OleObj.h"
#include "graphics/WMFFrame.h"
#include "platform/CompoundFile.h"
#include "tests/exchange/RtfFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, the order that bitmaps, metafiles and OLE streams use. Each cast keeps eight
// bits, so 0x0300 gives 00 03 and anything above 16 bits is lost.
void Put16(Bytes& b, int v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Writes the low half before the high half: 0x0501 becomes 01 05 00 00.
void Put32(Bytes& b, int64_t v) {
  Put16(b, int(v & 0xFFFF));
  Put16(b, int((v >> 16) & 0xFFFF));
}

// Two digits a byte, high half first, so {1, 2, 3} gives "010203". A break follows each 32 bytes,
// or 64 digits, which makes the tests also cover data spread over lines.
std::string Hex(const Bytes& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
    // Line breaks inside the data are dropped by the reader.
    if (i % 32 == 31) text += "\r\n";
  }
  return text;
}

// What the header claims and what is written are set apart, so that a case can make them disagree:
// used against palette, height against pixelRows. The defaults give 40 bytes of header, 1,024 of
// colours and 8 of pixels, 1,072 in all.
struct DibShape {
  int width = 4;
  int height = 2;
  int bits = 8;
  int used = 0;  // colours in use as the header says
  int palette = 256;  // colours written
  int headerSize = 40;
  int planes = 1;
  int pixelRows = -1;  // rows written; -1: the height
};

// A packed bitmap: header, colour table, rows padded to four bytes.
Bytes Dib(const DibShape& s) {
  Bytes b;
  // The 12-byte core header has 16-bit sizes and no field for the colours in use, so s.used has no
  // effect here.
  if (s.headerSize == 12) {
    Put32(b, 12);
    Put16(b, s.width);
    Put16(b, s.height);
    Put16(b, s.planes);
    Put16(b, s.bits);
  } else {
    Put32(b, s.headerSize);
    Put32(b, s.width);
    Put32(b, s.height);
    Put16(b, s.planes);
    Put16(b, s.bits);
    // Compression (0, none), image size and horizontal resolution; the vertical resolution
    // follows. The count of colours in use must land at offset 32.
    for (int i = 0; i < 3; ++i) Put32(b, 0);
    Put32(b, 0);
    Put32(b, s.used);
    Put32(b, 0);
    // Longer headers begin with the same 40 bytes; the rest is filled with zeros, 84 of them for a
    // size of 124.
    b.resize(size_t(s.headerSize), 0);
  }
  // A core header's colours take three bytes; the others add a fourth, reserved byte, written as
  // 0. Entry i is the grey of level i.
  const int entry = s.headerSize == 12 ? 3 : 4;
  for (int i = 0; i < s.palette; ++i) {
    for (int k = 0; k < entry; ++k) b.push_back(uint8_t(k < 3 ? i : 0));
  }
  // Bits of a row rounded up to whole 32-bit units: 3 pixels of 4 bits are 12 bits, so 4 bytes; 10
  // pixels of 8 bits are 80 bits, so 12 bytes.
  const int stride = (s.width * s.bits + 31) / 32 * 4;
  const int rows = s.pixelRows < 0 ? s.height : s.pixelRows;
  for (int i = 0; i < stride * rows; ++i) b.push_back(uint8_t(i));
  return b;
}

// A Windows metafile without a placeable header: a window and a rectangle.
Bytes Wmf() {
  // The records are built before the header, because the header states their total length.
  Bytes records;
  auto record = [&](int function, std::initializer_list<int> params) {
    // A record's size counts 16-bit words and includes itself: two for the size, one for the
    // function, then the parameters. The rectangle is 3 + 4 = 7 words. Parameters stand in reverse
    // order, so its bottom and right come before its top and left.
    Put32(records, 3 + int64_t(params.size()));
    Put16(records, function);
    for (const int p : params) Put16(records, p);
  };
  record(0x020B, {0, 0});          // window origin
  record(0x020C, {100, 100});      // window extent
  record(0x041B, {90, 90, 10, 10});  // rectangle
  record(0x0000, {});              // end
  Bytes b;
  Put16(b, 1);
  Put16(b, 9);
  Put16(b, 0x0300);
  // The whole file's length in words: 18 bytes of header and 40 of records give 29.
  Put32(b, int64_t(18 + records.size()) / 2);
  Put16(b, 0);
  // The longest record in words, here the rectangle's 7. A longer record added above needs a new
  // value here.
  Put32(b, 7);
  Put16(b, 0);
  b.insert(b.end(), records.begin(), records.end());
  return b;
}

// An OLE 1 stream of an embedded object.
Bytes Ole1(const std::string& className, const Bytes& native) {
  Bytes b;
  Put32(b, 0x0501);
  // Format 2 marks an embedded object and 1 a linked one. It starts at byte 4, which the linked
  // case below overwrites.
  Put32(b, 2);
  for (const std::string& text : {className, std::string(), std::string()}) {
    // The length counts the closing zero, so each of the two empty names is written as length 1
    // and a single zero byte.
    Put32(b, int64_t(text.size()) + 1);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
  }
  Put32(b, int64_t(native.size()));
  b.insert(b.end(), native.begin(), native.end());
  return b;
}

// The space ends the last control word. Without it, hex digits would run on into its number:
// "\picscaley100" followed by "01" would read as 10001.
std::string Pict(const std::string& keywords, const Bytes& data) {
  return "{\\pict" + keywords + " " + Hex(data) + "}";
}

class RtfPicturesTest : public RtfTest {};

TEST_F(RtfPicturesTest, PicturesAreBuiltFromTheirData) {
  struct Case {
    const char* name;
    std::string rtf;
    bool imports;
    CSize size;  // 0.1 mm; the fixture's view has 254 dots an inch
  };
  // Sizes worked through: \picw2540 is in 0.01 mm, so 254 units of 0.1 mm, and 50 per cent of that
  // is 127. At 254 dots an inch one bitmap pixel is one unit, so 10 by 10 scaled by 200 and 50 per
  // cent is 20 by 5. A goal of 1,440 twips is an inch, 254 units.
  const Case cases[] = {
      {"MetafileSizedByItsScales", Pict("\\wmetafile8\\picw2540\\pich1270\\picscalex50\\picscaley100", Wmf()), true,
       {127, 127}},
      {"EightBitsFullPalette", Pict("\\dibitmap0\\picw4\\pich2", Dib({})), true, {4, 2}},
      {"EightBitsSaying256InUse", Pict("\\dibitmap0", Dib({.used = 256})), true, {4, 2}},
      {"ScaledBitmap", Pict("\\dibitmap0\\picscalex200\\picscaley50", Dib({.width = 10, .height = 10})), true, {20, 5}},
      {"FourBits", Pict("\\dibitmap0", Dib({.width = 3, .height = 3, .bits = 4, .palette = 16})), true, {3, 3}},
      {"CoreHeaderOneBit", Pict("\\dibitmap0", Dib({.width = 9, .height = 1, .bits = 1, .palette = 2, .headerSize = 12})),
       true, {9, 1}},
      {"LaterHeader", Pict("\\dibitmap0", Dib({.bits = 8, .headerSize = 124})), true, {4, 2}},
      {"BinaryData", [] {
         // The colour table holds each byte value once, braces and backslash among them, so the
         // reader must go by the count after \bin and not look for the group's end.
         const Bytes dib = Dib({});
         return "{\\pict\\dibitmap0\\bin" + std::to_string(dib.size()) + " " + std::string(dib.begin(), dib.end()) + "}";
       }(),
       true, {4, 2}},
      {"TwoPlanes", Pict("\\dibitmap0", Dib({.planes = 2})), false, {}},
      {"MoreColoursThanAByteHolds", Pict("\\dibitmap0", Dib({.used = 257, .palette = 257})), false, {}},
      {"PixelsShorterThanTheHeaderSays", Pict("\\dibitmap0", Dib({.width = 4000, .height = 4000, .pixelRows = 1})),
       false, {}},
      {"NoData", "{\\pict\\wmetafile8\\picw100\\pich100 }", false, {}},
      {"MetafileThatIsNone", Pict("\\wmetafile8\\picw100\\pich100", Dib({})), false, {}},
      {"DeviceDependentBitmap", Pict("\\wbitmap0\\picmap", Bytes(16, 0xFF)), false, {}},
      {"HugeSizesHeldToThePage", Pict("\\wmetafile8\\picw2000000000\\pich-5", Wmf()), true, {30000, 1}},
      // The goal, in twips, holds whatever the picture's own width counts.
      {"MetafileSizedByItsGoal", Pict("\\wmetafile8\\picw96\\pich48\\picwgoal1440\\pichgoal720\\picscalex50", Wmf()), true,
       {127, 127}},
      {"BitmapSizedByItsGoal", Pict("\\dibitmap0\\picwgoal1440\\pichgoal1440\\picscaley50", Dib({})), true, {254, 127}},
      {"GoalWithoutItsHeightIsNone", Pict("\\dibitmap0\\picwgoal1440", Dib({})), true, {4, 2}},
      // Today's writers put a picture beside its stand-in for older readers.
      {"ShapePictureOverItsStandIn", "{\\*\\shppict" + Pict("\\wmetafile8\\picw2540\\pich1270", Wmf()) + "}{\\nonshppict" +
       Pict("\\dibitmap0", Dib({})) + "}", true, {254, 127}},
      {"ObjectResultsShapePicture", "{\\object{\\result{\\*\\shppict" + Pict("\\wmetafile8\\picw2540\\pich1270", Wmf()) +
       "}{\\nonshppict" + Pict("\\dibitmap0", Dib({})) + "}}}", true, {254, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A refused picture is no reading error. The letters around it contain no "0", so a "0" in the
    // text could only have come from the picture.
    ASSERT_EQ(Read("{\\rtf1 a" + c.rtf + "b}"), kRtfOk);
    const std::vector<CBasicObj*> placed = Placed();
    ASSERT_EQ(placed.size(), c.imports ? 1u : 0u);
    if (c.imports) {
      EXPECT_TRUE(IsInline(placed[0]));
      EXPECT_EQ(placed[0]->GetRect().Size(), c.size);
      const bool metafile = c.rtf.find("metafile") != std::string::npos;
      EXPECT_EQ(dynamic_cast<CWMFFrame*>(placed[0]) != nullptr, metafile);
      EXPECT_EQ(dynamic_cast<CImage*>(placed[0]) != nullptr, !metafile);
    }
    // The picture's data never reaches the text.
    EXPECT_EQ(Text().find("0"), std::string::npos);
    TearDown();
  }
}

TEST_F(RtfPicturesTest, AJpegPictureDecodesInMemory) {
  std::ifstream in(std::string(VEXEL_FIXTURES) + "/jpeg/ycc420_17x9.jpg", std::ios::binary);
  const Bytes jpeg((std::istreambuf_iterator<char>(in)), {});
  // A file that cannot be opened gives no bytes, so a missing fixture stops the test here.
  ASSERT_FALSE(jpeg.empty());
  ASSERT_EQ(Read("{\\rtf1 " + Pict("\\jpegblip\\picw17\\pich9", jpeg) + "}"), kRtfOk);
  const std::vector<CImage*> images = PlacedOf<CImage>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->GetRect().Size(), CSize(17, 9));
}

TEST_F(RtfPicturesTest, APngPictureComesInOpaqueOnWhiteAndABrokenOneNotAtAll) {
  std::ifstream in(std::string(VEXEL_FIXTURES) + "/png/rgba_3x2.png", std::ios::binary);
  const Bytes png((std::istreambuf_iterator<char>(in)), {});
  // The damage done further down depends on this file's layout: a cut at byte 50 and a change at
  // byte 16.
  ASSERT_EQ(png.size(), 80u);
  ASSERT_EQ(Read("{\\rtf1 " + Pict("\\pngblip\\picw3\\pich2", png) + "}"), kRtfOk);
  std::vector<CImage*> images = PlacedOf<CImage>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->GetRect().Size(), CSize(3, 2));
  const CDib* pixels = images[0]->GetDib().Decoded();
  ASSERT_NE(pixels, nullptr);
  struct SPixel {
    int x, y;
    COLORREF colour;
  };
  // Red, green, blue; then transparent, white and half-transparent black on the paper.
  const SPixel expected[] = {{0, 0, RGB(255, 0, 0)},     {1, 0, RGB(0, 255, 0)}, {2, 0, RGB(0, 0, 255)},
                             {0, 1, RGB(255, 255, 255)}, {1, 1, RGB(255, 255, 255)}, {2, 1, RGB(127, 127, 127)}};
  for (const SPixel& p : expected) {
    // Blending a half-transparent pixel with white may round either way, hence the tolerance of 1
    // in each channel.
    const COLORREF got = pixels->GetPixel(p.x, p.y);
    EXPECT_NEAR(GetRValue(got), GetRValue(p.colour), 1) << p.x << "," << p.y;
    EXPECT_NEAR(GetGValue(got), GetGValue(p.colour), 1) << p.x << "," << p.y;
    EXPECT_NEAR(GetBValue(got), GetBValue(p.colour), 1) << p.x << "," << p.y;
  }
  // Starts a new document so that the good picture is not counted among the broken ones. The loop
  // below ends each pass in the same way, leaving the fixture set up for the framework's own
  // TearDown.
  TearDown();
  SetUp();
  // The signature and the header chunk take 33 bytes, so the header is whole and the cut falls in
  // what follows.
  const Bytes truncated(png.begin(), png.begin() + 50);
  Bytes badChecksum = png;
  // Byte 16 is the top byte of the width, which turns 3 into 2,130,706,435 while the chunk's
  // checksum stays as it was.
  badChecksum[16] = 0x7F;
  std::ifstream huge(std::string(VEXEL_FIXTURES) + "/png/ten_gigapixels_header.png", std::ios::binary);
  const Bytes tooManyPixels((std::istreambuf_iterator<char>(huge)), {});
  ASSERT_FALSE(tooManyPixels.empty());
  // The third variant lacks its first byte, so its signature no longer matches.
  for (const Bytes& broken : {truncated, badChecksum, Bytes(png.begin() + 1, png.end()), tooManyPixels}) {
    ASSERT_EQ(Read("{\\rtf1 a" + Pict("\\pngblip", broken) + "b}"), kRtfOk);
    EXPECT_TRUE(PlacedOf<CImage>().empty());
    EXPECT_NE(RunOf("b"), nullptr);
    TearDown();
    SetUp();
  }
}

TEST_F(RtfPicturesTest, PicturesInATableAreDroppedAndTheTableStays) {
  ASSERT_EQ(Read("{\\rtf1 \\trowd\\cellx1000 a" + Pict("\\dibitmap0", Dib({})) + "\\cell\\row}"), kRtfOk);
  EXPECT_TRUE(PlacedOf<CImage>().empty());
  ASSERT_EQ(PlacedOf<CTableFrame>().size(), 1u);
  // Exactly "a": neither the picture nor its digits are left in the cell.
  EXPECT_EQ(PlacedOf<CTableFrame>()[0]->GetCell(0, 0)->GetText(), "a");
}

TEST_F(RtfPicturesTest, AShapesPictureLandsAtItsRectangleOnThePage) {
  const std::string picture = Pict("\\dibitmap0", Dib({}));
  ASSERT_EQ(Read("{\\rtf1 line\\par {\\shp{\\*\\shpinst\\shpleft1440\\shptop720\\shpright2880\\shpbottom1440"
                 "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv " +
                 picture + "}}}{\\shprslt " + picture + "}}{\\shp{\\*\\shpinst " + picture + "}}after}"),
            kRtfOk);
  const std::vector<CImage*> images = PlacedOf<CImage>();
  // The shape's result for readers without shapes is not a second picture.
  ASSERT_EQ(images.size(), 2u);
  // A shape without a rectangle places its picture in the text.
  EXPECT_TRUE(IsInline(images[0]));
  // The free picture is listed after the inline one, although its shape comes first in the file.
  const CImage* free = images[1];
  EXPECT_FALSE(IsInline(free));
  const CTextObj* body = Body();
  // The shape is measured from its own paragraph, the last row, whose top is the bottom of the row
  // before it. Rows are placed relative to the body, so the body's top is added. The shape's 1440,
  // 720, 2880 and 1440 twips become 254, 127, 508 and 254.
  const int base = body->GetRect().top + body->GetRow(body->GetRowCount() - 2)->GetRect().bottom;
  EXPECT_EQ(free->GetRect(), CRect(body->GetRect().left + 254, base + 127, body->GetRect().left + 508, base + 254));
  // 75 is the value of the shapeType property, which must not be read as text.
  EXPECT_EQ(Text().find("75"), std::string::npos);
  EXPECT_NE(RunOf("after"), nullptr);
}

TEST_F(RtfPicturesTest, AnObjectIsEmbeddedFromItsStreamElseItsResultShows) {
  // 5080 by 2540 in 0.01 mm is 508 by 254 units, while \objw1440\objh720 would give 254 by 127, so
  // the size checked below shows which pair was used.
  const std::string result = "{\\result{\\pict\\dibitmap0\\picw5080\\pich2540 " + Hex(Dib({})) + "}}";
  struct Case {
    const char* name;
    std::string data;
    bool object;
  };
  // The cut stream keeps 40 digits, 20 bytes: two numbers, the length of the class name and the
  // first 8 of its 13 letters.
  const Case cases[] = {
      {"Ole1Stream", Hex(Ole1("Paint.Picture", {1, 2, 3})), true},
      {"NativeCompoundFile", Hex(Ole1("Word.Document.8", CCompoundFile::Write({{"WordDocument", {9, 9}}}))), true},
      {"LinkedNotEmbedded", [] {
         Bytes b = Ole1("Paint.Picture", {1});
         // Turns the format from 2, embedded, into 1, linked.
         b[4] = 1;
         return Hex(b);
       }(),
       false},
      {"StreamCutShort", Hex(Ole1("Paint.Picture", {1, 2, 3})).substr(0, 40), false},
      {"NoData", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(Read("{\\rtf1 {\\object\\objemb\\objw1440\\objh720{\\*\\objclass Paint}{\\*\\objdata " + c.data + "}" +
                   result + "}after}"),
              kRtfOk);
    const std::vector<CBasicObj*> placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(IsInline(placed[0]));
    // The result's size, in 0.01 mm, replaces the object's; its picture has its own.
    EXPECT_EQ(placed[0]->GetRect().Size(), c.object ? CSize(508, 254) : CSize(4, 2));
    const auto* ole = dynamic_cast<COleObj*>(placed[0]);
    EXPECT_EQ(ole != nullptr, c.object);
    EXPECT_EQ(dynamic_cast<CImage*>(placed[0]) != nullptr, !c.object);
    if (ole != nullptr) {
      const auto streams = CCompoundFile::ReadRootStreams(ole->GetItem()->GetStorage());
      ASSERT_TRUE(streams.has_value());
      bool named = false;
      // Plain native bytes are expected in an Ole10Native stream, while a native compound file
      // brings its own WordDocument. The escape \x01 stops at "O", which is no hex digit.
      for (const SCompoundStream& s : *streams) named |= s.name == "\x01Ole10Native" || s.name == "WordDocument";
      EXPECT_TRUE(named);
    }
    // The inline object takes the first character of the text, whether it is the OLE object or the
    // result's picture.
    EXPECT_EQ(Text().substr(1), "after");
    TearDown();
  }
}

TEST_F(RtfPicturesTest, NoTemporaryFileIsWritten) {
  // The process number keeps parallel runs apart. The path is formed before TMPDIR changes, since
  // temp_directory_path reads that variable.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rtf-pictures-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const char* before = std::getenv("TMPDIR");
  // A copy, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before != nullptr ? before : "";
  setenv("TMPDIR", folder.c_str(), 1);
  // The result is only checked after TMPDIR is restored, so a failed check cannot leave later
  // tests with the changed variable.
  const RtfResult result = Read("{\\rtf1 " + Pict("\\wmetafile8\\picw100\\pich100", Wmf()) +
                                Pict("\\dibitmap0", Dib({})) + "}");
  if (before != nullptr) {
    // An unset variable and an empty one differ, so each is put back as it was.
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(result, kRtfOk);
  EXPECT_EQ(Placed().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST_F(RtfPicturesTest, EveryCutAndDamageOfPicturesAndObjectsReadsSafely) {
  // One metafile, one shape's bitmap and one object, hence the 3 below. The bitmaps are tiny, 112
  // bytes for the 2 by 2 one, to keep the number of damaged readings down.
  const std::string whole = "{\\rtf1 x" + Pict("\\wmetafile8\\picw100\\pich100", Wmf()) +
                            "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom1440{\\sp{\\sn pib}{\\sv " +
                            Pict("\\dibitmap0", Dib({.width = 2, .height = 2, .bits = 4, .palette = 16})) +
                            "}}}}{\\object\\objemb{\\*\\objdata " + Hex(Ole1("P", {1, 2})) + "}{\\result " +
                            Pict("\\dibitmap0", Dib({.width = 1, .height = 1, .bits = 1, .palette = 2})) + "}}y}";
  SetUp();
  ASSERT_EQ(Read(whole), kRtfOk);
  EXPECT_EQ(Placed().size(), 3u);
  TearDown();
  // Damage may lose objects but must not produce more than the undamaged text holds.
  ReadCutsAndDamage(whole, 3, 5, {'{', '}', '\\', 'f'}, [&] { EXPECT_LE(Placed().size(), 3u); });
}

}  // namespace
