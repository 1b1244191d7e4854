// What travels between the library and its host: argument records read with
// their defaults, results written in each form into host memory.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"

namespace {

// Copies the newest block at its recorded size, so a comparison checks length as well as bytes.
// Some block must exist first, since back() on an empty container is undefined.
std::vector<uint8_t> LastBlock(const CTestHost& host) {
  const uint8_t* b = host.blocks.back().get();
  return {b, b + host.blockSizes.back()};
}

// Copies through memcpy, so the offset needs no alignment for T; T has to be trivially copyable.
template <class T>
T ReadAt(const void* block, size_t offset = 0) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(block) + offset, sizeof value);
  return value;
}

TEST(HostExchange, HostBlocksHoldTheirBytesAndNothingForNothing) {
  CTestHost host;
  EXPECT_EQ(CloneHostText(""), nullptr);
  ASSERT_NE(CloneHostText("A"), nullptr);
  EXPECT_EQ(LastBlock(host), (std::vector<uint8_t>{'A', 0}));
  const uint8_t three[] = {7, 8, 9};
  EXPECT_EQ(CloneHostBytes(three, 0), nullptr);
  ASSERT_NE(CloneHostBytes(three, 3), nullptr);
  // An int32 dimension count of 1 and an int32 length of 3, low byte first, put the data at offset
  // 8.
  EXPECT_EQ(LastBlock(host), (std::vector<uint8_t>{1, 0, 0, 0, 3, 0, 0, 0, 7, 8, 9}));
  EXPECT_EQ(CloneHostTextN("abc", 0), nullptr);
  ASSERT_NE(CloneHostTextN("abc", 2), nullptr);
  EXPECT_EQ(LastBlock(host), (std::vector<uint8_t>{'a', 'b', 0}));
  ASSERT_NE(BstrToHostText(u"中文"), nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(host.blocks.back().get())), Gb("中文"));
  EXPECT_EQ(BstrToHostText(u""), nullptr);

  // A host that gives no memory gets no block, and the result stays 0.
  host.refuseMemory = true;
  // One record serves all three writers, so a value stored by any of them despite the refusal
  // would show in the final check.
  SHostArg record{};
  CHostResult(&record).Text("abc");
  CHostResult(&record).Texts({"a"});
  CHostResult(&record).Font({});
  EXPECT_EQ(record.m_int64, 0);
}

TEST(HostExchange, ArgumentsReadByTypeAndOmittedOnesTakeTheirDefault) {
  CTestHost host;
  // The dimension count comes first, then the dimensions, then the data: 2 dimensions of 2 and 3
  // put the first of 2 * 3 = 6 elements at index 3.
  const int32_t dims23[] = {2, 2, 3, 10, 11, 12, 13, 14, 15};
  const int32_t dims0[] = {0, 42};
  // The product 2 * -3 is negative and must give an empty range, not a huge unsigned size.
  const int32_t negative[] = {2, 2, -3};
  SHostPageMargin margin{10, 20, 30, 40};
  int32_t variable = 0;
  SHostArg args[8] = {};
  args[0].m_int64 = 0x12345678'0000FFFFLL;  // a short: only the low sixteen bits count
  args[0].m_dtDataType = kHostTypeShort;
  args[1].m_double = 2.5;
  args[1].m_dtDataType = kHostTypeDouble;
  args[2].m_pText = reinterpret_cast<const char*>(0x1);  // omitted: the value is never read
  args[2].m_dtDataType = kHostTypeNone;
  args[3].m_pBlock = const_cast<int32_t*>(dims23);
  args[3].m_dtDataType = kHostTypeBytes;
  args[4].m_pBlock = &margin;
  args[4].m_dtDataType = LibraryTypeWord(6);
  args[5].m_pBlock = &variable;
  args[5].m_dtDataType = kHostTypeInt;
  args[6].m_pBlock = const_cast<int32_t*>(dims0);
  args[6].m_dtDataType = kHostTypeBytes;
  args[7].m_pBlock = const_cast<int32_t*>(negative);
  args[7].m_dtDataType = kHostTypeBytes;
  const CHostArgs in(8, args);
  // The low bits 0xFFFF are -1 as a signed sixteen-bit value; widened without the sign they would
  // read 65535.
  EXPECT_EQ(in.Short(0, 0), -1);
  EXPECT_EQ(in.Double(1, 0), 2.5);
  EXPECT_EQ(in.Text(2, "default"), "default");
  EXPECT_EQ(in.Logical(2, true), true);
  EXPECT_EQ(in.Int(9, 5), 5);  // beyond the count
  // {2, 3}: six elements, read as bytes of the block after the dimensions.
  EXPECT_EQ(in.Bytes(3).size(), 6u);
  // Equal addresses show that nothing is copied: the range points into the host's block and must
  // not outlive it.
  EXPECT_EQ(in.Bytes(3).data(), reinterpret_cast<const uint8_t*>(&dims23[3]));
  EXPECT_EQ(in.Bytes(6).size(), 1u);  // no dimensions: one element
  EXPECT_TRUE(in.Bytes(7).empty());
  ASSERT_TRUE(in.PageMargin(4).has_value());
  EXPECT_EQ(in.PageMargin(4)->m_nBottom, 40);
  EXPECT_FALSE(in.PageMargin(2).has_value());
  *in.Variable<int32_t>(5) = 9;
  EXPECT_EQ(variable, 9);
  EXPECT_EQ(in.Variable<int32_t>(2), nullptr);
  EXPECT_EQ(in.Interface(0), nullptr);  // not an interface at all
}

