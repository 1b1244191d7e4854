// Sorting rows and columns: stable in the order the bidirectional exchange
// sort gives, by one or more keys, each as one undo step.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/CellText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/table/TableEditFixture.h"
#include "text/Sentence.h"
#include "text/TextRow.h"

namespace {

using Sort = TableEdit;

// The reference order: a cocktail shaker sort of (key, id) pairs by key.
std::vector<int> CocktailOrder(std::vector<std::pair<int, int>> items, bool ascending) {
  // The comparison is strict, so equal keys never count as out of order and are never swapped.
  // This is what keeps ties in their first order.
  auto outOfOrder = [&](const auto& a, const auto& b) { return ascending ? a.first > b.first : a.first < b.first; };
  // The list must hold at least one item: size() is unsigned, and taking 1 from 0 would wrap
  // round.
  size_t low = 0, high = items.size() - 1;
  while (low < high) {
    size_t last = low;
    for (size_t i = low; i < high; ++i)
      if (outOfOrder(items[i], items[i + 1])) std::swap(items[i], items[i + 1]), last = i;
    // Everything behind the last swap is already in place, so the next pass can stop there. With
    // 5, 2, 9 ascending the only swap is at index 0, high becomes 0 and the loop ends. A forward
    // pass without a swap leaves last at low and ends it too.
    high = last;
    for (size_t i = high; i > low; --i)
      if (outOfOrder(items[i - 1], items[i])) std::swap(items[i - 1], items[i]), last = i;
    // The mirror of the forward pass: what lies before the last swap is in place. If nothing was
    // swapped, last still equals high, and the loop ends.
    low = last;
  }
  std::vector<int> ids;
  for (const auto& item : items) ids.push_back(item.second);
  return ids;
}

std::vector<std::string> Column(CTableFrame& table, int col) {
  std::vector<std::string> texts;
  for (int r = 0; r < table.GetRowCount(); ++r) texts.push_back(table.GetCell(r, col)->GetText());
  return texts;
}

TEST_F(Sort, RowsByANumericKeyKeepTiesInOrderAndUndo) {
  Place(7, 3);
  const char* keys[] = {"key", "5", "2", "9", "2", "1", "7"};
  for (int r = 0; r < 7; ++r) {
    Type(r, 2, keys[r]);
    // Column A keeps each row's first position, so the order after the sort can be read from it.
    Type(r, 0, std::to_string(r));
  }
  const std::vector<uint8_t> before = view.Bytes();
  // Only rows 1 to 5 take part; the heading and the row with 7 stay where they are. The keys 5, 2,
  // 9, 2, 1 become 1, 2, 2, 5, 9, and the two 2s keep row 2 ahead of row 4.
  table->Sorting().SortRows(&view, 1, 5, 2, true, true, true);
  EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"0", "5", "2", "4", "1", "3", "6"}));
  EXPECT_EQ(Column(*table, 2), (std::vector<std::string>{"key", "1", "2", "2", "5", "9", "7"}));
  EXPECT_EQ(table->GetRowHeight(1), 80);
  ExpectUndoRedo(before);
}

TEST_F(Sort, MatchesTheExchangeSortOnRandomKeysWithTies) {
  // The fixed seed gives the same keys on every run. Forty rows share six key values, so ties are
  // certain.
  std::mt19937 random(7);
  for (const bool ascending : {true, false}) {
    SCOPED_TRACE(ascending);
    Place(40, 2);
    std::vector<std::pair<int, int>> items;
    for (int r = 0; r < 40; ++r) {
      const int key = int(random() % 6);
      items.emplace_back(key, r);
      Type(r, 0, std::to_string(key));
      Type(r, 1, std::to_string(r));
    }
    table->Sorting().SortRows(&view, 0, 39, 0, ascending, true, false);
    std::vector<std::string> expected;
    for (int id : CocktailOrder(items, ascending)) expected.push_back(std::to_string(id));
    EXPECT_EQ(Column(*table, 1), expected);
    // Both rounds use the same view, so the table and the undo steps of this one go before the
    // next is placed.
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
  }
}

