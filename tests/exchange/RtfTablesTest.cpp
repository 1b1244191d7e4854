// Tables read from RTF rows and cells into tables of the document.

#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "tests/exchange/RtfFixture.h"

namespace {

// One row of three cells 1,000 twips wide each: 176, 352 and 529 (0.1 mm).
std::string Row(const std::string& cells, const std::string& before = "") {
  // The extra keywords stand after \trowd, which starts a new row definition, and before the first
  // \cellx, so cell keywords among them apply to the first cell. The last space ends \row, so that
  // text placed after it is not read as part of the word.
  return "\\trowd" + before + "\\cellx1000\\cellx2000\\cellx3000 " + cells + "\\row ";
}

class RtfTablesTest : public RtfTest {
 protected:
  std::vector<CTableFrame*> Tables() const { return PlacedOf<CTableFrame>(); }
  static std::string CellText(const CTableFrame* table, int row, int col) {
    const CTableCell* cell = table->GetCell(row, col);
    return cell != nullptr ? cell->GetText() : "<none>";
  }
};

TEST_F(RtfTablesTest, TwoRowsOfThreeCellsMakeOneTableOfSixCells) {
  ASSERT_EQ(Read("{\\rtf1 before\\par " + Row("\\intbl {\\b a}\\cell b\\cell c\\cell") +
                 Row("\\intbl d\\cell e\\par f\\cell g\\cell") + "\\pard after\\par}"),
            kRtfOk);
  const std::vector<CTableFrame*> tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  const CTableFrame* table = tables[0];
  EXPECT_TRUE(IsInline(table));
  EXPECT_EQ(table->Cells().GetOwnedCellCount(), 6);
  ASSERT_EQ(table->GetRowCount(), 2);
  ASSERT_EQ(table->GetColCount(), 3);
  const char* texts[2][3] = {{"a", "b", "c"}, {"d", "e\rf", "g"}};
  // Each boundary is converted from the row's left edge and rounded down: 3000 * 254 / 1440 is
  // 529.2, so 529. Adding up three widths of 176 would give 528.
  const int rights[3] = {176, 352, 529};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
      EXPECT_EQ(CellText(table, r, c), texts[r][c]);
      const CRect rect = table->GetCell(r, c)->GetRect();
      // Each cell starts exactly where its neighbour ends, without gap or overlap.
      EXPECT_EQ(rect.left, c == 0 ? 0 : rights[c - 1]);
      EXPECT_EQ(rect.right, rights[c]);
      // 480 twips rounded up: 85.
      EXPECT_EQ(rect.top, 85 * r);
      EXPECT_EQ(rect.bottom, 85 * (r + 1));
    }
  }
  EXPECT_EQ(table->GetRect().Width(), 529);
  EXPECT_EQ(table->GetRect().Height(), 170);
  // Formats reach the text in cells; no cell text reaches the body.
  const CTableCell* bold = table->GetCell(0, 0);
  // The cell's rows and runs are checked to exist before the last run is taken by index.
  ASSERT_GT(bold->GetRowCount(), 0);
  ASSERT_GT(bold->GetRow(0)->GetRunCount(), 0);
  EXPECT_EQ(bold->GetRow(0)->GetSentence(bold->GetRow(0)->GetRunCount() - 1)->GetCharFormat().m_nWeight, 700);
  // RunOf searches the body's text, so a letter found just in a cell must give null.
  EXPECT_EQ(RunOf("g"), nullptr);
  EXPECT_NE(RunOf("after"), nullptr);
}