TEST(HostExchange, ResultsInEachForm) {
  CTestHost host;
  SHostArg record{};
  CHostResult(&record).Double(-0.125);
  EXPECT_EQ(record.m_double, -0.125);
  record = {};
  record.m_int64 = -1;
  CHostResult(&record).Short(-2);
  // m_int reads 32 bits, so the short has to arrive sign-extended: 0x0000FFFE would read 65534.
  EXPECT_EQ(record.m_int, -2);
  CHostResult(&record).Logical(true);
  // The field still held -2, so reading exactly 1 shows that all 32 bits were replaced.
  EXPECT_EQ(record.m_int, 1);

  CHostResult(&record).Texts({"ab", "", "c"});
  ASSERT_NE(record.m_pBlock, nullptr);
  // The dimension count 1 and the length 3 take eight bytes, and the text pointers follow without
  // padding. An empty text keeps its place as a null pointer.
  EXPECT_EQ(ReadAt<int32_t>(record.m_pBlock), 1);
  EXPECT_EQ(ReadAt<int32_t>(record.m_pBlock, 4), 3);
  EXPECT_STREQ(ReadAt<const char*>(record.m_pBlock, 8), "ab");
  EXPECT_EQ(ReadAt<const char*>(record.m_pBlock, 8 + sizeof(char*)), nullptr);
  EXPECT_STREQ(ReadAt<const char*>(record.m_pBlock, 8 + 2 * sizeof(char*)), "c");

  CHostResult(&record).PageMargin({1, 2, 3, 4});
  EXPECT_EQ(LastBlock(host), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));

  CHostResult(&record).Font({Gb("宋体"), -9, true, false, true, false});
  const auto font = ReadAt<SHostFont>(record.m_pBlock);
  EXPECT_EQ(font.m_zero, 0);
  EXPECT_EQ(font.m_bBold, 1);
  EXPECT_EQ(font.m_bItalic, 0);
  EXPECT_EQ(font.m_bStrikeOut, 1);
  // The size code -9 has been converted to 11 points on the way into the record.
  EXPECT_EQ(font.m_nPoints, 11);
  EXPECT_EQ(std::string(font.m_szFace), Gb("宋体"));

  CHostResult(nullptr).Text("nobody asked");  // no record: no block either
  // A clone of the text would now be the newest block; instead it is still the one from the font
  // result, starting with the face name.
  EXPECT_STREQ(reinterpret_cast<const char*>(host.blocks.back().get()), Gb("宋体").c_str());
}

TEST(HostExchange, FontSizeCodesBecomePoints) {
  // The cases mark both ends of the code range: 0 gives 42 and -14 gives 5, while -15 and the
  // positive numbers come back unchanged.
  const std::pair<int32_t, int32_t> cases[] = {{0, 42}, {-1, 36}, {-4, 22}, {-9, 11},
                                                {-14, 5}, {-15, -15}, {12, 12}, {1, 1}};
  for (const auto& [code, points] : cases) EXPECT_EQ(FontSizeCodeToPoints(code), points) << code;
}

}  // namespace
