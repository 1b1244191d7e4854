// The readers of a position through ranges, against a plain walk over every
// range: ranges short and tall, beside each other and beyond the grid, added
// and removed in random order, asked about positions inside, beside and
// between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "table/RangeReaders.h"

namespace {

struct SHeld {
  SCellRange range;
  CTableCell* reader;
};

std::vector<CTableCell*> Sorted(std::vector<CTableCell*> readers) {
  std::sort(readers.begin(), readers.end());
  return readers;
}

TEST(RangeReaders, AnswerAsAWalkOverEveryRange) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // Readers are only compared, never reached.
  std::vector<char> cells(64);
  CRangeReaders readers;
  std::vector<SHeld> held;
  for (int step = 0; step < 3000; ++step) {
    if (held.empty() || pick(3) != 0) {
      SCellRange range;
      range.top = pick(600);
      range.left = pick(8);
      // Mostly a window of rows in one column, now and then a tall or wide one.
      range.bottom = range.top + (pick(10) == 0 ? pick(5000) : pick(150));
      range.right = range.left + (pick(4) == 0 ? pick(4) : 0);
      CTableCell* reader = reinterpret_cast<CTableCell*>(&cells[size_t(pick(64))]);
      readers.Add(range, reader);
      held.push_back({range, reader});
    } else {
      const size_t at = size_t(pick(int(held.size())));
      readers.Remove(held[at].range, held[at].reader);
      held.erase(held.begin() + long(at));
    }
    const int row = pick(800), column = pick(14);
    std::vector<CTableCell*> expected;
    for (const SHeld& h : held) {
      if (h.range.Holds(row, column)) expected.push_back(h.reader);
    }
    std::vector<CTableCell*> found;
    readers.AppendReadersAt(row, column, found);
    ASSERT_EQ(Sorted(found), Sorted(expected)) << "step " << step << " at " << row << "," << column;
  }
  for (const SHeld& h : held) readers.Remove(h.range, h.reader);
  EXPECT_TRUE(readers.IsEmpty());
}

}  // namespace