TEST_F(Sort, ASecondKeyOrdersOnlyRowsWithEqualFirstKeys) {
  Place(5, 2);
  const char* first[] = {"1", "3", "2", "2", "2"};
  const char* second[] = {"z", "a", "c", "a", "b"};
  for (int r = 0; r < 5; ++r) {
    Type(r, 0, first[r]);
    Type(r, 1, second[r]);
  }
  // The first key only marks out the groups and is not sorted by: the row with 3 stays ahead of
  // the rows with 2. Those three adjacent rows are ordered by the second key, so c, a, b becomes
  // a, b, c.
  table->Sorting().SortRowsByNextKey(&view, 0, 4, {0, true}, 1, {1, true}, {}, false, false);
  EXPECT_EQ(Column(*table, 1), (std::vector<std::string>{"z", "a", "a", "b", "c"}));
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
}

TEST_F(Sort, ColumnsByAKeyRowAndTextCompareWithCase) {
  Place(2, 3);
  const char* heads[] = {"b", "B", "a"};
  for (int c = 0; c < 3; ++c) Type(0, c, heads[c]);
  // Compared as text, the capital comes first: B is 0x42, a is 0x61 and b is 0x62. Ignoring case
  // would have put a in front.
  table->Sorting().SortCols(&view, 0, 2, 0, true, false, false);
  EXPECT_EQ(Text(0, 0), "B");
  EXPECT_EQ(Text(0, 1), "a");
  EXPECT_EQ(Text(0, 2), "b");
  EXPECT_EQ(Cell(0, 2)->GetRect().left, 400);
}

TEST_F(Sort, AnIrregularTableIsRefused) {
  Place(3, 2);
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(1, 0), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  // Taken after the merge, which changes the document itself; only the refused sort must leave no
  // trace.
  const std::vector<uint8_t> before = view.Bytes();
  ScriptedUiRunner ui;
  ui.ExpectMessage(41514);
  table->Sorting().SortRows(&view, 0, 2, 1, true, true, true);
  EXPECT_EQ(view.Bytes(), before);
}

// Sorting goes through every cell once, moving each while it checks that
// the table is a full grid: a cell out of place in the last row must leave
// the rows before it, and their formulas, as they were.
TEST_F(Sort, ATableFoundIrregularAtItsLastRowIsLeftAsItWas) {
  for (const bool clearFormulas : {false, true}) {
    SCOPED_TRACE(clearFormulas);
    Place(4, 2);
    // The keys run backwards, so an ascending sort would move every row. Any row moved before the
    // refusal would show in the bytes.
    const char* keys[] = {"4", "3", "2", "1"};
    for (int r = 0; r < 4; ++r) Type(r, 1, keys[r]);
    Cell(0, 0)->SetFormula("=B2*2");
    // The last row's first cell reaches over its neighbour.
    const CRect wide = Cell(3, 0)->GetRect();
    Cell(3, 0)->SetRectDirect(wide.left, wide.top, wide.right + 100, wide.bottom);
    const std::vector<uint8_t> before = view.Bytes();
    ScriptedUiRunner ui;
    ui.ExpectMessage(41514);
    if (clearFormulas) {
      // The same rows and key as the call in the other branch. This way of sorting also reports
      // the refusal by returning false.
      CTableSort::SRequest request{true, 0, 3, {{1, true}}, true, true};
      EXPECT_FALSE(table->Sorting().SortWithoutFormulas(&view, request));
    } else {
      table->Sorting().SortRows(&view, 0, 3, 1, true, true, true);
    }
    EXPECT_EQ(view.Bytes(), before);
    EXPECT_EQ(table->GetCell(0, 0)->GetFormula(), "=B2*2");
    EXPECT_EQ(view.Undo().GetUndoCount(), 0);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

// The table keeps the numbers its sorts read; a later sort must read what
// changed since, however the change came: typed, written into a run, or a
// number format whose stored text gives the value.
TEST_F(Sort, ASortAgainReadsTheKeysAsTheyAreNow) {
  for (const bool byRows : {true, false}) {
    SCOPED_TRACE(byRows);
    constexpr int kLines = 8;
    Place(byRows ? kLines : 2, byRows ? 2 : kLines);
    // These look up whichever cell stands on the line at the time of the call, so after a sort
    // they follow the position and not the old cell.
    const auto key = [&](int line) { return byRows ? Cell(line, 0) : Cell(0, line); };
    const auto id = [&](int line) { return byRows ? Text(line, 1) : Text(1, line); };
    for (int line = 0; line < kLines; ++line) {
      // 5 and 8 have no common factor, so the keys are all different: 0, 5, 2, 7, 4, 1, 6, 3.
      key(line)->SetText(&view, std::to_string((line * 5) % kLines));
      (byRows ? Cell(line, 1) : Cell(1, line))->SetText(&view, std::to_string(line));
    }
    const auto sort = [&](bool ascending) {
      if (byRows)
        table->Sorting().SortRows(&view, 0, kLines - 1, 0, ascending, true, true);
      else
        table->Sorting().SortCols(&view, 0, kLines - 1, 0, ascending, true, true);
    };
    // The order the keys give, read afresh from every cell.
    const auto expected = [&](bool ascending) {
      // Built from GetNumber on each cell and a stable sort, so it does not rest on any numbers
      // kept by the table's own sorting.
      std::vector<std::pair<double, std::string>> lines;
      for (int line = 0; line < kLines; ++line) lines.emplace_back(key(line)->GetNumber(), id(line));
      std::stable_sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : a.first > b.first;
      });
      std::vector<std::string> ids;
      for (const auto& line : lines) ids.push_back(line.second);
      return ids;
    };
    const auto ids = [&] {
      std::vector<std::string> all;
      for (int line = 0; line < kLines; ++line) all.push_back(id(line));
      return all;
    };
    // Puts the keys in the order 0 to 7 and makes the table read them once. The three changes
    // below then hit the lines holding 0, 1 and 2.
    sort(true);
    key(0)->SetText(&view, "20");
    for (int row = 0; row < key(1)->GetRowCount(); ++row) {
      CTextRow* textRow = key(1)->GetRow(row);
      for (int run = 0; run < textRow->GetRunCount(); ++run) {
        CSentence* sentence = textRow->GetSentence(run);
        // The paragraph mark is a run of its own and must stay; only the runs with text take the
        // new value.
        if (sentence->IsParagraphMark()) continue;
        std::string cells = "-3";
        TextToCells(cells);
        sentence->SetSenText(cells);
      }
    }
    ASSERT_EQ(key(1)->GetNumber(), -3);
    key(2)->SetText(&view, "7");
    key(2)->SetAmountFormat(&view);
    // The cell was given the text 7, but with a number format the raw text decides, so the sort
    // must use -9.
    key(2)->GetNumberFormat()->SetRawText("-9");
    ASSERT_EQ(key(2)->GetNumber(), -9);
    // Worked out before the sort, since the cells change places in it. The keys are now 20, -3,
    // -9, 3, 4, 5, 6, 7 and must end as 20, 7, 6, 5, 4, 3, -3, -9.
    const std::vector<std::string> descending = expected(false);
    sort(false);
    EXPECT_EQ(ids(), descending);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
  }
}

