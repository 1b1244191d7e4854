#include "platform/JpegDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <jpeglib.h>

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/JpegBlockSums.h"
#include "platform/JpegCodes.h"
#include "platform/JpegColour.h"
#include "platform/JpegHuffman.h"
#include "platform/JpegImage.h"
#include "tests/support/HandMadeJpeg.h"

namespace {

JpegBytes ReadJpegFixture(const std::string& name) {
  std::ifstream in(std::string(VEXEL_FIXTURES) + "/jpeg/" + name + ".jpg", std::ios::binary);
  return JpegBytes(std::istreambuf_iterator<char>(in), {});
}

int Decode(const JpegBytes& bytes) {
  CJpegDecoder decoder;
  return decoder.Decode(bytes.data(), bytes.size());
}

// The index of the first marker with that code.
size_t FindMarker(const JpegBytes& bytes, uint8_t code) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
  return bytes.size();
}

const std::vector<SJpegComponent> kGrey{{}};

// A table record of that class and id without codes.
JpegBytes NoCodes(uint8_t classAndId) {
  JpegBytes body(17, 0);
  body[0] = classAndId;
  return body;
}
const std::vector<SJpegComponent> kColour444{{}, {}, {}};

TEST(JpegDecoderResults, NameTheFirstFaultFound) {
  const JpegBytes grey = ReadJpegFixture("grey_45x37");
  ASSERT_EQ(Decode(grey), kJpegOk);
  auto with = [&](uint8_t marker, uint8_t code) {
    JpegBytes bytes = grey;
    bytes[FindMarker(bytes, marker) + 1] = code;
    return bytes;
  };
  JpegBytes noEnd(grey.begin(), grey.end() - 2);
  JpegBytes twoStarts = grey;
  twoStarts.insert(twoStarts.end() - 2, {0xFF, 0xD8});
  JpegBytes strayRestart = grey;
  strayRestart.insert(strayRestart.end() - 2, {0xFF, 0xD3});
  const JpegBytes block = CJpegBits().Block(0).Take();
  const JpegBytes one = HandMadeJpeg(8, 8, kGrey, block);
  auto replaced = [&](const JpegBytes& part, const JpegBytes& by) {
    JpegBytes bytes = one;
    const auto at = std::search(bytes.begin(), bytes.end(), part.begin(), part.end());
    EXPECT_NE(at, bytes.end());
    bytes.erase(at, at + ptrdiff_t(part.size()));
    bytes.insert(at, by.begin(), by.end());
    return bytes;
  };
  // The file up to that many bytes into the first segment of the marker.
  auto cut = [&](uint8_t marker, size_t into) {
    return JpegBytes(grey.begin(), grey.begin() + ptrdiff_t(FindMarker(grey, marker) + into));
  };
  const JpegBytes frame = JpegFrame(0xC0, 8, 8, kGrey);
  const JpegBytes scan = JpegScan(kGrey);
  JpegBytes twoQuantRecords(130, 1);
  twoQuantRecords[0] = 0;
  twoQuantRecords[65] = 0x11;  // the second record has 16-bit entries
  JpegBytes overfull{0x10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 0x02};

  struct SCase {
    const char* what;
    JpegBytes bytes;
    int result;
  } cases[] = {
      {"progressive", with(0xC0, 0xC2), kJpegNotBaseline},
      {"extended", with(0xC0, 0xC1), kJpegNotBaseline},
      {"no end of image", noEnd, kJpegNoEnd},
      {"a second start", twoStarts, kJpegSecondStart},
      {"a restart marker after the scan", strayRestart, kJpegRestartOutsideScan},
      {"a reserved marker", with(0xDB, 0x02), kJpegBadMarker},
      {"the scan before the frame", [&] {
         JpegBytes bytes = replaced(frame, {});
         bytes.insert(bytes.end() - 2, frame.begin(), frame.end());
         return bytes;
       }(), kJpegScanBeforeFrame},
      {"width 0", replaced(frame, JpegFrame(0xC0, 0, 8, kGrey)), kJpegEmptyImage},
      {"over 64 M pixels", replaced(frame, JpegFrame(0xC0, 9000, 9000, kGrey)), kJpegNoMemory},
      {"sampling factor 5", replaced(frame, JpegFrame(0xC0, 8, 8, {{0x51}})), kJpegMalformed},
      {"quantisation id 4", replaced(frame, JpegFrame(0xC0, 8, 8, {{0x11, 4}})), kJpegMalformed},
      {"undefined quantisation table", replaced(frame, JpegFrame(0xC0, 8, 8, {{0x11, 2}})), kJpegMalformed},
      {"five components", replaced(frame, JpegFrame(0xC0, 8, 8, {{}, {}, {}, {}, {}})), kJpegMalformed},
      {"eleven blocks per MCU", replaced(frame, JpegFrame(0xC0, 8, 8, {{0x44}, {}, {}, {}})), kJpegMalformed},
      {"a segment length below 2", replaced(frame, {0xFF, 0xC0, 0x00, 0x01}), kJpegMalformed},
      // A segment running past the data ends the walk before the end marker.
      {"a segment past the data", replaced(frame, {0xFF, 0xFE, 0x7F, 0xFF}), kJpegNoEnd},
      {"cut inside the Huffman tables", cut(0xC4, 10), kJpegNoEnd},
      {"cut inside the quantisation table", cut(0xDB, 30), kJpegNoEnd},
      {"cut inside the scan header", cut(0xDA, 6), kJpegNoEnd},
      {"cut inside a length field", cut(0xDB, 3), kJpegNoEnd},
      {"a DC table id 2", replaced(JpegHuffmanTables(), JpegSegment(0xC4, NoCodes(0x02))), kJpegDcTableId},
      {"an AC table id 2", replaced(JpegHuffmanTables(), JpegSegment(0xC4, NoCodes(0x12))), kJpegAcTableId},
      {"scan selects DC table 2", replaced(scan, JpegScan({{0x11, 0, 0x20}})), kJpegDcTableId},
      {"scan selects AC table 2", replaced(scan, JpegScan({{0x11, 0, 0x02}})), kJpegAcTableId},
      {"more codes than fit", replaced(JpegHuffmanTables(), JpegSegment(0xC4, overfull)), kJpegHuffmanCounts},
      {"16-bit quantisation record", replaced(JpegQuantTable(0, 1), JpegSegment(0xDB, twoQuantRecords)),
       kJpegQuantPrecision},
      {"quantisation length not 65 each", replaced(JpegQuantTable(0, 1), JpegSegment(0xDB, JpegBytes(66, 0))),
       kJpegQuantLength},
      {"a scan of one of three components", [&] {
         JpegBytes bytes = HandMadeJpeg(8, 8, kColour444, block);
         const JpegBytes full = JpegScan(kColour444), part = JpegScan(kGrey);
         const auto at = std::search(bytes.begin(), bytes.end(), full.begin(), full.end());
         bytes.erase(at, at + ptrdiff_t(full.size()));
         bytes.insert(at, part.begin(), part.end());
         return bytes;
       }(), kJpegPartialScan},
      {"data starting with 0xFF", HandMadeJpeg(8, 8, kGrey, {0xFF, 0x00}), kJpegMarkerInData},
      {"data too short for the blocks", HandMadeJpeg(4000, 4000, kGrey, block), kJpegMarkerInData},
      {"data ending inside a block", HandMadeJpeg(16, 8, kGrey, block), kJpegMarkerInData},
      {"a code the table lacks", HandMadeJpeg(8, 8, kGrey, {0xF0, 0xFF, 0x00}), kJpegBadCode},
      {"four components", HandMadeJpeg(8, 8, {{}, {}, {}, {}}, CJpegBits().Block(0).Block(0).Block(0).Block(0).Take()),
       kJpegComponentCount},
  };
  for (const SCase& c : cases) EXPECT_EQ(Decode(c.bytes), c.result) << c.what;
}

