/*
 * Checks how tables and cells are written to and read from an archive, mostly by comparing stored
 * bytes with hex fixtures. An object is loaded from a fixture or built in memory, inspected
 * through its getters, and often stored again, so that reading and writing are held to the same
 * layout. Fixtures of earlier record layouts check that they still load, and cut or altered ones
 * check that loading throws. The last test leaves archives aside and checks what a clone copies. A
 * change to the record layout therefore shows up here as a byte difference.
 */
#include <gtest/gtest.h>

#include "graphics/Line.h"
#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

std::unique_ptr<CTableFrame> OneCellTable(const CRect& rect, int number) {
  auto table = std::make_unique<CTableFrame>(nullptr, rect, 1, 1);
  table->SetTableNo(number);
  return table;
}

// The same fixture that is expected here as output, table-2003.hex, serves as input to the failure
// tests below, so the two must change together.
TEST(TableStorage, AnOldTableLoadsWithDefaultsAndSavesInTheNewestRecord) {
  auto table = LoadObject<CTableFrame>(LoadHexFixture("table/table-2000.hex"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetAutoFormat(), CTableFrame::kNoAutoFormat);
  EXPECT_EQ(table->GetStoredName(), "");
  // No name is stored, as the line above shows, so this one is made up when asked for and must not
  // end up in the saved record.
  EXPECT_EQ(table->GetName(), "Tab3");
  EXPECT_EQ(table->GetWrapMargins(), CRect(25, 0, 25, 0));
  EXPECT_FALSE(table->IsBorderVisible(3));
  EXPECT_EQ(table->GetLineWidth(0), 4);
  ASSERT_EQ(table->GetRowCount(), 1);
  ASSERT_EQ(table->GetColCount(), 1);
  CTableCell* cell = table->GetCell(0, 0);
  ASSERT_NE(cell, nullptr);
  // The links from a cell to its table and to its row have to be set up again after loading;
  // editing code follows both.
  EXPECT_EQ(cell->GetParent(), table.get());
  EXPECT_EQ(cell->GetRowLink(), table->GetRow(0));
  EXPECT_EQ(StoreObject(table.get()), LoadHexFixture("table/table-2003.hex"));
}

TEST(TableStorage, TheSecondTableOfAnArchiveReferencesTheClassRecords) {
  auto first = OneCellTable(CRect(0, 0, 200, 80), 1);
  auto second = OneCellTable(CRect(0, 0, 200, 80), 2);
  second->SetFieldName("Lab");
  // Both tables go through one archive, since the second can refer back to class records only
  // where the first has already written them.
  CArchive ar(CArchive::store);
  ar.WriteObject(first.get());
  ar.WriteObject(second.get());
  const std::vector<uint8_t> bytes = ar.TakeBytes();
  EXPECT_EQ(bytes, LoadHexFixture("table/two-tables.hex"));
  CArchive in(bytes);
  auto a = in.ReadOwned<CTableFrame>();
  auto b = in.ReadOwned<CTableFrame>();
  // With no lengths in the records, a reader that took a byte too many or too few would show up
  // here as a remainder or as an exception.
  EXPECT_EQ(in.BytesRemaining(), 0u);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->GetName(), "Lab");
  EXPECT_EQ(b->GetTableNo(), 2);
  EXPECT_NE(b->GetCell(0, 0), nullptr);
}

// With no cells there are no rows, so the last row, the selection and the hit test must each
// answer null. The table number is still read.
TEST(TableStorage, ATableWithoutCellsLoadsAndAnswersNothing) {
  const std::vector<uint8_t> bytes = LoadHexFixture("table/table-empty-2003.hex");
  auto table = LoadObject<CTableFrame>(bytes);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetRowCount(), 0);
  EXPECT_EQ(table->GetLastRow(), nullptr);
  EXPECT_EQ(table->GetFirstSelection(), nullptr);
  EXPECT_EQ(table->CellFromPoint(nullptr, 5, 5), nullptr);
  EXPECT_EQ(table->GetRect(), CRect(0, 0, 0, 0));
  EXPECT_EQ(table->GetTableNo(), 5);
}

// Cells are stored here on their own, without document, parent or table, so a difference in the
// bytes points to the cell record itself.
TEST(TableStorage, CellRecordsByteForByte) {
  CTableCell noted(nullptr, CRect(0, 0, 200, 80), nullptr);
  noted.SetFormula("=A1");
  noted.SetNote("n");
  EXPECT_EQ(StoreObject(&noted), LoadHexFixture("table/cell-note-formula.hex"));

  CTableCell box(nullptr, CRect(0, 0, 200, 80), nullptr);
  box.SetKind(kCellCheckBox);
  box.SetCheckState(1);
  box.AddChild(std::make_unique<CLine>(nullptr, CRect(0, 0, 200, 80)));
  const std::vector<uint8_t> bytes = StoreObject(&box);
  EXPECT_EQ(bytes, LoadHexFixture("table/cell-checkbox-line.hex"));

  // A ticked box stays ticked through saving; its diagonal comes back inside it.
  auto loaded = LoadObject<CTableCell>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetCheckState(), 1);
  EXPECT_EQ(loaded->GetKind(), kCellCheckBox);
  ASSERT_EQ(loaded->GetChildCount(), 1);
  EXPECT_TRUE(loaded->GetChild(0)->IsLine());
  EXPECT_EQ(loaded->GetChild(0)->GetParent(), loaded.get());
  // Storing the loaded cell again catches a field that is read but has no getter checked above.
  EXPECT_EQ(StoreObject(loaded.get()), bytes);

  auto note = LoadObject<CTableCell>(LoadHexFixture("table/cell-note-formula.hex"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetFormula(), "=A1");
  EXPECT_EQ(note->GetNote(), "n");
}

