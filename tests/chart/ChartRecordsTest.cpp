/*
 * Checks the archived form of bars, axes, pies, slices and charts, mostly against stored hex
 * fixtures. Objects are stored, loaded and stored again to the same bytes, and records that are
 * cut short have to fail. Older layouts are made from current bytes by removing fields at the end
 * and changing the schema byte, so these tests depend on the field order and on a class header at
 * the start of the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/Axis.h"
#include "chart/DataRectangle.h"
#include "chart/PieChart.h"
#include "chart/TableChart.h"
#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

// A record opens with the tag FF FF and a little-endian schema number, so byte 2 is its low half:
// D0 07 is 2000, and D1, D2 and D3 in its place make 2001, 2002 and 2003.
constexpr size_t kSchemaByte = 2;
// The wrap type and margins at the end of the newer records.
constexpr size_t kWrapBlockBytes = 18;

// The bytes come without a terminating zero, as class names stand in a record.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Where the bytes hold the pattern; the test fails without it.
size_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern) {
  auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(at, bytes.end());
  return size_t(at - bytes.begin());
}

TEST(ChartRecords, BarRecordsByteForByteAndItsMarkerOnlyForPoints) {
  CDataRectangle bar(nullptr, CRect(10, 20, 30, 40), nullptr);
  bar.SetFillColor(nullptr, 0xFF8000);
  bar.SetNumber(2.5);
  bar.SetSource("#");
  bar.SetBarShape(5);
  bar.SetMarker(3);
  const std::vector<uint8_t> bytes = StoreObject(&bar);
  EXPECT_EQ(bytes, LoadHexFixture("objects/chart-bar-2000.hex"));
  auto loaded = LoadObject<CDataRectangle>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetMarker(), 3);
  EXPECT_DOUBLE_EQ(loaded->GetNumber(), 2.5);
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CDataRectangle>(bytes);

  // A column bar has no marker field: four bytes less, and marker 1 stays.
  bar.SetBarShape(1);
  const std::vector<uint8_t> column = StoreObject(&bar);
  EXPECT_EQ(column.size(), bytes.size() - 4);
  // The bar still held marker 3 when it was stored as a column, so the 1 is the default of the
  // newly made bar.
  EXPECT_EQ(LoadObject<CDataRectangle>(column)->GetMarker(), 1) << "a column bar stores no marker";

  std::vector<uint8_t> unknown = bytes;
  // This makes the schema 2001, which axes and pies accept but a bar does not.
  unknown[kSchemaByte] = 0xD1;
  ExpectLoadFailure<CDataRectangle>(unknown, CArchiveException::badSchema);
}

TEST(ChartRecords, ABarValueThatIsNoNumberCountsAsZero) {
  std::vector<uint8_t> bytes = LoadHexFixture("objects/chart-bar-2000.hex");
  // 2.5 is 0x4004000000000000, so in little-endian order 04 40 come last. Replacing these two with
  // F8 7F gives 0x7FF8000000000000.
  const size_t value = Find(bytes, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40});
  bytes[value + 6] = 0xF8;  // a quiet NaN
  bytes[value + 7] = 0x7F;
  EXPECT_DOUBLE_EQ(LoadObject<CDataRectangle>(bytes)->GetNumber(), 0.0);
}

TEST(ChartRecords, AxisStoresItsSeriesAsObjectArrays) {
  CAxis axis(nullptr, CRect(0, 0, 600, 300), nullptr);
  axis.AddBar(nullptr, 0, "#", 4.0);
  axis.SetCategoryLabels("A|");
  // An empty second series, as a file may hold one.
  std::vector<uint8_t> bytes = StoreObject(&axis);
  // The fixture has two series, the second one empty, while the axis built above has one. Its
  // expected bytes are therefore cut out of the fixture further down.
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/chart-axis-2001.hex");
  auto loaded = LoadObject<CAxis>(fixture);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->GetSeries().size(), 2u);
  EXPECT_EQ(loaded->GetSeries()[0].size(), 1u);
  EXPECT_TRUE(loaded->GetSeries()[1].empty());
  EXPECT_DOUBLE_EQ(loaded->GetSeries()[0][0]->GetNumber(), 4.0);
  EXPECT_EQ(loaded->GetSeries()[0][0]->GetParent(), nullptr) << "loaded bars keep no parent";
  EXPECT_EQ(StoreObject(loaded.get()), fixture);
  EXPECT_EQ(StoreObject(loaded.get()), fixture) << "storing gives the bars back to their series";
  ExpectEveryPrefixFails<CAxis>(fixture);
  // The one-series axis is the fixture without the second array.
  std::vector<uint8_t> oneSeries = fixture;
  // 03 80 refers back to a class already met in the archive: 0x8000 plus index 3, after the axis
  // class as 1 and the axis itself as 2. The array class is thus 3, and 00 00 is the element count
  // of the empty array.
  const size_t second = Find(oneSeries, {0x03, 0x80, 0x00, 0x00});
  oneSeries.erase(oneSeries.begin() + long(second), oneSeries.begin() + long(second) + 4);
  // The series count 2 stands right before the first array, whose FF FF 00 00 is a new class tag
  // with schema 0. Matching both finds the count, and only its low byte has to change.
  oneSeries[Find(oneSeries, {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00})] = 0x01;
  EXPECT_EQ(bytes, oneSeries);

  // 2000 lacks the wrap block; others are refused.
  std::vector<uint8_t> older(fixture.begin(), fixture.end() - long(kWrapBlockBytes));
  older[kSchemaByte] = 0xD0;
  ASSERT_TRUE(LoadObject<CAxis>(older));
  // The bytes still have the readable 2000 layout, so the refusal can only come from the schema
  // number.
  older[kSchemaByte] = 0xD2;
  ExpectLoadFailure<CAxis>(older, CArchiveException::badSchema);
}

TEST(ChartRecords, ASeriesHoldingAnythingButBarsIsRefused) {
  std::vector<uint8_t> bytes = LoadHexFixture("objects/chart-axis-2001.hex");
  // Tag, schema and name length, two bytes each, stand before the class name, so the bar record
  // starts six bytes earlier.
  const size_t bar = Find(bytes, Bytes("CDataRectangle")) - 6;
  // The length covers the class header too. It has to change with the bar's layout, or the bytes
  // after the replaced record no longer line up.
  constexpr size_t kBarRecordBytes = 92;
  // A complete slice record of 6 + 8 + 32 + 1 + 8 = 55 bytes, so that its class is the only thing
  // wrong with it.
  std::vector<uint8_t> slice = {0xFF, 0xFF, 0xD0, 0x07, 0x08, 0x00};
  const std::vector<uint8_t> name = Bytes("CPieCell");
  slice.insert(slice.end(), name.begin(), name.end());
  slice.resize(slice.size() + 16 + 8 + 8, 0);           // rectangle, lock, no-print, colours
  slice.insert(slice.end(), {0x00});                    // empty source
  slice.resize(slice.size() + 8, 0);                    // value
  bytes.erase(bytes.begin() + long(bar), bytes.begin() + long(bar + kBarRecordBytes));
  bytes.insert(bytes.begin() + long(bar), slice.begin(), slice.end());
  ExpectLoadFailure<CAxis>(bytes, CArchiveException::badClass);
}

TEST(ChartRecords, PieAndSliceRecordByteForByte) {
  CPieChart pie(nullptr, CRect(0, 0, 270, 270), nullptr);
  pie.AddSlice(nullptr, "S");
  pie.Slices()[0]->SetNumber(2.0);
  const std::vector<uint8_t> bytes = StoreObject(&pie);
  EXPECT_EQ(bytes, LoadHexFixture("objects/chart-pie-2001.hex"));
  auto loaded = LoadObject<CPieChart>(bytes);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->Slices().size(), 1u);
  // A loaded pie becomes the parent of its slices, unlike an axis, whose loaded bars have none.
  EXPECT_EQ(loaded->Slices()[0]->GetParent(), loaded.get());
  EXPECT_EQ(loaded->GetLabelMode(), 3);
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CPieChart>(bytes);

  // The reader keeps the second start angle; 2000 has no wrap block.
  std::vector<uint8_t> older(bytes.begin(), bytes.end() - long(kWrapBlockBytes));
  older[kSchemaByte] = 0xD0;
  constexpr size_t kSecondStartAngle = 43;
  // 900 is 0x0384, stored low byte first. The first start angle keeps its old value, so reading
  // 900 shows that the second one replaces it.
  older[kSecondStartAngle] = 0x84;  // 900
  older[kSecondStartAngle + 1] = 0x03;
  auto old = LoadObject<CPieChart>(older);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->GetStartAngle(), 900);
  EXPECT_EQ(old->GetWrapMargins(), CRect(25, 0, 25, 0));
  older[kSchemaByte] = 0xD2;
  ExpectLoadFailure<CPieChart>(older, CArchiveException::badSchema);

  const size_t cell = Find(bytes, Bytes("CPieCell")) - 6;
  // The slice is the last thing before the pie's wrap block and, as the first object of its class,
  // carries its own class header. Cut out, it can be read as a record by itself.
  std::vector<uint8_t> sliceBytes(bytes.begin() + long(cell), bytes.end() - long(kWrapBlockBytes));
  ExpectEveryPrefixFails<CPieCell>(sliceBytes);
  sliceBytes[kSchemaByte] = 0xD1;
  ExpectLoadFailure<CPieCell>(sliceBytes, CArchiveException::badSchema);
}

TEST(ChartRecords, ChartRecordsByteForByteAndReadsItsOlderLayouts) {
  CTableChart chart(nullptr, CRect(100, 200, 1100, 750), nullptr);
  chart.SetFieldName("F");
  const std::vector<uint8_t> bytes = StoreObject(&chart);
  EXPECT_EQ(bytes, LoadHexFixture("objects/chart-2002.hex"));
  auto loaded = LoadObject<CTableChart>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetFieldName(), "F");
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CTableChart>(bytes);

  // 2001 lacks the field name, 2000 also the wrap block; both save as 2002.
  std::vector<uint8_t> older(bytes.begin(), bytes.end() - 2);
  older[kSchemaByte] = 0xD1;
  // The two bytes cut off are the length and the one letter of the name "F".
  EXPECT_EQ(LoadObject<CTableChart>(older)->GetFieldName(), "");
  older.resize(older.size() - kWrapBlockBytes);
  older[kSchemaByte] = 0xD0;
  auto oldest = LoadObject<CTableChart>(older);
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->GetWrapMargins(), CRect(25, 0, 25, 0));
  // The name was not in the old record and has to be set again. The default margins match those of
  // the new chart, so the bytes come out equal.
  oldest->SetFieldName("F");
  EXPECT_EQ(StoreObject(oldest.get()), bytes);
  older[kSchemaByte] = 0xD3;
  ExpectLoadFailure<CTableChart>(older, CArchiveException::badSchema);
}

TEST(ChartRecords, ChartPartsComeBackWithTheChartAsParent) {
  CTableChart chart(nullptr, CRect(0, 0, 1000, 550), nullptr);
  auto axis = std::make_unique<CAxis>(nullptr, CRect(50, 150, 750, 500), &chart);
  axis->AddBar(nullptr, 0, "#", 1.0);
  axis->AddBar(nullptr, 1, "#", 2.0);
  axis->AddBar(nullptr, 1, "#", 3.0);
  chart.AddChild(std::move(axis));
  chart.AddChild(std::make_unique<CPieChart>(nullptr, CRect(0, 0, 10, 10), &chart));
  const std::vector<uint8_t> bytes = StoreObject(&chart);
  auto loaded = LoadObject<CTableChart>(bytes);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->GetChildCount(), 2);
  EXPECT_EQ(loaded->GetChild(0)->GetParent(), loaded.get());
  const auto* copy = DynamicDowncast<CAxis>(loaded->GetChild(0));
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->GetSeries().size(), 2u);
  // The series have one and two bars, so mixed-up series or bars would show here.
  EXPECT_DOUBLE_EQ(copy->GetSeries()[1][1]->GetNumber(), 3.0);
  // Equal bytes also cover the pie, which is not examined on its own.
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
}

}  // namespace
