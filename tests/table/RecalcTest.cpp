/*
 * These tests build small documents of tables, put formulas in their cells, type a value and
 * compare the texts the recalculation leaves, along with the messages the recording runner
 * collected. The expected texts are worked out by hand, except in the random test, which runs the
 * same edits twice, once over a table type that finds its readers by a plain walk, and compares
 * the two results. Further tests take cells out, put new ones in or load a stored document, then
 * change a source cell to see whether its readers still follow. The evaluation limit belongs to
 * the document and is set before the change under test.
 */
#include <gtest/gtest.h>

#include <random>
#include <type_traits>

#include "platform/Archive.h"
#include "table/TableRC.h"
#include "tests/support/GbText.h"
#include "tests/support/RecordingUnitHost.h"
#include "tests/table/CellDocumentFixture.h"

namespace {

// The walk over every cell that the dependents index replaces: each row in
// order, each cell that names the changed one evaluated, stopping past the
// limit. The index must give the same values and the same messages.
class CPlainWalkTable final : public CTableFrame {
 public:
  using CTableFrame::CTableFrame;
  // The session is taken from the changed cell's document, so the limit is shared with evaluations
  // started elsewhere in that document. It is tested on both sides of the evaluation: before,
  // because the count may already be over on entry, and after, because evaluating this cell may
  // have used it up. Returning leaves the remaining rows untouched as well.
  void Recalc(CViewServices* view, CBasicObj* changedCell) override {
    auto* changed = DynamicDowncast<CTableCell>(changedCell);
    if (changed == nullptr) return;
    CEvaluationSession& session = changed->GetDocumentFor(view)->Evaluation();
    for (int r = 0; r < GetRowCount(); ++r) {
      for (CTableCell* cell : GetRow(r)->Cells()) {
        if (cell->DependsOn(view, changed) == 0) continue;
        if (session.IsOverLimit()) return;
        cell->EvaluateFormula(view, 1);
        if (session.IsOverLimit()) return;
      }
    }
  }
};

// The limit is part of the text, so a document limited to 7 must warn with 7 and not with 200.
std::string LimitWarning(int limit) {
  return Gb("警告:表格计算产生了循环引用,超过了最大迭代次数(" + std::to_string(limit) + ")!");
}

}  // namespace

// Typing 5 in A1 gives B1 = 5*2 = 10 and C1 = 10+1 = 11, which the second table turns into 110.
// The other sheet reads A1 directly and gets 6.
TEST(Recalc, AChangeReachesEveryDependentDepthFirstAcrossTablesAndSheets) {
  CCellDocument doc(2);
  CTableFrame* tab1 = doc.AddTable(0, 1, 1, 3);
  CTableFrame* tab2 = doc.AddTable(0, 2, 1, 1);
  CTableFrame* far = doc.AddTable(1, 3, 1, 1);
  doc.Formula(CCellDocument::Cell(tab1, "B1"), "=A1*2");
  doc.Formula(CCellDocument::Cell(tab1, "C1"), "=B1+1");
  doc.Formula(CCellDocument::Cell(tab2, "A1"), "=[TAB1@C1]*10");
  doc.Formula(CCellDocument::Cell(far, "A1"), "=[SHEET1@TAB1@A1]+1");
  CRecordingUiRunner ui;
  doc.Type(CCellDocument::Cell(tab1, "A1"), "5");
  EXPECT_EQ(CCellDocument::Cell(tab1, "B1")->GetTextString(), "10");
  EXPECT_EQ(CCellDocument::Cell(tab1, "C1")->GetTextString(), "11");
  EXPECT_EQ(CCellDocument::Cell(tab2, "A1")->GetTextString(), "110");
  EXPECT_EQ(CCellDocument::Cell(far, "A1")->GetTextString(), "6");
  EXPECT_TRUE(ui.messages.empty());

  // While the unit suspends recalculation the dependents stay.
  CRecordingUnitHost host;
  // With 1 in A1 a recalculation would give B1 = 2 and the other sheet 2; the old 10 and 6 show
  // that nothing ran, even when the dependents are asked for directly.
  host.recalcSuspended = true;
  doc.view.AttachUnitHost(&host);
  doc.Type(CCellDocument::Cell(tab1, "A1"), "1");
  EXPECT_EQ(CCellDocument::Cell(tab1, "B1")->GetTextString(), "10");
  EXPECT_EQ(tab1->Recalculation().RecalcDependents(&doc.view, CCellDocument::Cell(tab1, "A1")), 1);
  EXPECT_EQ(CCellDocument::Cell(far, "A1")->GetTextString(), "6");
}

