/*
 * Drives table cells through number formats, formulas and commands, and checks the text shown, the
 * number behind it and the look. Most tests build a fresh CCellDocument, type into its cells,
 * apply a format or formula through the document's view and read the cell back. The raw value is
 * kept apart from the shown text, so a format can be swapped, removed or read through by a formula
 * without losing the typed number. Typing also recomputes the formulas that read the cell. Named
 * values live outside the document, so a test that fills them has to empty them again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/Alignment.h"
#include "model/CellAttrib.h"
#include "platform/Profile.h"
#include "table/FormulaNamedValues.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/RecordingUnitHost.h"
#include "tests/table/CellDocumentFixture.h"

namespace {

constexpr COLORREF kRed = RGB(0xFF, 0, 0);

// One typed text with one format and what the cell must look like afterwards. The rows with result
// 0 expect the text unchanged and the alignment still centred.
struct SFormatCase {
  const char* what;
  const char* typed;
  // Makes a new format on each call. The test owns it and runs it on the cell directly, without
  // attaching it to the cell.
  std::function<std::unique_ptr<CCell_Attrib>()> make;
  int result;
  const char* shown;  // UTF-8
  int alignment;
  COLORREF color;
};

}  // namespace

// The sign stays inside the parentheses: -1234 with two decimals gives "(US＄-1,234.00)". One fixed
// decimal and natural decimals agree on 0.125, since 12.5% needs exactly one.
TEST(CellFormats, FormatTheTypedNumberAsReportsPrintIt) {
  const SFormatCase cases[] = {
      {"number", "1234.5", [] { return std::make_unique<CAttrib_Amount>(1, 2, uint16_t(0)); }, 1, "1,234.50", kAlignRight, 0},
      {"number on text", "abc", [] { return std::make_unique<CAttrib_Amount>(1, 2, uint16_t(0)); }, 0, "abc", kAlignCentre, 0},
      {"currency red parentheses", "-1234", [] { return std::make_unique<CAttrib_Money>(uint16_t(3), 2, uint16_t(3)); }, 1,
       "(US＄-1,234.00)", kAlignRight, kRed},
      {"currency plain parentheses", "-5", [] { return std::make_unique<CAttrib_Money>(uint16_t(1), 0, uint16_t(2)); }, 1,
       "(￥-5)", kAlignRight, 0},
      {"currency without symbol", "1234.5", [] { return std::make_unique<CAttrib_Money>(uint16_t(0), 2, uint16_t(0)); }, 0,
       "1234.5", kAlignCentre, 0},
      {"accounting without symbol", "1234.5", [] { return std::make_unique<CAttrib_Accountant>(uint16_t(0), 2); }, 1,
       "1,234.50", kAlignRight, 0},
      {"accounting with symbol", "1234.5", [] { return std::make_unique<CAttrib_Accountant>(uint16_t(1), 2); }, 1,
       "￥1,234.50", kAlignDistribute, 0},
      {"percent 1", "0.125", [] { return std::make_unique<CAttrib_Percent>(1); }, 1, "12.5%", kAlignRight, 0},
      {"percent natural", "0.125", [] { return std::make_unique<CAttrib_Percent>(-1); }, 1, "12.5%", kAlignRight, 0},
      {"capital amount", "-12.05", [] { return std::make_unique<CAttrib_Special>(uint16_t(2)); }, 1, "负壹拾贰元零伍分",
       kAlignLeft, 0},
      {"text", "=A1", [] { return std::make_unique<CAttrib_Text>(); }, 1, "=A1", kAlignCentre, 0},
  };
  for (const SFormatCase& c : cases) {
    SCOPED_TRACE(c.what);
    CCellDocument doc;
    CTableCell* cell = CCellDocument::Cell(doc.AddTable(0, 1, 1, 1), "A1");
    // Type comes before Format because the format takes its number from the text the cell holds at
    // that moment.
    doc.Type(cell, c.typed);
    std::unique_ptr<CCell_Attrib> format = c.make();
    EXPECT_EQ(format->Format(&doc.view, cell), c.result);
    // The expected text is written in UTF-8 and goes through Gb first, so that it is compared in
    // the encoding of the cell's own bytes.
    EXPECT_EQ(cell->GetTextString(), Gb(c.shown));
    EXPECT_EQ(cell->GetAlignment(), c.alignment);
    EXPECT_EQ(cell->GetTextColor(), c.color);
    // The raw text is what was typed, also for formats that show no number.
    if (c.result == 1 && format->GetCode() != kFormatText) {
      EXPECT_EQ(format->GetRawText(), c.typed);
    }
  }
}

// The first half follows the colour through a restore and a new number; the second compares a
// cloned percent format with a stored and loaded one.
TEST(CellFormats, ARestoreKeepsTheRedAndThePercentLoadsWithNaturalDecimals) {
  CCellDocument doc;
  CTableCell* cell = CCellDocument::Cell(doc.AddTable(0, 1, 1, 1), "A1");
  doc.Type(cell, "-1234.5");
  cell->SetNumberFormat(&doc.view, std::make_unique<CAttrib_Amount>(1, 2, uint16_t(kNegativeRed)));
  EXPECT_EQ(cell->GetTextString(), "-1,234.50");
  // Restoring puts back the text without grouping or padding, from "-1,234.50" to "-1234.5", but
  // leaves the colour that formatting gave.
  ASSERT_EQ(cell->GetNumberFormat()->RestoreRaw(&doc.view, cell), 1);
  EXPECT_EQ(cell->GetTextString(), "-1234.5");
  EXPECT_EQ(cell->GetTextColor(), kRed);
  // A positive number takes the red back.
  doc.Type(cell, "7");
  // Typing does not undo the red by itself here; the format has to run on the new text, and a
  // positive number sets the colour to 0.
  cell->GetNumberFormat()->Format(&doc.view, cell);
  EXPECT_EQ(cell->GetTextColor(), 0u);

  // This cell belongs to no document or table, and the format is set with a null view, so
  // formatting must work without either.
  CTableCell percent(nullptr, CRect(0, 0, 200, 80), nullptr);
  percent.SetText(nullptr, "0.125");
  percent.SetNumberFormat(nullptr, std::make_unique<CAttrib_Percent>(1));
  EXPECT_EQ(percent.GetTextString(), "12.5%");
  // A clone keeps the one decimal it was given, while the archive below brings the format back
  // with natural decimals.
  EXPECT_EQ(DynamicDowncast<CTableCell>(percent.Clone())->GetNumberFormat()->GetDecimals(), 1);
  const auto loaded = LoadObject<CTableCell>(StoreObject(&percent));
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->GetNumberFormat(), nullptr);
  EXPECT_EQ(loaded->GetNumberFormat()->GetDecimals(), kNaturalDecimals);
  // The loaded cell still yields 0.125 and not 12.5, so the raw value survives storing along with
  // the shown text.
  EXPECT_EQ(loaded->GetNumber(), 0.125);
}

// Applies one format over another on the same cell, then takes the format away, and finally tries
// the format commands on a locked cell.
TEST(CellValues, FormatOperationsKeepTheRawValueAndRefuseLockedCells) {
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 1, 1, 3);
  CTableCell* a1 = CCellDocument::Cell(table, "A1");
  doc.Type(a1, "1234.5");
  a1->SetMoneyFormat(&doc.view);
  EXPECT_EQ(a1->GetTextString(), Gb("￥1,234.50"));
  EXPECT_EQ(a1->GetNumber(), 1234.5);
  a1->SetPercentFormat(&doc.view);
  EXPECT_EQ(a1->GetNumberFormat()->GetRawText(), "1234.5");
  // 1234.5 times 100 is 123450. The percent has to start from the raw text, because the cell shows
  // "￥1,234.50" when the command arrives.
  EXPECT_EQ(a1->GetTextString(), "123450%");
  // A null format means a general cell: the format goes and the raw text becomes the shown text
  // again.
  a1->SetNumberFormat(&doc.view, nullptr);
  EXPECT_EQ(a1->GetTextString(), "1234.5");

  CTableCell* b1 = CCellDocument::Cell(table, "B1");
  doc.Type(b1, "2");
  // From here each command must leave the cell as it is: no format object appears, and "2" does
  // not become "2.00" or "2.0".
  b1->SetLock(1);
  b1->SetAmountFormat(&doc.view);
  b1->SetSpecialFormat(&doc.view, 0);
  b1->IncreaseDecimals(&doc.view);
  b1->DecreaseDecimals(&doc.view);
  EXPECT_EQ(b1->GetNumberFormat(), nullptr);
  EXPECT_EQ(b1->GetTextString(), "2");
}

// Without a format the count starts from the typed text: "3.14159" has five decimals, so one fewer
// gives 4 and the rounded 3.1416. "1234" has none, so one more gives "1,234.0", now with grouping.
// "abc" gets no format from a decrease, but one with 0 decimals from an increase.
TEST(CellValues, DecimalCommandsCountFromTheTextOrTheFormat) {
  const struct {
    const char* typed;
    bool increase;
    int decimals;  // -2: no format made
    const char* shown;
  } cases[] = {
      {"3.14159", false, 4, "3.1416"}, {"abc", false, -2, "abc"}, {"abc", true, 0, "abc"},
      {"1234", true, 1, "1,234.0"},    {"5", false, -1, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CCellDocument doc;
    CTableCell* cell = CCellDocument::Cell(doc.AddTable(0, 1, 1, 1), "A1");
    doc.Type(cell, c.typed);
    if (c.increase) {
      cell->IncreaseDecimals(&doc.view);
    } else {
      cell->DecreaseDecimals(&doc.view);
    }
    if (c.decimals == -2) {
      EXPECT_EQ(cell->GetNumberFormat(), nullptr);
    } else {
      // Has to stop the case when it fails, since the next line reads through the pointer.
      ASSERT_NE(cell->GetNumberFormat(), nullptr);
      EXPECT_EQ(cell->GetNumberFormat()->GetDecimals(), c.decimals);
    }
    EXPECT_EQ(cell->GetTextString(), c.shown);
  }
  // From 0 decimals one fewer is as many as needed.
  CCellDocument doc;
  CTableCell* cell = CCellDocument::Cell(doc.AddTable(0, 1, 1, 1), "A1");
  doc.Type(cell, "2.75");
  // Zero decimals round 2.75 to "3" on screen only; the decrease that follows can show "2.75"
  // again because the raw text was kept.
  cell->SetNumberFormat(&doc.view, std::make_unique<CAttrib_Amount>(1, 0, uint16_t(0)));
  EXPECT_EQ(cell->GetTextString(), "3");
  cell->DecreaseDecimals(&doc.view);
  EXPECT_EQ(cell->GetNumberFormat()->GetDecimals(), kNaturalDecimals);
  EXPECT_EQ(cell->GetTextString(), "2.75");
  // One more than natural is 1, neither 0 nor one more than the two decimals the text has.
  cell->IncreaseDecimals(&doc.view);
  EXPECT_EQ(cell->GetNumberFormat()->GetDecimals(), 1);
}

// Hiding zero works on numbers alone: 1-1 shows nothing, while the text "0.0" stays. A number is
// printed without its trailing zeros, so 2.50 shows as 2.5. A formula that does not parse returns
// 0, empties the cell and gives one message.
TEST(CellValues, FormulaResultsHideZeroDropTrailingZerosAndFailuresClearTheText) {
  const struct {
    const char* formula;
    int hideZero;
    int result;
    const char* shown;
  } cases[] = {
      {"=1-1", 1, 1, ""}, {"=\"0.0\"", 1, 1, "0.0"}, {"=1-1", 0, 1, "0"}, {"=2.50", 0, 1, "2.5"},
      {"=5/2", 0, 1, "2.5"}, {"=A1+", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    CCellDocument doc;
    CRecordingUiRunner ui;
    CTableCell* cell = CCellDocument::Cell(doc.AddTable(0, 1, 1, 1), "A1");
    // The old text makes an empty result meaningful: it proves that evaluation cleared the cell,
    // not that the cell was empty from the start.
    doc.Type(cell, "old");
    cell->SetHideZero(c.hideZero);
    cell->SetFormula(c.formula);
    EXPECT_EQ(cell->EvaluateFormula(&doc.view, 1), c.result);
    EXPECT_EQ(cell->GetTextString(), c.shown);
    // The formula outlives a failed evaluation, so only the shown text is lost.
    EXPECT_EQ(cell->GetFormula(), c.formula);
    EXPECT_EQ(ui.messages.size(), c.result == 0 ? 1u : 0u);
  }
}

// B1 doubles A1 while A1 shows "￥1,234.50". Reading the raw 1234.5 gives 2469; reading the shown
// text would not.
TEST(CellValues, TheEvaluatorReadsTheRawValueOfAFormattedCell) {
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 1, 1, 2);
  CTableCell* a1 = CCellDocument::Cell(table, "A1");
  doc.Type(a1, "1234.5");
  a1->SetMoneyFormat(&doc.view);
  CTableCell* b1 = CCellDocument::Cell(table, "B1");
  doc.Formula(b1, "=A1*2");
  EXPECT_EQ(b1->GetTextString(), "2469");
  // A formula cell's format formats the computed value, which a new format
  // has only from the next computation on.
  b1->SetMoneyFormat(&doc.view);
  EXPECT_EQ(b1->GetTextString(), "2469");
  // Typing replaces the text only: a general cell takes the new value.
  a1->SetNumberFormat(&doc.view, nullptr);
  doc.Type(a1, "1");
  EXPECT_EQ(b1->GetTextString(), Gb("￥2.00"));
  EXPECT_EQ(b1->GetNumber(), 2);

  // Clearing takes the raw value too, and the dependents follow.
  a1->ClearContent(&doc.view);
  // With A1 empty the product is 0, and B1 prints it through its own money format as "￥0.00".
  EXPECT_EQ(a1->GetNumber(), 0);
  EXPECT_EQ(b1->GetNumber(), 0);
  EXPECT_EQ(b1->GetTextString(), Gb("￥0.00"));
  EXPECT_EQ(a1->GetMinSize(), 13);
}

// Arithmetic reads a cell's number without its text; a whole value alone
// keeps the text, two texts added join, and a named value still comes first.
TEST(CellValues, OperandsOfRealCellsAsTheirWholeValues) {
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=A1", "1.50"},        {"=A1*1", "1.5"},   {"=A1+A2", "1.5"},  {"=A2+A2", "abcabc"},
      {"=A3+A2", "0"},        {"=A4+A2", "0"},    {"=A2+A4", "0"},    {"=A2==A2", "1"},
      {"=A1==1.5", "1"},      {"=A5+A2", "0"},   {"=A5*-1", "0"},    {"=A6*1", "0"},
      {"=A7+A1", "1.5"},      {"=(A1)+A1", "3"},  {"=A9+A2", "0"},    {"=A1+\"x\"", "1.5"},
  };
  // One document serves all the formulas; each case overwrites the formula in B1 and leaves column
  // A alone.
  CCellDocument doc;
  CRecordingUiRunner ui;
  CTableFrame* table = doc.AddTable(0, 1, 9, 2);
  // These fill A1 to A7 in order. The loop skips the empty string, so A4 is never typed into, and
  // A8 and A9 stay blank as well. "1e999" is too large for a double and counts as 0 in "=A6*1".
  const char* values[] = {"1.50", "abc", "0", "", "-0", "1e999", " "};
  for (int row = 0; row < 7; ++row) {
    if (*values[row] != '\0') doc.Type(table->GetCell(row, 0), values[row]);
  }
  CTableCell* result = table->GetCell(0, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    doc.Formula(result, c.formula);
    EXPECT_EQ(result->GetTextString(), c.shown);
  }
  auto& named = FormulaNamedValues();
  // A1 now has two meanings, the cell with 1.50 and the name with 7. The result 14 shows that the
  // name wins.
  named["A1"] = "7";
  doc.Formula(result, "=A1*2");
  EXPECT_EQ(result->GetTextString(), "14");
  // The named values are shared beyond this document, so a name left behind would replace A1 in
  // later tests.
  named.clear();
  EXPECT_TRUE(ui.messages.empty());
}

// An absent, empty or non-numeric setting gives 200; numbers are held between 1 and 1000. The last
// value does not fit a 32-bit int and must still end at 1000.
TEST(CellValues, TheLimitComesFromTheProfileClamped) {
  const struct {
    const char* stored;
    int limit;
  } cases[] = {{nullptr, 200}, {"abc", 200}, {"", 200}, {"50", 50}, {"0", 1}, {"-3", 1}, {"5000", 1000},
               {"99999999999", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
    CScopedConfigFolder config;
    // The setting is written before the document exists, so it is in place whenever the document
    // reads it. A null case writes nothing, which differs from writing an empty string.
    if (c.stored != nullptr) WriteSettingString("MaxIterriveCount", c.stored);
    CVexelData document;
    EXPECT_EQ(document.Evaluation().GetLimit(), c.limit);
  }
}

TEST(CellValues, ANewTextKeepsTheLookOfTheOldFirstCharacter) {
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 1, 1, 2);
  CTableCell* a1 = CCellDocument::Cell(table, "A1");
  // The dependent is set up before A1 has any text, so its final -41 can come only from a
  // recalculation that the later changes to A1 set off.
  doc.Formula(CCellDocument::Cell(table, "B1"), "=A1+1");
  doc.Type(a1, "old");
  a1->SetFontWeight(&doc.view, 700);
  a1->SetAlignment(&doc.view, kAlignRight);
  // Replaces the text by another route than typing; weight and alignment were set on "old" and
  // have to carry over to "-42".
  a1->SetIntText(&doc.view, -42);
  EXPECT_EQ(a1->GetTextString(), "-42");
  EXPECT_EQ(a1->GetFontWeight(), 700);
  EXPECT_EQ(a1->GetAlignment(), kAlignRight);
  // Every text replacement tells the dependents.
  EXPECT_EQ(CCellDocument::Cell(table, "B1")->GetTextString(), "-41");
}