TEST(JpegImageResults, ComeFromTheLoaderBeforeTheDecoder) {
  CJpegImage image;
  const uint8_t byte = 0;
  EXPECT_EQ(image.DecodeMemory(&byte, 0), kJpegNoData);
  EXPECT_EQ(image.DecodeMemory(nullptr, 5), kJpegNullData);
  const std::string folder = testing::TempDir() + "/jpeg-loader";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(image.LoadFile(folder + "/missing.jpg"), kJpegCannotOpen);
  std::ofstream(folder + "/empty.jpg").close();
  EXPECT_EQ(image.LoadFile(folder + "/empty.jpg"), kJpegEmptyFile);
  EXPECT_EQ(image.SaveBmp(folder + "/none.bmp"), kJpegSaveNoImage);
  CRecordingDC dc;
  EXPECT_EQ(image.Draw(dc, 0, 0, 8, 8, 0, 0, 8, 8, SRCCOPY), kJpegDrawNoImage);

  const JpegBytes grey = HandMadeJpeg(8, 8, kGrey, CJpegBits().Block(0).Take());
  ASSERT_EQ(image.DecodeMemory(grey.data(), grey.size()), kJpegOk);
  EXPECT_EQ(image.GetSize(), CSize(8, 8));
  EXPECT_EQ(image.Draw(dc, 0, 0, 8, 8, 0, 0, 9, 8, SRCCOPY), kJpegDrawSourceTooLarge);
  EXPECT_EQ(image.Draw(dc, 0, 0, 8, 8, 0, 0, 8, 8, SRCCOPY), kJpegDrawn);
  EXPECT_EQ(image.SaveBmp(folder + "/none/a.bmp"), kJpegSaveFailed);
  ASSERT_EQ(image.SaveBmp(folder + "/a.bmp"), kJpegSaved);
  std::ifstream saved(folder + "/a.bmp", std::ios::binary);
  EXPECT_EQ(JpegBytes(std::istreambuf_iterator<char>(saved), {}), image.FileImage());
  // A decoding that fails leaves no image.
  EXPECT_EQ(image.DecodeMemory(grey.data(), grey.size() - 2), kJpegNoEnd);
  EXPECT_EQ(image.GetSize(), CSize(0, 0));
}