// The cell starts empty, which counts as 0, and each evaluation adds 1 to its own last result, so
// the final text is the number of evaluations made: 200 or 7. The limit and the runner must be in
// place before the formula, since entering it already starts the cycle.
TEST(Recalc, ACellNamingItselfIsEvaluatedUpToTheLimitAndWarnsOnce) {
  for (const int limit : {200, 7}) {
    SCOPED_TRACE(limit);
    CCellDocument doc;
    doc.document.Evaluation().SetLimit(limit);
    CTableCell* a1 = CCellDocument::Cell(doc.AddTable(0, 1, 1, 1), "A1");
    CRecordingUiRunner ui(&doc.document);
    doc.Formula(a1, "=A1+1");
    EXPECT_EQ(a1->GetTextString(), std::to_string(limit));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], LimitWarning(limit));
    EXPECT_FALSE(ui.shownDuringRecalc);
  }
}

// The second case has a chain exactly as long as its limit, so reaching the limit is allowed and
// only going past it warns.
TEST(Recalc, AChainLongerThanTheLimitWarnsAndAChainOfAThousandKeepsTheStack) {
  constexpr int kColumns = 25;
  const struct {
    int length;
    int limit;
    bool warns;
  } cases[] = {{250, 200, true}, {1000, 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    CCellDocument doc;
    doc.document.Evaluation().SetLimit(c.limit);
    // The chain needs length + 1 cells, because cell 0 holds the typed value. Adding kColumns
    // before dividing rounds that up to whole rows: 250 gives 275 / 25 = 11 rows, 1000 gives 41.
    CTableFrame* table = doc.AddTable(0, 1, (c.length + kColumns) / kColumns, kColumns);
    // Cell k + 1 reads cell k, row after row.
    auto at = [&](int k) { return table->GetCell(k / kColumns, k % kColumns); };
    for (int k = 1; k <= c.length; ++k) {
      at(k)->SetFormula("=" + CellRefName((k - 1) / kColumns, (k - 1) % kColumns) + "+1");
    }
    // The formulas went in through SetFormula, so the references of the whole table are brought up
    // to date in one call before the first value is typed.
    table->UpdateAllReferences(&doc.document);
    CRecordingUiRunner ui(&doc.document);
    doc.Type(at(0), "1");
    EXPECT_EQ(ui.messages.size(), c.warns ? 1u : 0u);
    // Cell k shows k + 1. With length 250 and limit 200 the last cell checked is cell 200, showing
    // 201; the cells past it are left out of the check.
    EXPECT_EQ(at(std::min(c.length, c.limit))->GetTextString(), std::to_string(std::min(c.length, c.limit) + 1));
    if (!c.warns) {
      EXPECT_EQ(at(c.length)->GetTextString(), std::to_string(c.length + 1));
    }
  }
}

TEST(Recalc, OneUserActionShowsEachMessageOnceAndOnlyAfterTheRecalculation) {
  constexpr int kRows = 6;
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 1, kRows, 3);
  for (int r = 0; r < kRows; ++r) {
    table->GetCell(r, 0)->SetText(&doc.view, "6");
    table->GetCell(r, 1)->SetText(&doc.view, "2");
    doc.Formula(table->GetCell(r, 2), "=A" + std::to_string(r + 1) + "/B" + std::to_string(r + 1));
  }
  ASSERT_EQ(table->GetCell(kRows - 1, 2)->GetTextString(), "3");
  CRecordingUiRunner ui(&doc.document);
  // Emptying column B is one action.
  doc.document.Evaluation().BeginUserAction();
  // Each emptied divisor makes its own row's formula fail, six failures in all, yet one message is
  // expected because BeginUserAction is called once, before the loop. A failed formula shows an
  // empty text, not its former 3.
  for (int r = 0; r < kRows; ++r) table->GetCell(r, 1)->ClearContent(&doc.view);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], Gb("不能除以零!"));
  EXPECT_FALSE(ui.shownDuringRecalc);
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(table->GetCell(r, 2)->GetTextString(), "") << r;
  // The next action shows it again.
  doc.Type(table->GetCell(0, 0), "1");
  EXPECT_EQ(ui.messages.size(), 2u);
}

