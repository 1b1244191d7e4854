/*
 * Checks the trip of document objects through the clipboard's own object format and what a paste
 * does with bytes it cannot use. PutRaw places chosen bytes on the clipboard and
 * GetObjectsFromClipboard reads them into a list, which mostly starts as Sentinel's single object
 * so that a replaced list can be told from an untouched one. The reader answers 1 when it took a
 * list, 0 when there was nothing for it to take, and throws CArchiveException on damaged data. The
 * tests share one clipboard, so each fills it before reading.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/FilledObj.h"
#include "model/ObjectClipboard.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/HexFixture.h"

namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Keeps the clipboard order of open, empty, set, close. An ASSERT leaves only this function, so
// the calling test runs on after a failure here.
void PutRaw(const std::string& bytes, bool withText = false) {
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(SetClipboardData(VexelObjectClipboardFormat(), bytes));
  if (withText) {
    ASSERT_TRUE(SetClipboardData(CF_TEXT, "text"));
  }
  ASSERT_TRUE(CloseClipboard());
}

// The list a paste starts from, to see that a failed read leaves it.
std::vector<std::unique_ptr<CBasicObj>> Sentinel() {
  std::vector<std::unique_ptr<CBasicObj>> list;
  list.push_back(std::make_unique<CBasicObj>(CRect(1, 2, 3, 4)));
  return list;
}

// These settings are the ones stored in the fixture file, so changing one of them breaks the byte
// comparison in the round-trip test. The struct keeps ownership; the writer is handed plain
// pointers to its members.
struct TwoObjects {
  CBasicObj basic{CRect(10, 20, 30, 40)};
  CFilledObj filled{CRect(0, 0, 100, 50)};
  TwoObjects() {
    basic.SetLock(1);
    filled.SetNoPrint(1);
    filled.SetNoFill(nullptr, 0);
    filled.SetFillColor(nullptr, RGB(0, 255, 0));
    filled.SetHatchStyle(nullptr, HS_CROSS);
    filled.SetHatchColor(nullptr, RGB(255, 0, 0));
  }
};

TEST(ObjectClipboard, ObjectsGoThroughTheFormatAndComeBackEqual) {
  TwoObjects objects;
  ASSERT_TRUE(PutObjectsOnClipboard({&objects.basic, &objects.filled}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));  // nothing beside the objects
  // Comparing with fixed bytes catches a change of the stored layout even when writer and reader
  // still agree with each other.
  EXPECT_EQ(GetClipboardData(VexelObjectClipboardFormat()),
            AsString(LoadHexFixture("objects/clipboard-two-objects.hex")));

  CObjectTestView view;
  std::vector<std::unique_ptr<CBasicObj>> list = Sentinel();
  ASSERT_EQ(GetObjectsFromClipboard(&view, &list), 1);
  // Two and not three: a successful read replaces the sentinel instead of adding to it.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->GetRuntimeClass(), RUNTIME_CLASS(CBasicObj));
  EXPECT_EQ(list[0]->GetRect(), CRect(10, 20, 30, 40));
  EXPECT_EQ(list[0]->GetLock(), 1);
  auto* filled = DynamicDowncast<CFilledObj>(list[1].get());
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(filled->GetRect(), CRect(0, 0, 100, 50));
  EXPECT_EQ(filled->IsNoPrint(), 1);
  EXPECT_EQ(filled->GetFillColor(), RGB(0, 255, 0));
  EXPECT_EQ(filled->GetHatchStyle(), HS_CROSS);
  EXPECT_EQ(filled->GetHatchColor(), RGB(255, 0, 0));
}

TEST(ObjectClipboard, PlainTextBesideTheObjectsWins) {
  PutRaw(AsString(LoadHexFixture("objects/clipboard-two-objects.hex")), true);
  std::vector<std::unique_ptr<CBasicObj>> list = Sentinel();
  EXPECT_EQ(GetObjectsFromClipboard(nullptr, &list), 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetRect(), CRect(1, 2, 3, 4));
  // The writer empties the clipboard, text included.
  TwoObjects objects;
  ASSERT_TRUE(PutObjectsOnClipboard({&objects.basic}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST(ObjectClipboard, NothingToReadAnswersZero) {
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(SetClipboardData(CF_DIB, "BM"));
  ASSERT_TRUE(CloseClipboard());
  std::vector<std::unique_ptr<CBasicObj>> list = Sentinel();
  EXPECT_EQ(GetObjectsFromClipboard(nullptr, &list), 0);
  EXPECT_EQ(list.size(), 1u);
  PutRaw(AsString(LoadHexFixture("objects/clipboard-two-objects.hex")));
  // The objects are there this time, but without a list to fill the answer is still 0.
  EXPECT_EQ(GetObjectsFromClipboard(nullptr, nullptr), 0);
}

TEST(ObjectClipboard, PaddingAfterTheListIsIgnored) {
  // Blocks were grown in steps of 4096 bytes.
  std::string bytes = AsString(LoadHexFixture("objects/clipboard-two-objects.hex"));
  bytes.resize(4096, '\0');
  PutRaw(bytes);
  std::vector<std::unique_ptr<CBasicObj>> list;
  // The count at the front decides how many objects are read, so the zeros after the second one
  // are not taken for more objects.
  ASSERT_EQ(GetObjectsFromClipboard(nullptr, &list), 1);
  EXPECT_EQ(list.size(), 2u);
}

TEST(ObjectClipboard, NullEntriesAreDropped) {
  // A count of 2 followed by two null references. The read succeeds, so the sentinel goes, but
  // neither null reaches the list.
  PutRaw(std::string("\x02\x00\x00\x00\x00\x00", 6));
  std::vector<std::unique_ptr<CBasicObj>> list = Sentinel();
  ASSERT_EQ(GetObjectsFromClipboard(nullptr, &list), 1);
  EXPECT_TRUE(list.empty());
}

// Whatever another program put there, a failed read changes nothing.
TEST(ObjectClipboard, CorruptDataThrowsAndLeavesTheList) {
  // The cases below rely on this layout: a 2-byte count, then 15 bytes of class header for the
  // first object (three 2-byte fields and the nine letters of its name), then 24 bytes of its
  // data.
  const std::string good = AsString(LoadHexFixture("objects/clipboard-two-objects.hex"));
  std::vector<std::string> bad;
  for (size_t n = 1; n < good.size(); ++n) bad.push_back(good.substr(0, n));
  bad.push_back(std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6));  // a count far beyond the data
  std::string unknown = good;
  unknown[8] = 'X';  // "CBXsicObj": no such class
  bad.push_back(unknown);
  // A stored class that is no document object.
  bad.push_back(std::string("\x01\x00\xFF\xFF\xD0\x07\x09\x00", 8) + "CWorkForm" + std::string(64, '\0'));
  // The second object refers back to the first, which already has its owner.
  bad.push_back(good.substr(0, 2 + 15 + 24) + std::string("\x02\x00", 2));
  // A class index that was never read.
  bad.push_back(std::string("\x01\x00\x05\x80", 4) + std::string(24, '\0'));
  for (const std::string& data : bad) {
    PutRaw(data);
    std::vector<std::unique_ptr<CBasicObj>> list = Sentinel();
    EXPECT_THROW(GetObjectsFromClipboard(nullptr, &list), CArchiveException) << data.size() << " bytes";
    // The size alone would not do: a list replaced by one other object would also have size 1.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetRect(), CRect(1, 2, 3, 4));
  }
}

TEST(ObjectClipboard, RandomBytesNeverCrash) {
  const std::string good = AsString(LoadHexFixture("objects/clipboard-two-objects.hex"));
  // The fixed seed gives the same byte changes on each run, so a failing round can be repeated.
  std::mt19937 rng(20261221);
  for (int round = 0; round < 300; ++round) {
    std::string data = good;
    const int flips = 1 + int(rng() % 4);
    for (int i = 0; i < flips; ++i) data[rng() % data.size()] = char(rng());
    PutRaw(data);
    std::vector<std::unique_ptr<CBasicObj>> list = Sentinel();
    try {
      // A changed byte may still leave readable data, so success, an answer of 0 and the archive
      // exception all pass. Another exception type would fail the test.
      if (GetObjectsFromClipboard(nullptr, &list) == 1) {
        for (const auto& obj : list) EXPECT_NE(obj, nullptr);
      }
    } catch (const CArchiveException&) {
      EXPECT_EQ(list.size(), 1u);
    }
  }
}

}  // namespace
