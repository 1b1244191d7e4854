// The unit's stored property record, byte for byte, through creation and the
// unit interface.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hostlib/CommandTable.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Writes each word as four bytes, lowest first, whatever the byte order of the machine: 258
// becomes 02 01 00 00. The cast to unsigned makes the shift of a negative word give its plain bit
// pattern.
std::vector<uint8_t> Record(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(w) >> (8 * i)));
  return bytes;
}

// Copies out the bytes behind the header of the unit's property block. A null block gives an empty
// vector, so a caller sees a failed comparison and not a crash.
std::vector<uint8_t> StoredOf(CUnitWnd* unit) {
  const auto* block = static_cast<const uint8_t*>(GetAllPropertyData(unit));
  if (block == nullptr) return {};
  SHostBytesHeader header;
  // Copied and not read through a cast pointer, so the block needs no particular alignment.
  std::memcpy(&header, block, sizeof header);
  EXPECT_EQ(header.m_nDimensions, 1);
  // m_nLength counts bytes and leaves the header out; seven words make 28.
  return std::vector<uint8_t>(block + sizeof header, block + sizeof header + header.m_nLength);
}

// Each case creates a unit from stored bytes and compares what it would store again. The version
// is written back as 1 even when 0 was read, while the six words after it come back unchanged.
TEST(UnitProperties, CreationReadsTheStoredRecord) {
  struct SCase {
    const char* what;
    std::vector<uint8_t> stored;
    bool created;
    std::vector<uint8_t> saved;
  } cases[] = {
      {"no bytes: defaults", {}, true, Record({1, 1, 1, 1, 1, 1, 1})},
      {"version 1", Record({1, 0, 2, 0, 1, 0, 1}), true, Record({1, 0, 2, 0, 1, 0, 1})},
      {"version 0 is older, read alike", Record({0, 1, 0, 1, 0, 1, 0}), true, Record({1, 1, 0, 1, 0, 1, 0})},
      {"version 2", Record({2, 1, 1, 1, 1, 1, 1}), false, {}},
      {"ends inside the last word", [] {
         auto r = Record({1, 1, 1, 1, 1, 1, 1});
         // Leaves 27 of the 28 bytes. A record cut short refuses creation and does not fall back
         // to defaults, as a record of no bytes does.
         r.pop_back();
         return r;
       }(), false, {}},
      {"the version alone", Record({1}), false, {}},
  };
  for (const SCase& c : cases) {
    CTestHost host;
    CUnitWnd* unit = host.Create(c.stored);
    EXPECT_EQ(unit != nullptr, c.created) << c.what;
    // A refused record gives no unit, so the saved column is not used for it.
    if (unit == nullptr) continue;
    EXPECT_EQ(StoredOf(unit), c.saved) << c.what;
    unit->DestroyWindow();
  }
}

TEST(UnitProperties, ChangesAreStoredAppliedAndReadBack) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  // Starts at 7 so that the 0 expected below must have been written by the call.
  int32_t result = 7;
  UHostPropertyValue off{};
  off.m_int = 0;
  EXPECT_EQ(NotifyPropertyChanged(unit, CUnitProperties::kContextMenu, &off, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(unit->GetContextMenuSetting(), 0);
  UHostPropertyValue two{};
  // A 2 has to survive as 2: this property is a number and is not reduced to a logical.
  two.m_int = 2;
  NotifyPropertyChanged(unit, CUnitProperties::kContextMenu, &two, &result);
  EXPECT_EQ(unit->GetContextMenuSetting(), 2);
  NotifyPropertyChanged(unit, CUnitProperties::kPrintSetupDlg, &off, &result);
  EXPECT_FALSE(unit->GetPrintSetupDlg());
  // Against the defaults, the third word holds the last context menu value, 2, and the seventh the
  // cleared print setup flag.
  EXPECT_EQ(StoredOf(unit), Record({1, 1, 2, 1, 1, 1, 0}));

  UHostPropertyValue read{};
  EXPECT_EQ(GetPropertyValue(unit, CUnitProperties::kContextMenu, &read), 1);
  EXPECT_EQ(read.m_int, 2);
  // kCount is not a property, so it is refused with 0 where a known index answers 1.
  EXPECT_EQ(GetPropertyValue(unit, CUnitProperties::kCount, &read), 0);
  // A null unit answers 0 and changes nothing.
  result = 7;
  EXPECT_EQ(NotifyPropertyChanged(nullptr, 0, &off, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(GetPropertyValue(nullptr, 0, &read), 0);
  EXPECT_EQ(GetAllPropertyData(nullptr), nullptr);
  unit->DestroyWindow();
}

TEST(UnitProperties, PrintOverwritesTheSetupFlag) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  // The flag is on by default, so the false found later is the command's doing.
  EXPECT_TRUE(unit->GetPrintSetupDlg());
  SHostArg args[] = {CTestHost::UnitArg()};
  // The print command goes on to the view's print dialog, cancelled here.
  ScriptedUiRunner ui;
  ui.ExpectDialog("PRINTDLGORD").Click(IDCANCEL);
  // The result pointer is null, so the command must run for a caller that wants no result.
  CommandFunctionTable()[273](nullptr, 1, args);  // no argument: false
  EXPECT_FALSE(unit->GetPrintSetupDlg());
  EXPECT_EQ(StoredOf(unit), Record({1, 1, 1, 1, 1, 1, 0}));
  unit->DestroyWindow();
}

}  // namespace