// The test evaluates neither formula before storing. The second table reads a result of the first,
// so 4*4 = 16 has to be there before 16+1 = 17 can come out.
TEST(Recalc, TheLoadRecomputesEveryTableInNumberOrder) {
  CCellDocument doc(2);
  CTableFrame* first = doc.AddTable(0, 1, 1, 2);
  CTableFrame* second = doc.AddTable(1, 2, 1, 1);
  first->GetCell(0, 0)->SetText(&doc.view, "4");
  first->GetCell(0, 1)->SetFormula("=A1*A1");
  second->GetCell(0, 0)->SetFormula("=[SHEET1@TAB1@B1]+1");
  CArchive out(CArchive::store);
  ASSERT_EQ(doc.document.Serialize(out, "", false), 1);
  const std::vector<uint8_t> bytes = out.TakeBytes();

  CVexelData loaded;
  CArchive in(bytes);
  ASSERT_EQ(loaded.Serialize(in, "", false), 1);
  auto* table1 = dynamic_cast<CTableFrame*>(loaded.GetWorkForm(0)->FindTableByNo(1));
  auto* table2 = dynamic_cast<CTableFrame*>(loaded.GetWorkForm(1)->FindTableByNo(2));
  ASSERT_TRUE(table1 != nullptr && table2 != nullptr);
  EXPECT_EQ(table1->GetCell(0, 1)->GetTextString(), "16");
  EXPECT_EQ(table2->GetCell(0, 0)->GetTextString(), "17");
  // The index is built: a change reaches the other sheet.
  CViewServices view;
  // The loaded document has no fixture around it, so the view is bound to it and the user action
  // begun by hand before the edit. Typing 1 then gives 1*1+1 = 2 on the other sheet.
  view.SetDocData(&loaded);
  loaded.Evaluation().BeginUserAction();
  table1->GetCell(0, 0)->SetText(&view, "1");
  EXPECT_EQ(table2->GetCell(0, 0)->GetTextString(), "2");
}

TEST(Recalc, CellsThatGoLeaveTheIndexAndTheirDependentsScanAgain) {
  CCellDocument doc;
  CTableFrame* source = doc.AddTable(0, 1, 1, 1);
  CTableFrame* user = doc.AddTable(0, 2, 1, 1);
  CTableCell* a1 = CCellDocument::Cell(source, "A1");
  CTableCell* reader = CCellDocument::Cell(user, "A1");
  doc.Formula(reader, "=[TAB1@A1]+1");
  ASSERT_EQ(a1->GetDependents().size(), 1u);
  // A cell handed out of its table (to undo) is not recomputed there.
  std::unique_ptr<CTableCell> taken = user->RemoveCell(reader, false);
  // The reader stays alive in the unique_ptr, so its pointer may still be read. It keeps the 1 it
  // got from an empty A1, where a recalculation would give 6.
  doc.Type(a1, "5");
  EXPECT_EQ(reader->GetTextString(), "1");
  user->Cells().AdoptCell(std::move(taken));
  doc.Type(a1, "6");
  EXPECT_EQ(reader->GetTextString(), "7");

  // A destroyed source leaves no pointer behind; the reader finds the new cell.
  source->DeleteRowsCols();
  EXPECT_TRUE(reader->GetReferences().empty());
  source->Cells().AdoptCell(std::make_unique<CTableCell>(&doc.document, CRect(0, 0, 500, 80), source));
  // The source is looked up by name again because a1 pointed to a cell destroyed with the rows.
  doc.Type(CCellDocument::Cell(source, "A1"), "9");
  EXPECT_EQ(reader->GetTextString(), "10");
}

