// The active sheet's page as the host's page commands change it: a setting
// the sheet could not open again is refused before it reaches the sheet, and
// one it takes lays the sheet out again.

#include <gtest/gtest.h>

#include <functional>

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"

namespace {

class UnitPageSettings : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    sheet = unit->GetActiveWorkForm();
    ASSERT_NE(sheet, nullptr);
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CWorkForm* sheet = nullptr;
};

TEST_F(UnitPageSettings, SettingsTheFileReaderRefusesNeverReachTheSheet) {
  struct SCase {
    const char* name;
    std::function<bool(CUnitWnd&)> command;
  };
  const SCase cases[] = {
      {"a paper of no width", [](CUnitWnd& u) { return u.SetPageSize(0, 2970); }},
      {"a paper of negative height", [](CUnitWnd& u) { return u.SetPageSize(2100, -1); }},
      {"a paper the margins leave 9 across", [](CUnitWnd& u) { return u.SetPageSize(409, 2970); }},
      {"a negative margin", [](CUnitWnd& u) { return u.SetPageMargins({-10, 200, 200, 200}); }},
      {"margins that leave 9 down", [](CUnitWnd& u) { return u.SetPageMargins({200, 1500, 200, 1461}); }},
  };
  const SPageSetup before = sheet->GetPageSetup();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.command(*unit));
    EXPECT_EQ(sheet->GetPageSetup(), before);
  }
  // Margins that leave exactly 10 are a page.
  EXPECT_TRUE(unit->SetPageMargins({1000, 200, 1090, 200}));
  EXPECT_EQ(sheet->GetPrintRect(), CRect(1000, 200, 1010, 2770));
  EXPECT_TRUE(sheet->HasPossiblePageSetup());
}

TEST_F(UnitPageSettings, ATakenSettingLaysTheSheetOutAgain) {
  ASSERT_GT(sheet->GetPage(0)->GetColumnCount(), 0);
  EXPECT_TRUE(unit->SetPageSize(1480, 2100));
  EXPECT_EQ(sheet->GetPageSize(), CSize(1480, 2100));
  EXPECT_EQ(sheet->GetPage(0)->GetColumn(0)->GetRect().right, 1480 - 200);

  // Turning exchanges width and height; turning to the same side is no change.
  EXPECT_TRUE(unit->SetPageOrientation(PrintOrientation::kLandscape));
  EXPECT_EQ(sheet->GetPageSize(), CSize(2100, 1480));
  EXPECT_EQ(sheet->GetPageSetup().orientation, int(PrintOrientation::kLandscape));
  EXPECT_TRUE(unit->SetPageOrientation(PrintOrientation::kLandscape));
  EXPECT_EQ(sheet->GetPageSize(), CSize(2100, 1480));
  EXPECT_EQ(sheet->GetPage(0)->GetColumn(0)->GetRect().right, 2100 - 200);

  // Margins that fit the page upright but not turned keep it as it is.
  EXPECT_TRUE(unit->SetPageOrientation(PrintOrientation::kPortrait));
  EXPECT_TRUE(unit->SetPageMargins({200, 740, 200, 740}));
  const SPageSetup upright = sheet->GetPageSetup();
  EXPECT_FALSE(unit->SetPageOrientation(PrintOrientation::kLandscape));
  EXPECT_EQ(sheet->GetPageSetup(), upright);
}

}  // namespace