TEST_F(RtfTablesTest, RowHeightsAndVerticalAlignments) {
  struct Case {
    const char* keywords;
    int height;
    int align;
  };
  // Without a height, or with 0, a row gets 480 twips, 85 units. 600 twips are 105.8, rounded up
  // to 106, and -600 gives the same height. Alignments are 0 for top, 1 for centre and 2 for
  // bottom, with centre where no keyword is given.
  const Case cases[] = {
      {"", 85, 1},
      {"\\trrh0", 85, 1},
      {"\\trrh-600", 106, 1},
      {"\\trrh600\\clvertalb", 106, 2},
      {"\\clvertalt", 85, 0},
      {"\\clvertalc", 85, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords);
    // A new document for each case, since a table left from the one before would break the count
    // of one.
    SetUp();
    ASSERT_EQ(Read(std::string("{\\rtf1 ") + Row("\\intbl x\\cell y\\cell z\\cell", c.keywords) + "}"), kRtfOk);
    const std::vector<CTableFrame*> tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetCell(0, 0)->GetRect().Height(), c.height);
    EXPECT_EQ(tables[0]->GetCell(0, 0)->GetVertAlign(), c.align);
    // The alignment keywords count by cell: the second cell has none.
    EXPECT_EQ(tables[0]->GetCell(0, 1)->GetVertAlign(), kCellAlignCentre);
    TearDown();
  }
}