// Random tables with cycles, other tables and other sheets, edited in turn:
// the index and the walk over every cell must agree on every text and box.
TEST(Recalc, TheDependentsIndexAgreesWithTheWalkOverEveryCell) {
  constexpr int kSheets = 2, kTablesPerSheet = 2, kRows = 4, kColumns = 4, kEdits = 40;
  struct SRun {
    std::vector<std::string> texts;
    std::vector<std::string> messages;
  };
  // The argument carries only the table type. Both types start from the same seed, so a difference
  // in the results comes from how the readers are found.
  auto run = [&](auto tableType, unsigned seed) {
    using Table = typename decltype(tableType)::type;
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    CCellDocument doc(kSheets);
    doc.document.Evaluation().SetLimit(60);
    std::vector<CTableFrame*> tables;
    for (int t = 0; t < kSheets * kTablesPerSheet; ++t)
      tables.push_back(doc.AddTable<Table>(t / kTablesPerSheet, t + 1, kRows, kColumns));
    // The row may be one past the grid, so some references name a cell that does not exist; the
    // column stays inside.
    auto randomName = [&] { return CellRefName(pick(kRows + 1), pick(kColumns)); };
    auto randomReference = [&](int table) -> std::string {
      switch (pick(5)) {
        case 0: return randomName();
        case 1: return "SUM(" + randomName() + ":" + randomName() + ")";
        // Dividing and multiplying again finds the first table of the same sheet: for index 3 that
        // is 2, giving TAB3 or TAB4.
        case 2: return "[TAB" + std::to_string(table / kTablesPerSheet * kTablesPerSheet + 1 + pick(kTablesPerSheet)) + "@" + randomName() + "]";
        // Sheet and table are picked apart, so the pair may not match: SHEET1@TAB3 names a table
        // that stands on the second sheet.
        case 3: return "[SHEET" + std::to_string(1 + pick(kSheets)) + "@TAB" + std::to_string(1 + pick(kSheets * kTablesPerSheet)) + "@" + randomName() + "]";
        default: return "(1/" + randomName() + ")";
      }
    };
    CRecordingUiRunner ui(&doc.document);
    for (int t = 0; t < int(tables.size()); ++t) {
      for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
          CTableCell* cell = tables[size_t(t)]->GetCell(r, c);
          if (pick(2) == 0) {
            cell->SetText(nullptr, std::to_string(pick(9)));
          } else {
            cell->SetFormula("=" + randomReference(t) + "+" + randomReference(t));
          }
        }
      }
    }
    // A formula may name a table filled after its own, so the references are gathered once all are
    // filled.
    for (CTableFrame* table : tables) table->UpdateAllReferences(&doc.document);
    for (int e = 0; e < kEdits; ++e) {
      CTableFrame* table = tables[size_t(pick(int(tables.size())))];
      CTableCell* cell = table->GetCell(pick(kRows), pick(kColumns));
      const int value = pick(4);
      // 0 empties the cell and 1 to 3 type "0" to "2", so the reciprocals often meet a zero
      // divisor.
      doc.Type(cell, value == 0 ? std::string() : std::to_string(value - 1));
    }
    SRun result;
    for (CTableFrame* table : tables)
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) result.texts.push_back(table->GetCell(r, c)->GetTextString());
    result.messages = ui.messages;
    EXPECT_FALSE(ui.shownDuringRecalc);
    return result;
  };
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const SRun indexed = run(std::type_identity<CTableFrame>(), seed);
    const SRun walked = run(std::type_identity<CPlainWalkTable>(), seed);
    EXPECT_EQ(indexed.texts, walked.texts);
    // Comparing the lists also compares the order of the messages, not just which ones appeared.
    EXPECT_EQ(indexed.messages, walked.messages);
  }
}

