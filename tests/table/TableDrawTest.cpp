// Drawing a table and its cells, checked call by call on the recording
// device context. The view draws at 254 dpi and 100 %, so one pixel is one
// 0.1 mm and the expected coordinates are the document's.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/LineStyles.h"
#include "platform/DC.h"
#include "tests/table/TableEditFixture.h"

namespace {

// Draws a table or a single cell into a CRecordingDC and searches the recorded calls for expected
// shapes, texts and colours. SetUp fixes the resolution and then places a selected 2 x 2 table,
// the state each test starts from. Tests switch printing, preview and selection on the shared
// view, and such a switch holds for later drawings until it is set back. A printer device and the
// view's printing flag are separate inputs, and the tests set them apart or together.
class TableDraw : public TableEdit {
 protected:
  void SetUp() override {
    view.SetResolution(254, 254);
    Place(2, 2);  // cells 200 x 80 at (100, 100)
  }
  // A fresh device context per call keeps the recorded lines of one drawing apart from those of
  // the one before.
  std::vector<std::string> Draw(bool printer = false) {
    CRecordingDC dc(254, printer);
    table->Draw(&view, &dc);
    return dc.Lines();
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(TableDraw, StyleFiveDrawsNoBorderAndStyleZeroFourSides) {
  table->SetBorder(kLineNone, 0, 2);
  CRecordingDC none(254);
  table->DrawBorder(&view, none);
  EXPECT_EQ(CountStarting(none.Lines(), "LineTo"), 0u);

  // This colour is 255 in decimal, the digits that must be missing from the recorded lines once
  // black print is on.
  table->SetBorder(kLineSolid, 0x0000FF, 2);
  CRecordingDC solid(254);
  table->DrawBorder(&view, solid);
  EXPECT_EQ(CountStarting(solid.Lines(), "LineTo"), 4u);

  // In print with lines in black the colour goes.
  view.SetPrinting(true);
  view.SetBlackPrint(true);
  CRecordingDC black(254, true);
  table->DrawBorder(&view, black);
  for (const std::string& line : black.Lines()) EXPECT_EQ(line.find("255"), std::string::npos) << line;
}

TEST_F(TableDraw, SingleSelectedCellIsFramedOnScreenOnly) {
  table->SelectCell(&view, Cell(1, 1), true);
  // The cell (200, 80)-(400, 160) of the table.
  const std::string frame = "Rectangle(201,81,400,160)";
  EXPECT_TRUE(Has(Draw(), frame));
  // A printer device is enough to drop the frame, and so is the view's printing flag with a screen
  // device, as the next check shows.
  EXPECT_FALSE(Has(Draw(true), frame));
  view.SetPrinting(true);
  EXPECT_FALSE(Has(Draw(), frame));
  view.SetPrinting(false);
  // With a second cell selected there is no single selected cell, so the frame goes on screen too.
  table->CellSelection().AppendToSelection(&view, Cell(0, 0));
  EXPECT_FALSE(Has(Draw(), frame));
}

TEST_F(TableDraw, NoPrintRules) {
  Type(0, 0, "ab");
  table->SetBorder(kLineSolid, 0, 2);
  view.SetPrinting(true);
  table->SetNoPrint(1);
  EXPECT_TRUE(Draw(true).empty());

  // Overlay print: the text, and neither fills nor lines.
  table->SetNoPrint(2);
  const std::vector<std::string> overlay = Draw(true);
  EXPECT_GT(CountStarting(overlay, "ExtTextOut"), 0u);
  EXPECT_EQ(CountStarting(overlay, "LineTo"), 0u);
  EXPECT_EQ(CountStarting(overlay, "Rectangle"), 0u);

  table->SetNoPrint(0);
  const std::vector<std::string> full = Draw(true);
  EXPECT_GT(CountStarting(full, "ExtTextOut"), 0u);
  // Four border sides and the inner lines of three inner cell edges.
  EXPECT_GE(CountStarting(full, "LineTo"), 4u + 3u);
}

TEST_F(TableDraw, CellMarksAndHints) {
  CTableCell* cell = Cell(0, 1);
  cell->SetNote("see");
  CRecordingDC dc(254);
  cell->Draw(&view, &dc);
  // The note mark is a triangle with sides of 6 in the top right corner of the cell, which is 200
  // wide: 200 - 6 = 194.
  EXPECT_TRUE(Has(dc.Lines(), "Polygon(194,0,200,0,200,6)"));
  view.SetPrintPreview(true);
  CRecordingDC preview(254);
  cell->Draw(&view, &preview);
  EXPECT_EQ(CountStarting(preview.Lines(), "Polygon"), 0u);
  view.SetPrintPreview(false);

  // The field name shows on screen in an empty cell while aliases show.
  struct Case {
    bool aliases;
    bool printing;
    const char* text;
    bool shown;
  } cases[] = {{true, false, "", true}, {false, false, "", false}, {true, true, "", false}, {true, false, "x", false}};
  for (const Case& c : cases) {
    CTableCell* named = Cell(1, 0);
    named->SetFieldName("Age");
    // The cases share one cell, so text left by an earlier one has to go before emptiness decides
    // about the hint.
    named->ClearText(&view);
    if (*c.text != 0) named->SetText(&view, c.text);
    view.SetShowFieldNames(c.aliases);
    view.SetPrinting(c.printing);
    CRecordingDC hint(254);
    named->Draw(&view, &hint);
    bool found = false;
    // The hint is drawn with TextOut and cell text with ExtTextOut, so the call name tells the two
    // apart.
    for (const CDCCall& call : hint.Calls()) found = found || (call.name == "TextOut" && call.text == "Age");
    EXPECT_EQ(found, c.shown) << c.aliases << c.printing << c.text;
  }
  view.SetShowFieldNames(false);
  view.SetPrinting(false);
}

TEST_F(TableDraw, InvisibleLinesShowGreyWhileTheTableIsSelected) {
  CTableCell* cell = Cell(0, 0);
  cell->SetLineStyle(&view, kLineNone, 0);
  cell->SetLineStyle(&view, kLineNone, 1);
  const auto greyLines = [&] {
    CRecordingDC dc(254);
    cell->DrawBorders(&view, dc);
    return CountStarting(dc.Lines(), "LineTo");
  };
  // One line each for the right and the bottom side. They appear because the fixture selected the
  // table; preview or an empty selection removes them.
  EXPECT_EQ(greyLines(), 2u);
  bool grey = false;
  CRecordingDC dc(254);
  cell->DrawBorders(&view, dc);
  // Colours are recorded as decimal numbers, so the grey is searched for as 12632256.
  for (const std::string& line : dc.Lines()) grey = grey || line.find(std::to_string(0xC0C0C0)) != std::string::npos;
  EXPECT_TRUE(grey);
  view.SetPrintPreview(true);
  EXPECT_EQ(greyLines(), 0u);
  view.SetPrintPreview(false);
  view.Select(nullptr, false);
  EXPECT_EQ(greyLines(), 0u);
}

TEST_F(TableDraw, CheckBoxesAndDropButtons) {
  CTableCell* box = Cell(0, 0);
  box->SetKind(kCellCheckBox);
  CRecordingDC dc(254, true);
  view.SetPrinting(true);
  box->Draw(&view, &dc);
  // Side 35: s = 17 around the middle (100, 40), also in print.
  EXPECT_TRUE(Has(dc.Lines(), "Rectangle(82,23,117,58)"));
  view.SetPrinting(false);

  CTableCell* drop = Cell(0, 1);
  // The item list gives this cell its drop button. The right edge is 200 - 11 = 189 and the left
  // 189 - 46 = 143; around the middle at 40 it reaches from 17 to 63.
  drop->EditTextBox().m_strItemList = "|a|b|";
  CRecordingDC screen(254);
  drop->Draw(&view, &screen);
  // Side 46, right edge at 200 - 11; filled white.
  EXPECT_TRUE(Has(screen.Lines(), "Rectangle(143,17,189,63)"));
  bool white = false;
  // The fill colour shows in the brush that is selected, not in the Rectangle call, so it has to
  // be looked up separately.
  for (const std::string& line : screen.Lines()) white = white || (line.rfind("SelectBrush", 0) == 0 && line.find(std::to_string(0xFFFFFF)) != std::string::npos);
  EXPECT_TRUE(white);
}

TEST_F(TableDraw, RowsBelowTheClipAreNotDrawn) {
  Type(0, 0, "ab");
  Type(1, 0, "cd");
  const auto drawnTexts = [&](int heightPx) {
    CRecordingDC dc(254, false, CSize(800, heightPx));
    table->Draw(&view, &dc);
    std::string texts;
    for (const CDCCall& call : dc.Calls())
      if (call.name == "ExtTextOut") texts += call.text;
    return texts;
  };
  // The second row starts at 180 pixels.
  EXPECT_NE(drawnTexts(400).find('c'), std::string::npos);
  // A height of 150 cuts through the first row, which spans 100 to 180 and is still drawn, and
  // ends above the second.
  const std::string clipped = drawnTexts(150);
  EXPECT_NE(clipped.find('a'), std::string::npos);
  EXPECT_EQ(clipped.find('c'), std::string::npos);
}

}  // namespace