TEST(JpegDecoderOutput, IsA58ByteHeaderThen32BitRowsBottomUp) {
  const JpegBytes bytes = ReadJpegFixture("ycc420_17x9");
  CJpegDecoder decoder;
  ASSERT_EQ(decoder.Decode(bytes.data(), bytes.size()), kJpegOk);
  const JpegBytes& file = decoder.FileImage();
  ASSERT_EQ(file.size(), 670u);  // 58 + 17 x 9 x 4: the 2 x 1 MCUs of 16 x 16 cut to the image
  const JpegBytes header{'B', 'M', 0x9E, 0x02, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0,    // file header
                         40, 0, 0, 0, 17, 0, 0, 0, 9, 0, 0, 0, 1, 0, 32, 0,        // size, width, height, planes, bits
                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,           // compression, size, resolutions
                         0, 0, 0, 0, 0, 0, 0, 0,                                   // colours
                         0, 0, 0, 0};
  EXPECT_EQ(JpegBytes(file.begin(), file.begin() + 58), header);
  for (size_t i = 58 + 3; i < file.size(); i += 4) ASSERT_EQ(file[i], 0) << i;
}

uint64_t Fnv1a(const JpegBytes& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// Every sampling the fixtures hold keeps the bitmap it has always given, to
// the byte: the hashes are of the files as the decoder first wrote them.
TEST(JpegDecoderOutput, StaysTheSameToTheByte) {
  const struct {
    const char* name;
    uint64_t hash;
  } cases[] = {
      {"grey_45x37", 0x66542fdc806c4a09},   {"grey_restart2_32x8", 0x749d795bffbf32da},
      {"ycc311_45x37", 0x4dcea3ed6118e575}, {"ycc412_45x37", 0x619d42e33b45540c},
      {"ycc420_17x9", 0xf96daf9b1c85fb15},  {"ycc420_45x37", 0xef18d3827d225956},
      {"ycc420_restart1_45x37", 0xef18d3827d225956}, {"ycc422_45x37", 0x72c6e1a0a04307a3},
      {"ycc444_45x37", 0xa5c8d2613a463fdf},
  };
  for (const auto& c : cases) {
    const JpegBytes bytes = ReadJpegFixture(c.name);
    CJpegDecoder decoder;
    ASSERT_EQ(decoder.Decode(bytes.data(), bytes.size()), kJpegOk) << c.name;
    EXPECT_EQ(Fnv1a(decoder.FileImage()), c.hash) << c.name;
  }
}

// Rows of more MCUs than are converted at once still put every block's
// pixels where they lie: each luma block has a level of its own (a count
// that no run of MCUs repeats), the chroma none.
TEST(JpegDecoderOutput, PutsEveryBlockOfAWideImageInItsPlace) {
  const struct {
    const char* what;
    std::vector<SJpegComponent> components;
    int h, v, width, height;
  } cases[] = {
      {"grey", kGrey, 1, 1, 8 * 70 - 5, 11},
      {"4:4:4", kColour444, 1, 1, 8 * 30 - 3, 12},
      {"4:2:0", {{0x22}, {}, {}}, 2, 2, 16 * 13 - 5, 21},
  };
  auto level = [](int lumaBlock) { return 120 + lumaBlock % 17; };
  for (const auto& c : cases) {
    const int mcuWidth = 8 * c.h, mcuHeight = 8 * c.v;
    const int mcusPerRow = (c.width + mcuWidth - 1) / mcuWidth, mcuRows = (c.height + mcuHeight - 1) / mcuHeight;
    CJpegBits bits;
    int predictor = 0;
    for (int block = 0; block < mcusPerRow * mcuRows * c.h * c.v; ++block) {
      // A DC of 8 is one level.
      const int dc = (level(block) - 128) * 8;
      bits.Block(dc - predictor);
      predictor = dc;
      if ((block + 1) % (c.h * c.v) == 0)
        for (size_t chroma = 1; chroma < c.components.size(); ++chroma) bits.Block(0);
    }
    const JpegBytes bytes = HandMadeJpeg(c.width, c.height, c.components, bits.Take());
    CJpegDecoder decoder;
    ASSERT_EQ(decoder.Decode(bytes.data(), bytes.size()), kJpegOk) << c.what;
    const JpegBytes& file = decoder.FileImage();
    ASSERT_EQ(file.size(), 58 + size_t(c.width) * size_t(c.height) * 4) << c.what;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int mcu = y / mcuHeight * mcusPerRow + x / mcuWidth;
        const int block = mcu * c.h * c.v + y % mcuHeight / 8 * c.h + x % mcuWidth / 8;
        const uint8_t g = uint8_t(level(block));
        const uint8_t* pixel = file.data() + 58 + (size_t(c.height - 1 - y) * size_t(c.width) + size_t(x)) * 4;
        ASSERT_EQ(JpegBytes(pixel, pixel + 4), JpegBytes({g, g, g, 0})) << c.what << " at " << x << ", " << y;
      }
    }
  }
}