TEST_F(RtfTablesTest, CellsThatCannotStandAreDropped) {
  struct Case {
    const char* name;
    std::string row;
    std::vector<std::string> texts;
  };
  // Where a boundary goes back it is passed over, and texts go to the boundaries that remain, in
  // order: 2000 takes "a", 3000 takes "b", and "c" has none left. Vertical merge keywords do not
  // join cells, so the second one stays as an empty cell.
  const Case cases[] = {
      // 170,078 twips end at 29,999 (0.1 mm), 170,079 at 30,000.
      {"BoundaryAtTheFarEdge", "\\trowd\\cellx1000\\cellx170078\\cellx170079 a\\cell b\\cell c\\cell\\row",
       {"a", "b"}},
      {"NoBoundaryForTheCell", "\\trowd\\cellx1000 a\\cell b\\cell\\row", {"a"}},
      {"BoundaryGoingBack", "\\trowd\\cellx2000\\cellx1000\\cellx3000 a\\cell b\\cell c\\cell\\row", {"a", "b"}},
      {"MergedCellsStayCells", "\\trowd\\clvmgf\\cellx1000\\clvmrg\\cellx2000 a\\cell\\cell\\row", {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(Read("{\\rtf1 " + c.row + "}"), kRtfOk);
    const std::vector<CTableFrame*> tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    // The count is checked too, because the loop alone would not notice a cell too many.
    ASSERT_EQ(tables[0]->Cells().GetOwnedCellCount(), int(c.texts.size()));
    for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(CellText(tables[0], 0, int(i)), c.texts[i]);
    TearDown();
  }
}

TEST_F(RtfTablesTest, TextAfterATableClosesItAndTheNextRowStartsAnother) {
  // The paragraph between the rows is outside any row, so it ends the first table. Without it both
  // rows would join into one table, as in the test of six cells.
  ASSERT_EQ(Read("{\\rtf1 " + Row("a\\cell b\\cell c\\cell") + "\\pard between\\par " + Row("d\\cell e\\cell f\\cell") +
                 "}"),
            kRtfOk);
  const std::vector<CTableFrame*> tables = Tables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(CellText(tables[0], 0, 0), "a");
  EXPECT_EQ(CellText(tables[1], 0, 2), "f");
  EXPECT_EQ(tables[1]->GetRowCount(), 1);
  // The text stands below the first table, the second table below the text.
  const CTextRow* row = nullptr;
  ASSERT_NE(RunOf("between", &row), nullptr);
  // A table's parent's parent is the text row that holds it. The three rows are compared as rows
  // of the body, not by positions inside the tables.
  EXPECT_GT(row->GetRect().top, tables[0]->GetParent()->GetParent()->GetRect().top);
  EXPECT_GT(tables[1]->GetParent()->GetParent()->GetRect().top, row->GetRect().top);
}

// A paragraph's format is the one in force at its mark: a table after a
// right-aligned paragraph stands at the left, where its row put it.
TEST_F(RtfTablesTest, ATablesParagraphTakesTheFormatAtItsMark) {
  // The \qr after "late" comes behind the text but before the paragraph mark, so it still decides
  // the alignment of the whole paragraph.
  ASSERT_EQ(Read("{\\rtf1\\qr right\\par " + Row("a\\cell b\\cell c\\cell") + "\\pard\\qc after\\par late\\qr\\par}"), kRtfOk);
  const std::vector<CTableFrame*> tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  // The cast also confirms that the table stands inline, two levels below a row of text.
  const auto* holding = dynamic_cast<const CTextRow*>(tables[0]->GetParent()->GetParent());
  ASSERT_NE(holding, nullptr);
  EXPECT_EQ(holding->GetParaFormat().m_nAlignment, kAlignLeft);
  EXPECT_EQ(ParaOf("right").m_nAlignment, kAlignRight);
  EXPECT_EQ(ParaOf("after").m_nAlignment, kAlignCentre);
  EXPECT_EQ(ParaOf("late").m_nAlignment, kAlignRight);
}

TEST_F(RtfTablesTest, ARowThatNoLongerFitsTheBodyStartsATableOfItsOwnAtTheTop) {
  // 8,000 twips: 1,412 (0.1 mm) a row; two do not fit the body text.
  std::string rtf = "{\\rtf1 ";
  // 8000 * 254 / 1440 is 1411.1, rounded up to 1,412. Nothing stands between the rows, so it is
  // their height alone that splits them into three tables.
  for (const char* text : {"one", "two", "three"}) rtf += "\\trowd\\trrh8000\\cellx1000 " + std::string(text) + "\\cell\\row ";
  ASSERT_EQ(Read(rtf + "}"), kRtfOk);
  const std::vector<CTableFrame*> tables = Tables();
  ASSERT_EQ(tables.size(), 3u);
  for (size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables[i]->Cells().GetOwnedCellCount(), 1);
    // Measured inside its own table: 0 shows that the row begins a new table and is not a later
    // row of the one before.
    EXPECT_EQ(tables[i]->GetCell(0, 0)->GetRect().top, 0);
    EXPECT_EQ(tables[i]->GetCell(0, 0)->GetRect().Height(), 1412);
  }
  EXPECT_EQ(CellText(tables[2], 0, 0), "three");
}

TEST_F(RtfTablesTest, EveryCutAndDamageOfATableLeavesSoundTables) {
  const std::string whole = "{\\rtf1 x\\par " + Row("\\intbl {\\b a}\\cell b\\cell c\\cell", "\\trrh-300\\clvertalb") +
                            Row("\\intbl d\\cell e\\cell f\\cell") + "\\pard y\\par}";
  // Reads one damaged text into a new document. Reading must end in kRtfOk whatever the damage.
  auto check = [&](const std::string& rtf) {
    SetUp();
    EXPECT_EQ(Read(rtf), kRtfOk);
    for (CTableFrame* table : Tables()) {
      // The undamaged text has two rows of three cells, so damage must not bring more than six
      // into a table.
      EXPECT_LE(table->Cells().GetOwnedCellCount(), 6);
      // Each table is whole enough to be stored and read back.
      CArchive ar(CArchive::store);
      // Writes the table to memory and loads a second one from those bytes; the same number of
      // cells must come back.
      ar.WriteObject(table);
      const std::vector<uint8_t> bytes = ar.TakeBytes();
      CArchive in(bytes);
      const auto loaded = in.ReadOwned<CTableFrame>();
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->Cells().GetOwnedCellCount(), table->Cells().GetOwnedCellCount());
    }
    TearDown();
  };
  // Cut 0 reads an empty string, which must give kRtfOk as well.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    check(whole.substr(0, cut));
  }
  // Each second byte is replaced in turn. Braces upset the nesting of groups, a backslash starts
  // or splits a control word, and "0" changes numbers and words without touching the structure
  // around them.
  for (size_t at = 0; at < whole.size(); at += 2) {
    for (const char bad : {'{', '}', '\\', '0'}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " " + bad);
      std::string damaged = whole;
      damaged[at] = bad;
      check(damaged);
    }
  }
}

}  // namespace