TEST(TableStorage, OlderCellRecordsLeaveTheLaterFlagsAtZero) {
  auto oldest = LoadObject<CTableCell>(LoadHexFixture("table/cell-2000.hex"));
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->GetEnterToNext(), 0);
  EXPECT_EQ(oldest->GetKind(), kCellText);
  EXPECT_EQ(oldest->GetHideZero(), 0);
  // This record holds 1 and the radio kind, values unlike those expected of the oldest one, so a
  // reader that skipped them would be noticed. Only the zero-hiding flag is still absent.
  auto kinded = LoadObject<CTableCell>(LoadHexFixture("table/cell-2002.hex"));
  ASSERT_TRUE(kinded);
  EXPECT_EQ(kinded->GetEnterToNext(), 1);
  EXPECT_EQ(kinded->GetKind(), kCellRadio);
  EXPECT_EQ(kinded->GetHideZero(), 0);
}

// Records carry no length: an unknown schema, a cut record and a damaged
// count must fail the load, never read on out of step.
TEST(TableStorage, UnknownSchemasAndCutRecordsFail) {
  struct Case {
    const char* fixture;
    size_t schemaOffset;
    uint8_t badSchema;
  };
  const Case cases[] = {
      {"table/table-2003.hex", 2, 0xD4},
      {"table/cell-2002.hex", 2, 0xD4},
      {"table/table-2000.hex", 2, 0xCF},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = LoadHexFixture(c.fixture);
    // Tries each proper prefix, from the empty archive up to one byte short of the whole; the full
    // length is left out because it loads.
    for (size_t size = 0; size < bytes.size(); ++size) {
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
      CArchive in(cut);
      EXPECT_THROW(in.ReadOwned<CBasicObj>(), CArchiveException) << c.fixture << " cut at " << size;
    }
    // Altered only after the cuts, so that those fail for their length and this one, at full
    // length, for its schema.
    bytes[c.schemaOffset] = c.badSchema;
    CArchive in(bytes);
    // A plain EXPECT_THROW would accept an exception with another cause, such as a premature end,
    // so the cause is compared by hand.
    try {
      in.ReadOwned<CBasicObj>();
      ADD_FAILURE() << c.fixture << " loaded with an unknown schema";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << c.fixture;
    }
  }
}

// Once caught: the stored rows were destroyed once the table had taken
// their cells, and a later reference to one (here object 4) read freed memory.
TEST(TableStorage, ALaterReferenceToAStoredRowFailsCleanly) {
  std::vector<uint8_t> bytes = LoadHexFixture("table/table-2003.hex");
  // Appends a reference to object 4, low byte first, behind the complete table record. The table
  // itself must still load.
  bytes.insert(bytes.end(), {0x04, 0x00});
  CArchive in(bytes);
  auto table = in.ReadOwned<CTableFrame>();
  ASSERT_TRUE(table);
  EXPECT_THROW(in.ReadOwned<CBasicObj>(), CArchiveException);
}

TEST(TableStorage, ACloneKeepsCellsBorderAndAutoFormatButNotNumberAndName) {
  auto source = std::make_unique<CTableFrame>(nullptr, CRect(10, 10, 610, 210), 2, 3);
  // Number and name are set to something other than 0 and empty, so finding those in the clone
  // proves that they were left out.
  source->SetTableNo(4);
  source->SetFieldName("Vitals");
  source->SetAutoFormat(7);
  source->SetBorder(kLineDash, RGB(0, 0, 255), 6);
  source->SetBorderVisible(1, false);
  source->GetCell(1, 2)->SetFormula("=A1");
  auto clone = DynamicDowncast<CTableFrame>(source->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetTableNo(), 0);
  EXPECT_EQ(clone->GetStoredName(), "");
  EXPECT_EQ(clone->GetAutoFormat(), 7);
  EXPECT_EQ(clone->GetLineStyle(0), kLineDash);
  EXPECT_EQ(clone->GetLineColor(0), RGB(0, 0, 255));
  EXPECT_EQ(clone->GetLineWidth(0), 6);
  EXPECT_FALSE(clone->IsBorderVisible(1));
  EXPECT_EQ(clone->GetRect(), source->GetRect());
  ASSERT_EQ(clone->GetRowCount(), 2);
  ASSERT_EQ(clone->GetColCount(), 3);
  EXPECT_EQ(clone->GetCell(1, 2)->GetFormula(), "=A1");
  // The clone must own cells of its own: a shared one would be changed through either table, and
  // its parent could name only one of them.
  EXPECT_NE(clone->GetCell(1, 2), source->GetCell(1, 2));
  EXPECT_EQ(clone->GetCell(1, 2)->GetParent(), clone.get());
}

}  // namespace