TEST(JpegDecoderArithmetic, GivesTheFixedPointLevels) {
  struct SCase {
    const char* what;
    JpegBytes bytes;
    uint32_t pixel;  // 0x00RRGGBB
  } cases[] = {
      {"grey DC 0", HandMadeJpeg(8, 8, kGrey, CJpegBits().Block(0).Take()), 0x808080},
      // 8 x 512 / 4096 is exactly one level: a basis entry of 511 would give 128.
      {"grey DC 8", HandMadeJpeg(8, 8, kGrey, CJpegBits().Block(8).Take()), 0x818181},
      {"grey DC -8", HandMadeJpeg(8, 8, kGrey, CJpegBits().Block(-8).Take()), 0x7F7F7F},
      // Dequantised DC Y 576, Cb 0, Cr 512 with the step 64.
      {"4:4:4 colour", HandMadeJpeg(8, 8, kColour444, CJpegBits().Block(9).Block(0).Block(8).Take(), 64), 0xFF9AC8},
      // Y 1100 and Cr -1100: samples of 1100 x 512 take the colour sums past
      // 32 bits; red is (1087488 x 1024 - 1436 x 563200) >> 22.
      {"colour sums past 32 bits", HandMadeJpeg(8, 8, kColour444, CJpegBits().Block(11).Block(0).Block(-11).Take(), 100),
       0x48FFFF},
  };
  for (const SCase& c : cases) {
    CJpegDecoder decoder;
    ASSERT_EQ(decoder.Decode(c.bytes.data(), c.bytes.size()), kJpegOk) << c.what;
    const JpegBytes& file = decoder.FileImage();
    ASSERT_EQ(file.size(), 58u + 64 * 4) << c.what;
    for (size_t i = 58; i < file.size(); i += 4) {
      const uint32_t pixel = uint32_t(file[i + 3]) << 24 | file[i + 2] << 16 | file[i + 1] << 8 | file[i];
      ASSERT_EQ(pixel, c.pixel) << c.what;
    }
  }
}

