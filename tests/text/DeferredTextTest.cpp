// A waiting text gives back the cells, geometry and caret rule it was given,
// whether it fits in its word or needs a block, and a copy is its own.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/CellText.h"
#include "tests/support/AllocationPeak.h"
#include "text/DeferredText.h"

namespace {

std::string Cells(std::string text) {
  TextToCells(text);
  return text;
}

TEST(DeferredText, GivesBackWhatItHolds) {
  struct Case {
    std::string cells;
    bool inWord;
  };
  const Case cases[] = {
      {Cells("7"), true},
      {Cells("9995050"), true},
      {Cells("-1,234.50%"), true},
      {Cells("+0 1"), true},
      {Cells("12345678901"), false},  // one character too many
      {Cells("1e5"), false},
      {Cells("Total"), false},
      {Cells("\xBA\xCF\xBC\xC6"), false},
      {std::string("1\x01", 2), false},  // a second byte that is not 0
      {std::string("1\0" "2", 3), false},  // half a cell
  };
  const SDeferredGeometry geometries[] = {{120, 20, 2, 1, 2, 0}, {-5, 300000, 0, 40, 7, 2}};
  // A geometry's first text enters it in the shared list.
  for (const SDeferredGeometry& geometry : geometries) CDeferredText().Hold(Cells("1"), geometry);
  for (const Case& c : cases) {
    for (const SDeferredGeometry& geometry : geometries) {
      CDeferredText text;
      EXPECT_FALSE(text.Holds());
      if (CAllocationPeak::IsAvailable()) {
        std::string cells = c.cells;
        CAllocationPeak measuring;
        text.Hold(std::move(cells), geometry);
        EXPECT_EQ(measuring.Peak() == 0, c.inWord) << c.cells;
      } else {
        text.Hold(c.cells, geometry);
      }
      ASSERT_TRUE(text.Holds());
      EXPECT_EQ(text.Cells(), c.cells);
      EXPECT_TRUE(text.HoldsCells(c.cells)) << c.cells;
      std::string otherSecondByte = c.cells;
      otherSecondByte.back() ^= '\x01';
      EXPECT_FALSE(text.HoldsCells(otherSecondByte)) << c.cells;
      for (const Case& other : cases) {
        if (other.cells == c.cells) continue;
        EXPECT_FALSE(text.HoldsCells(other.cells)) << c.cells << " / " << other.cells;
      }
      EXPECT_EQ(text.CellBytes(), c.cells.size());
      EXPECT_EQ(text.Geometry(), geometry) << c.cells;
      EXPECT_TRUE(text.PlacesCaret());

      CDeferredText copy(text);
      copy.KeepCaret();
      EXPECT_FALSE(copy.PlacesCaret());
      EXPECT_TRUE(text.PlacesCaret()) << "the copy is its own";
      EXPECT_EQ(copy.Cells(), c.cells);
      EXPECT_EQ(copy.Geometry(), geometry);
      text.Reset();
      EXPECT_FALSE(text.Holds());
      EXPECT_EQ(copy.Cells(), c.cells) << "the copy outlives the original";
      const CDeferredText& same = copy;
      copy = same;
      EXPECT_EQ(copy.Cells(), c.cells);
    }
  }
}

TEST(DeferredText, ManyGeometriesEachComeBack) {
  // More than one chunk of the shared list.
  for (int i = 0; i < 1000; ++i) {
    const SDeferredGeometry geometry{1000 + i, 20, i % 7, 1, 2, i % 3};
    CDeferredText text;
    text.Hold(Cells(std::to_string(i)), geometry);
    EXPECT_EQ(text.Geometry(), geometry) << i;
    EXPECT_EQ(text.Cells(), Cells(std::to_string(i)));
  }
}

}  // namespace