// A total over many rows is held as its rectangle: a change inside it, in a
// short range or in one taller than the table's bands of rows, reaches the
// total; a change beside it does not.
TEST(Recalc, ATotalOverARangeFollowsTheCellsInsideIt) {
  CCellDocument doc;
  constexpr int kRows = 1200;
  CTableFrame* table = doc.AddTable(0, 1, kRows, 3);
  for (int r = 0; r < kRows; ++r) table->GetCell(r, 0)->SetText(nullptr, "1");
  CTableCell* tall = CCellDocument::Cell(table, "B1");
  CTableCell* shortRange = CCellDocument::Cell(table, "B2");
  CTableCell* beside = CCellDocument::Cell(table, "B3");
  doc.Formula(tall, "=SUM(A1:A1200)");
  doc.Formula(shortRange, "=SUM(A1000:A1100)");
  doc.Formula(beside, "=SUM(C1:C1200)");
  const struct {
    const char* cell;
    const char* tall;
    const char* shortRange;
  } cases[] = {{"A1050", "1201", "102"}, {"A1", "1202", "102"}, {"A1100", "1203", "103"}, {"A1101", "1204", "103"}};
  // The edits add up, each turning a 1 into a 2. A1050 lies in both ranges, A1 only in the tall
  // one; A1100 is the last row of the short range and A1101 the first beyond it, so the short
  // total stays at 103.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    doc.Type(CCellDocument::Cell(table, c.cell), "2");
    EXPECT_EQ(tall->GetTextString(), c.tall);
    EXPECT_EQ(shortRange->GetTextString(), c.shortRange);
    EXPECT_EQ(beside->GetTextString(), "0");
  }
  // Rows 1000 to 1100 count both ends, hence 101 cells, though the range is held as one rectangle.
  // A1050 is read by the tall and the short total, one each.
  EXPECT_EQ(shortRange->GetReferences().size(), 101u);
  EXPECT_EQ(CCellDocument::Cell(table, "A1050")->GetDependents().size(), 1u + 1u);
}

// A table whose cells go leaves no range behind in the cells that read it.
TEST(Recalc, AReaderOfARangeOfATableThatIsEmptiedScansAgain) {
  CCellDocument doc;
  CTableFrame* source = doc.AddTable(0, 1, 3, 1);
  CTableFrame* user = doc.AddTable(0, 2, 1, 1);
  CTableCell* reader = CCellDocument::Cell(user, "A1");
  for (int r = 0; r < 3; ++r) source->GetCell(r, 0)->SetText(nullptr, "1");
  doc.Formula(reader, "=SUM([TAB1@A1]:[TAB1@A3])");
  EXPECT_EQ(reader->GetTextString(), "3");
  source->DeleteRowsCols();
  EXPECT_TRUE(reader->GetReferences().empty());
  for (int r = 0; r < 2; ++r)
    source->Cells().AdoptCell(std::make_unique<CTableCell>(&doc.document, CRect(0, r * 80, 500, r * 80 + 80), source));
  // Only two of the three rows come back, so the range reaches past the table and the total is 4+5
  // = 9.
  doc.Type(CCellDocument::Cell(source, "A1"), "4");
  doc.Type(CCellDocument::Cell(source, "A2"), "5");
  EXPECT_EQ(reader->GetTextString(), "9");
}