TEST(JpegDecoderRestarts, ExpectEachMarkerInTurnAndNoneAfterTheLastMcu) {
  // An interval of 2 over 4 MCUs: RST0 after the second MCU only.
  const JpegBytes bytes = ReadJpegFixture("grey_restart2_32x8");
  size_t restarts = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) restarts += bytes[i] == 0xFF && bytes[i + 1] >= 0xD0 && bytes[i + 1] <= 0xD7;
  ASSERT_EQ(restarts, 1u);
  ASSERT_EQ(Decode(bytes), kJpegOk);
  JpegBytes wrong = bytes;
  wrong[FindMarker(wrong, 0xD0) + 1] = 0xD1;
  EXPECT_EQ(Decode(wrong), kJpegRestartMissing);
  JpegBytes interval = bytes;
  interval[FindMarker(interval, 0xDD) + 5] = 1;  // now one after every MCU is wanted
  EXPECT_EQ(Decode(interval), kJpegRestartMissing);
}

// The decoder reads its bits ahead, but judges a restart marker from where a
// reader taking each byte only as a code asks for it would stand: a stray
// byte just before the marker is still taken with the last codes, one two
// bytes before it stands where the marker should.
TEST(JpegDecoderRestarts, AByteSlippedInBeforeTheMarkerIsJudgedWhereAByteReaderStops) {
  const JpegBytes bytes = ReadJpegFixture("ycc420_restart1_45x37");
  const size_t marker = FindMarker(bytes, 0xD0);
  ASSERT_LT(marker, bytes.size());
  struct SCase {
    int before;  // the stray byte goes this many bytes before the marker
    uint8_t byte;
    int result;
  };
  for (const SCase c : {SCase{0, 0x12, kJpegOk}, SCase{1, 0x12, kJpegOk}, SCase{2, 0x12, kJpegRestartMissing},
                        SCase{0, 0xFF, kJpegRestartMissing}, SCase{1, 0xFF, kJpegNoEnd}}) {
    JpegBytes damaged = bytes;
    damaged.insert(damaged.begin() + long(marker) - c.before, c.byte);
    EXPECT_EQ(Decode(damaged), c.result) << c.before << " " << int(c.byte);
  }
}

