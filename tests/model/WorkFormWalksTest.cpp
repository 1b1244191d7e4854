/*
 * Tests how a sheet finds and visits its tables, which it does page by page and, within a page, in
 * object order. The tables stand in the opposite order to their numbers, 5 on the first page and 2
 * on the second, so a walk by number and a walk by position give different results.
 */
#include <gtest/gtest.h>

#include "model/TableObject.h"
#include "tests/support/CelllessTable.h"
#include "model/WorkForm.h"

namespace {
class CNumberedTable : public CBasicObj, public CCelllessTable {
 public:
  CNumberedTable(int number, std::string name) : m_number(number), m_name(std::move(name)) {}
  int GetTableNo() const override { return m_number; }
  void SetTableNo(int number) override { m_number = number; }
  // Counts the calls, so the test can tell that a recalculation reaches each table exactly once.
  int UpdateAllReferences(CVexelData*) override { return ++m_updates; }
  std::string GetFieldName() const override { return m_name; }
  int m_number;
  std::string m_name;
  int m_updates = 0;
};
}  // namespace

TEST(WorkFormWalks, TablesByNumberNameAndFrameOrder) {
  CWorkForm sheet;
  sheet.Initialize();
  sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect()));
  auto ownedT2 = std::make_unique<CNumberedTable>(2, "B");
  auto ownedT5 = std::make_unique<CNumberedTable>(5, "Exam");
  CNumberedTable* t2 = ownedT2.get();
  CNumberedTable* t5 = ownedT5.get();
  // A plain object comes first, and the walks must pass over it to reach the tables.
  sheet.GetPage(0)->AppendObject(std::make_unique<CBasicObj>(CRect()));
  sheet.GetPage(0)->AppendObject(std::move(ownedT5));
  sheet.GetPage(1)->AppendObject(std::move(ownedT2));
  EXPECT_EQ(sheet.GetMaxTableNo(), 5);
  EXPECT_EQ(sheet.FindTableByNo(2), t2);
  // Looks for a number of at least 3: table 2 is too low, so 5 is found, and from 6 on there is
  // none.
  EXPECT_EQ(sheet.FindTableFrom(3), t5);
  EXPECT_EQ(sheet.FindTableFrom(6), nullptr);
  // Letter case is ignored: the table is named "Exam".
  EXPECT_EQ(sheet.FindTable("exam"), t5);
  EXPECT_EQ(sheet.FindTable(""), nullptr);
  EXPECT_EQ(sheet.GetFirstFrame(), t5);
  // The walk goes on from the first page to the second.
  EXPECT_EQ(sheet.GetNextFrame(nullptr, t5), t2);
  EXPECT_EQ(sheet.GetNextFrame(nullptr, t2), nullptr);
  std::vector<std::string> names;
  sheet.GetTableFieldNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Exam", "B"}));
  sheet.RecalcTables(nullptr);
  EXPECT_EQ(t2->m_updates, 1);
  EXPECT_EQ(t5->m_updates, 1);
}