TEST_F(Sort, WithoutFormulasClearsThemAllAndOneUndoBringsThemBack) {
  Place(3, 2);
  Type(0, 0, "3");
  Type(1, 0, "1");
  Type(2, 0, "2");
  Cell(0, 1)->SetFormula("=A1*2");
  Cell(2, 1)->SetFormula("=A3*2");
  // A formula that came in through the record, not through SetFormula.
  Cell(1, 1)->Record().m_strFormula = std::string("=A2*2");
  table->Recalculation().RefreshReferences(&view);
  // Read after the references are refreshed, so the undo is measured against the table with all
  // three formulas in it.
  const std::vector<uint8_t> before = view.Bytes();
  CTableSort::SRequest request{true, 0, 2, {{0, true}}, true, true};
  ASSERT_TRUE(table->Sorting().SortWithoutFormulas(&view, request));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Cell(r, 1)->GetFormula(), "") << r;
  // The smallest key is now on top, which shows that the rows were sorted and not just stripped of
  // their formulas.
  EXPECT_EQ(Text(0, 0), "1");
  ExpectUndoRedo(before);
  EXPECT_EQ(Cell(0, 1)->GetFormula(), "=A1*2");
  EXPECT_EQ(Cell(1, 1)->GetFormula(), "=A2*2");
  EXPECT_EQ(Cell(2, 1)->GetFormula(), "=A3*2");
}

TEST_F(Sort, TitleRowIsARowWithTextThatIsNoNumber) {
  Place(2, 2);
  Type(0, 0, "1");
  Type(0, 1, "2.5");
  EXPECT_FALSE(table->Sorting().HasTitleRow());
  // One cell with such text is enough, as A1 still holds the number 1. The 2.5 before it counted
  // as a number and made no title row.
  Type(0, 1, "name");
  EXPECT_TRUE(table->Sorting().HasTitleRow());
}

}  // namespace