// Codes as T.81 assigns them: one of 1 bit, "0"; two of 10 bits, 512 and
// 513; three of 16 bits from 514 << 6 on. Codes past their length's values
// are not assigned, and neither is anything after them.
TEST(JpegHuffman, FindsEachCodeByItsLengthAndValueOnly) {
  std::array<uint8_t, 16> counts{};
  counts[0] = 1, counts[9] = 2, counts[15] = 3;
  const uint8_t symbols[] = {0xA1, 0xB1, 0xB2, 0xC1, 0xC2, 0xC3};
  CJpegHuffman table;
  ASSERT_EQ(table.Build(counts, symbols), 6);
  EXPECT_EQ(table.ShortestLength(), 1);
  const struct {
    int length;
    uint32_t code;
    int symbol;
  } cases[] = {{1, 0, 0xA1},      {1, 1, -1},          {9, 256, -1},        {10, 511, -1},
               {10, 512, 0xB1},   {10, 513, 0xB2},     {10, 514, -1},       {11, 1028, -1},
               {16, 32895, -1},   {16, 32896, 0xC1},   {16, 32898, 0xC3},   {16, 32899, -1}};
  for (const auto& c : cases) EXPECT_EQ(table.Lookup(c.length, c.code), c.symbol) << c.length << " " << c.code;
  EXPECT_EQ(table.LookupFast(0x0FF).codeLength, 1);
  EXPECT_EQ(table.LookupFast(0x0FF).symbol, 0xA1);
  EXPECT_EQ(table.LookupFast(0x100).codeLength, 0);  // a longer code

  std::array<uint8_t, 16> overfull{};
  overfull[0] = 3, overfull[1] = 1;
  const uint8_t more[] = {1, 2, 3, 4};
  ASSERT_EQ(table.Build(overfull, more), 2);
  EXPECT_EQ(table.Lookup(1, 0), 1);
  EXPECT_EQ(table.Lookup(1, 1), 2);
  for (uint32_t code = 0; code < 4; ++code) EXPECT_EQ(table.Lookup(2, code), -1) << code;
}

// The folded sums, plain and on the vector unit, are the full sums of a
// mirror-symmetric table, for any set of coefficients and the extremes of
// both factors; a table without the symmetry is not folded.
TEST(JpegBlockSums, TheFoldedFormsGiveTheFullSums) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  std::vector<int16_t> bases(64 * 64);
  for (int n = 0; n < 64; ++n) {
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const int16_t b = n == 5 && x == 0 && y == 0 ? 1024 : n == 6 && x == 1 ? -1024 : int16_t(int(next() >> 16) % 2049 - 1024);
        const int uSign = (n & 1) ? -1 : 1, vSign = ((n >> 3) & 1) ? -1 : 1;
        bases[size_t(n * 64 + y * 8 + x)] = b;
        bases[size_t(n * 64 + y * 8 + 7 - x)] = int16_t(uSign * b);
        bases[size_t(n * 64 + (7 - y) * 8 + x)] = int16_t(vSign * b);
        bases[size_t(n * 64 + (7 - y) * 8 + 7 - x)] = int16_t(uSign * vSign * b);
      }
    }
  }
  JpegFoldedBases folded;
  ASSERT_TRUE(FoldJpegBases(bases.data(), &folded));
  for (int count : {0, 1, 2, 7, 63, 64}) {
    SJpegBlockCoefficients block;
    for (int i = 0; i < count; ++i) {
      const int16_t value = i == 0 ? int16_t(-32768) : i == 1 ? int16_t(32767) : int16_t(next() >> 16);
      block.Add((i * 37) % 64, value == 0 ? int16_t(1) : value);
    }
    int32_t full[64], plain[64], vector[64];
    SumJpegBasesPlain(bases.data(), block, full);
    uint32_t largest = 0;
    for (const int32_t s : full) largest = std::max(largest, uint32_t(std::abs(int64_t(s))));
    EXPECT_EQ(SumJpegFoldedPlain(folded, block, plain), largest) << count;
    EXPECT_EQ(std::memcmp(full, plain, sizeof full), 0) << count;
    if (!HasAvx2()) continue;
    EXPECT_EQ(SumJpegFoldedAvx2(folded, block, vector), largest) << count;
    EXPECT_EQ(std::memcmp(full, vector, sizeof full), 0) << count;
  }
  bases[64 * 9 + 7] += 1;
  EXPECT_FALSE(FoldJpegBases(bases.data(), &folded));
}

