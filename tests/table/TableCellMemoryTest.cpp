#include <gtest/gtest.h>

#include <string>

#include "platform/MemoryPoisoning.h"
#include "table/TableCell.h"

namespace {

// The cells' pool runs under the sanitizer too: the memory of a cell deleted
// is reported as a freed heap block would be, not read as if still alive.
// The pointer goes through a volatile so that no compiler sees the misuse.
CTableCell* DeletedCell() {
  CTableCell* volatile cell = new CTableCell(nullptr, CRect(0, 0, 200, 80), nullptr);
  delete cell;
  return cell;
}

void ReadAfterDelete() {
  volatile long left = DeletedCell()->CellRect().left;
  (void)left;
}

void WriteAfterDelete() { DeletedCell()->SetNote("late"); }

void DeleteTwice() { delete DeletedCell(); }

TEST(TableCellMemoryDeathTest, AUseOfADeletedCellIsReported) {
  if (!kMemoryPoisoning) GTEST_SKIP() << "the sanitizer marks no pooled memory in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* misuse;
    void (*run)();
  };
  for (const Case c : {Case{"read", ReadAfterDelete}, Case{"write", WriteAfterDelete}, Case{"delete", DeleteTwice}})
    EXPECT_DEATH(c.run(), "AddressSanitizer: use-after-poison") << c.misuse;
}

}  // namespace
