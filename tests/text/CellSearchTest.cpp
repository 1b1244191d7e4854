// Searching cell text at cell boundaries, whole or as three parts searched in
// place across their seams.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/text/TextCells.h"
#include "text/CellSearch.h"

namespace {

TEST(CellSearch, MatchesStartOnlyAtCellBoundaries) {
  // "中文" is D6D0 CEC4: its middle bytes D0CE are "形", which is no match.
  const std::string text = Cells("\xD6\xD0\xCE\xC4xy");
  EXPECT_EQ(FindAtCellBoundary(text, "\xD0\xCE", 0), std::string::npos);
  EXPECT_EQ(FindAtCellBoundary(text, "\xCE\xC4", 0), 2u);
  EXPECT_EQ(FindAtCellBoundary(text, Cells("y"), 0), 6u);
  EXPECT_EQ(FindAtCellBoundary(text, Cells("y"), 7), std::string::npos);
  EXPECT_EQ(FindAtCellBoundary(text, "", 0), std::string::npos);
}

// Every way of cutting the text into three parts finds what the whole text
// finds, from every start: occurrences inside a part, across one seam, and
// across a part shorter than the pattern.
TEST(CellSearch, ThreePartsFindWhatTheJoinedTextFinds) {
  const std::string text = Cells("abxab\xD6\xD0" "abab");
  const std::string patterns[] = {Cells("ab"), Cells("bxa"), Cells("b\xD6\xD0" "a"), Cells("abab"), Cells("x"),
                                  Cells("q"), Cells("bab\xD6\xD0")};
  const std::string_view whole(text);
  for (const std::string& pattern : patterns) {
    for (size_t cut1 = 0; cut1 <= text.size(); cut1 += 2) {
      for (size_t cut2 = cut1; cut2 <= text.size(); cut2 += 2) {
        for (size_t from = 0; from <= text.size(); from += 2) {
          EXPECT_EQ(FindAcrossSeams(whole.substr(0, cut1), whole.substr(cut1, cut2 - cut1), whole.substr(cut2),
                                    pattern, from),
                    FindAtCellBoundary(text, pattern, from))
              << "cuts " << cut1 << ", " << cut2 << " from " << from << " pattern bytes " << pattern.size();
        }
      }
    }
  }
}

}  // namespace