// One row of MCUs in the sampling a frame gives: pixel x, y of an MCU reads
// component c at x·H/Hmax, y·V/Vmax.
struct SMcuRowLayout {
  std::vector<int> rows[3], columns[3];
  SJpegMcuRow row;
  SMcuRowLayout(const std::vector<std::pair<int, int>>& sampling, int mcus, int width, int height) {
    int hMax = 1, vMax = 1, blocks = 0;
    for (const auto& [h, v] : sampling) hMax = std::max(hMax, h), vMax = std::max(vMax, v);
    row.components = int(sampling.size());
    for (int c = 0; c < row.components; ++c) {
      const auto [h, v] = sampling[size_t(c)];
      for (int x = 0; x < 8 * hMax; ++x) columns[c].push_back((x * h / hMax / 8) * 64 + x * h / hMax % 8);
      for (int y = 0; y < 8 * vMax; ++y) rows[c].push_back((blocks + (y * v / vMax / 8) * h) * 64 + (y * v / vMax % 8) * 8);
      const EJpegSpread spread = h == hMax ? EJpegSpread::kFull : 2 * h == hMax ? EJpegSpread::kDoubled : EJpegSpread::kPicked;
      row.planes[c] = SJpegPlane{rows[c].data(), columns[c].data(), spread};
      blocks += h * v;
    }
    row.mcuWidth = 8 * hMax;
    row.mcuSamples = blocks * 64;
    row.width = std::min(width, mcus * row.mcuWidth);
    row.height = std::min(height, 8 * vMax);
  }
};

// The vector conversion gives the plain one's pixels for every way of
// picking samples, MCUs cut by the image's edges, and MCUs whose samples
// take the colour sums past 32 bits; it writes nothing outside the image.
TEST(JpegColour, TheVectorFormGivesThePlainPixels) {
  if (!HasAvx2()) GTEST_SKIP() << "no AVX2 here";
  uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> sampling;
    int width, height;
  } cases[] = {
      {"grey", {{1, 1}}, 21, 8},
      {"4:2:0", {{2, 2}, {1, 1}, {1, 1}}, 45, 13},
      {"4:4:4", {{1, 1}, {1, 1}, {1, 1}}, 24, 8},
      {"4:4:4 cut", {{1, 1}, {1, 1}, {1, 1}}, 19, 3},
      {"4:2:2", {{2, 1}, {1, 1}, {1, 1}}, 40, 5},
      {"3 x 1 and 3 x 2", {{3, 2}, {1, 1}, {3, 1}}, 70, 16},
      {"4 x 1 and 2 x 1", {{4, 1}, {2, 1}, {1, 1}}, 90, 8},
  };
  for (const auto& c : cases) {
    SMcuRowLayout layout(c.sampling, 3, c.width, c.height);
    SJpegMcuRow& row = layout.row;
    std::vector<int32_t> samples(size_t(3 * row.mcuSamples));
    for (int32_t& s : samples) s = int32_t(next() % (1u << 20)) - (1 << 19);
    // The last MCU wide: beyond 2^19 in size, now and then far beyond, past
    // what 16 bits hold once shifted.
    for (int i = 2 * row.mcuSamples; i < 3 * row.mcuSamples; i += 7) samples[size_t(i)] = int32_t(next()) >> 1;
    const uint32_t largest[3] = {kJpegNarrowSample, kJpegNarrowSample - 1, 1u << 28};
    row.largest = largest;
    const int stride = 4 * c.width + 12;
    std::vector<uint8_t> plain(size_t(stride) * size_t(row.height + 1), 0xA5), vector = plain;
    row.stride = -stride;
    row.out = plain.data() + size_t(stride) * size_t(row.height - 1) + 6;
    ConvertJpegMcuRowPlain(row, samples.data());
    row.out = vector.data() + size_t(stride) * size_t(row.height - 1) + 6;
    ConvertJpegMcuRowAvx2(row, samples.data());
    EXPECT_EQ(plain, vector) << c.what;
    EXPECT_EQ(plain[5], 0xA5) << c.what;
    EXPECT_EQ(plain[size_t(6 + 4 * row.width)], 0xA5) << c.what;
  }
}

