// A formula's links hold the lists they were made with in one block, and a
// block made in place of another keeps its parse and whether its lists are
// current.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "table/FormulaShapes.h"
#include "table/TableCellExtras.h"

namespace {

TEST(FormulaLinks, HoldTheirListsAndKeepTheParse) {
  // Cells never read: only their addresses are listed.
  auto* const a = reinterpret_cast<CTableCell*>(uintptr_t(0x1000));
  auto* const b = reinterpret_cast<CTableCell*>(uintptr_t(0x2000));
  const SCellRange window{nullptr, 1, 0, 100, 0, SCellPos{1, 0}, 0};
  const SCellRange block{nullptr, 2, 3, 4, 5, SCellPos{2, 3}, 2};
  struct Case {
    std::vector<CTableCell*> references;
    std::vector<SCellRange> ranges;
  };
  const Case cases[] = {{{}, {}}, {{a, b}, {}}, {{}, {window}}, {{a, b, a}, {window, block}}, {{b}, {block}}};

  SCellPos origin;
  const std::shared_ptr<const SParsedFormula> parsed = ParseShared("A1+B1", origin);
  std::unique_ptr<TableCellFormulaLinks> links = TableCellFormulaLinks::Make({}, {}, nullptr);
  EXPECT_EQ(links->parsed, nullptr);
  EXPECT_FALSE(links->ReferencesCurrent());
  links->parsed = parsed;
  links->parseOrigin = origin;
  links->SetReferencesCurrent(true);
  for (const Case& c : cases) {
    links = TableCellFormulaLinks::Make(c.references, c.ranges, links.get());
    EXPECT_EQ(std::vector<CTableCell*>(links->References().begin(), links->References().end()), c.references);
    EXPECT_EQ(std::vector<SCellRange>(links->Ranges().begin(), links->Ranges().end()), c.ranges);
    EXPECT_EQ(links->parsed, parsed);
    EXPECT_EQ(links->parseOrigin, origin);
    EXPECT_TRUE(links->ReferencesCurrent());
  }
  links->SetReferencesCurrent(false);
  EXPECT_FALSE(TableCellFormulaLinks::Make({}, {}, links.get())->ReferencesCurrent());
  EXPECT_TRUE(TableCellFormulaLinks::Make({}, {}, nullptr)->References().empty());
}

}  // namespace