// The reference decoder's pixels, upsampled by repetition as ours are.
std::vector<uint8_t> ReferenceRgb(const JpegBytes& bytes, int* width, int* height, int* components) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.do_fancy_upsampling = FALSE;
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&cinfo);
  *width = int(cinfo.output_width);
  *height = int(cinfo.output_height);
  *components = cinfo.output_components;
  std::vector<uint8_t> pixels(size_t(*width) * size_t(*height) * size_t(*components));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * size_t(*width) * size_t(*components);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pixels;
}

// With one component the scan is not interleaved: the same data decodes to
// the same picture whatever sampling factors the frame gives the component.
TEST(JpegDecoderGrey, IgnoresTheSamplingFactorsOfItsOneComponent) {
  const JpegBytes grey = ReadJpegFixture("grey_45x37");
  CJpegDecoder plain;
  ASSERT_EQ(plain.Decode(grey.data(), grey.size()), kJpegOk);
  for (const uint8_t sampling : {0x22, 0x21, 0x12, 0x44}) {
    SCOPED_TRACE(int(sampling));
    JpegBytes sampled = grey;
    const size_t frame = FindMarker(sampled, 0xC0);
    ASSERT_EQ(sampled[frame + 11], 0x11);  // the one component's H and V
    sampled[frame + 11] = sampling;
    CJpegDecoder decoder;
    ASSERT_EQ(decoder.Decode(sampled.data(), sampled.size()), kJpegOk);
    EXPECT_EQ(decoder.FileImage(), plain.FileImage());
  }
}

TEST(JpegDecoderCrossCheck, StaysWithinFourLevelsOfTheReferenceMeanBelowOne) {
  for (const char* name : {"grey_45x37", "ycc420_45x37", "ycc422_45x37", "ycc444_45x37", "ycc420_restart1_45x37",
                           "ycc420_17x9", "grey_restart2_32x8", "ycc311_45x37", "ycc412_45x37"}) {
    SCOPED_TRACE(name);
    const JpegBytes bytes = ReadJpegFixture(name);
    int width = 0, height = 0, components = 0;
    const std::vector<uint8_t> reference = ReferenceRgb(bytes, &width, &height, &components);
    CJpegDecoder decoder;
    ASSERT_EQ(decoder.Decode(bytes.data(), bytes.size()), kJpegOk);
    ASSERT_EQ(decoder.Width(), width);
    ASSERT_EQ(decoder.Height(), height);
    const JpegBytes& file = decoder.FileImage();
    int worst = 0;
    double total = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* ours = file.data() + 58 + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        const uint8_t* theirs = reference.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(components);
        for (int c = 0; c < 3; ++c) {
          const int level = components == 1 ? theirs[0] : theirs[2 - c];
          const int difference = std::abs(int(ours[c]) - level);
          worst = std::max(worst, difference);
          total += difference;
        }
      }
    }
    EXPECT_LE(worst, 4);
    EXPECT_LT(total / (double(width) * height * 3), 1.0);
  }
}

}  // namespace
