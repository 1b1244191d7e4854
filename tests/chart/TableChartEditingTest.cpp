/*
 * Tests editing of the parts inside a table chart: moving by arrow keys, clipboard, text
 * attributes, legends and black printing. Commands go to the chart, which passes them to its
 * selected part, so most tests first call SelectChild and then look at both the part and the undo
 * count. The view supplies the document and the undo manager that these checks share.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FontSize.h"
#include "chart/ChartColors.h"
#include "chart/TableChart.h"
#include "model/ObjectClipboard.h"
#include "platform/Clipboard.h"
#include "platform/DC.h"
#include "platform/Profile.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/Sentence.h"
#include "text/TextFrame.h"

namespace {

class TableChartEditingTest : public testing::Test {
 protected:
  CBasicObj* AddPart(const CRect& rect) { return AddNewChild(chart, rect); }
  // The chart takes ownership of the box, so the plain pointer is taken before the move and is
  // good only while the chart holds the box.
  CTextFrame* AddTextPart() {
    auto box = std::make_unique<CTextFrame>(&view.document, CRect(0, 0, 300, 80), &chart);
    CTextFrame* borrowed = box.get();
    chart.AddChild(std::move(box));
    return borrowed;
  }

  // Members are destroyed in reverse order: the chart goes before the view whose document it
  // points to, and the settings folder outlives both.
  CScopedConfigFolder config;
  CObjectTestView view;
  CTableChart chart{&view.document, CRect(100, 100, 1100, 650), nullptr};
};

TEST_F(TableChartEditingTest, ArrowsMoveTheSelectedPartsByTheProfileStep) {
  // The step is written before any key is sent; each expected position differs from 10,20 by 5 in
  // one direction.
  ASSERT_TRUE(WriteSettingInt("MoveStep", 5));
  struct SCase {
    UINT key;
    CPoint topLeft;
  } cases[] = {{37, {5, 20}}, {38, {10, 15}}, {39, {15, 20}}, {40, {10, 25}}};
  // The keys are left, up, right and down, 37 to 40. Each gets its own chart and part, but the
  // undo manager is shared, so the count is compared with the one taken just before the key.
  for (const SCase& c : cases) {
    CTableChart fresh(&view.document, CRect(0, 0, 1000, 550), nullptr);
    CBasicObj* part = AddNewChild(fresh, CRect(10, 20, 60, 70));
    fresh.OnKeyDown(&view, c.key, 1, 0);
    EXPECT_EQ(part->GetRect().TopLeft(), CPoint(10, 20)) << "nothing selected, nothing moves";
    fresh.SelectChild(&view, part, 0);
    const int records = view.UndoManager().GetUndoCount();
    fresh.OnKeyDown(&view, c.key, 1, 0);
    EXPECT_EQ(part->GetRect().TopLeft(), c.topLeft) << c.key;
    EXPECT_EQ(view.UndoManager().GetUndoCount(), records + 1) << c.key;
    view.UndoManager().Undo();
    EXPECT_EQ(part->GetRect().TopLeft(), CPoint(10, 20)) << "undo moves it back, key " << c.key;
  }
}

TEST_F(TableChartEditingTest, KeysOfAnActivePartStayWithIt) {
  CTextFrame* box = AddTextPart();
  chart.SelectChild(&view, box, 0);
  // Selecting alone would let the arrow move the box, as in the test above. Only after Activate do
  // keys belong to the text.
  box->Activate(&view);
  chart.OnKeyDown(&view, 39, 1, 0);
  EXPECT_EQ(box->GetRect(), CRect(0, 0, 300, 80)) << "the arrow moves the caret, not the box";
  chart.OnKeyDown(&view, 46, 1, 339);
  EXPECT_EQ(chart.GetChildCount(), 1) << "Delete edits the text instead of removing the box";
  // Neither key leaves an undo record, as the box has no text to change.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
}

TEST_F(TableChartEditingTest, PartsGoThroughTheClipboardAsObjects) {
  CBasicObj* part = AddPart(CRect(10, 20, 110, 80));
  // With no part selected Copy has nothing to take, so the Paste that follows must not find an
  // object.
  chart.Copy(&view);
  chart.Paste(&view, 0);
  EXPECT_EQ(chart.GetChildCount(), 1) << "without a selected part nothing was copied";

  chart.SelectChild(&view, part, 0);
  chart.Copy(&view);
  chart.Paste(&view, 0);
  // While a part is selected the paste does not go to the chart. The selection has to be cleared
  // first, here and again before the last paste.
  EXPECT_EQ(chart.GetChildCount(), 1) << "an inactive selected part pastes nothing";
  chart.SelectChild(&view, nullptr, 0);
  chart.Paste(&view, 0);
  ASSERT_EQ(chart.GetChildCount(), 2);
  CBasicObj* pasted = chart.GetChild(1);
  // The pasted part keeps its rectangle and lies exactly over the original, so the child count and
  // the selection tell them apart.
  EXPECT_EQ(pasted->GetRect(), CRect(10, 20, 110, 80));
  EXPECT_EQ(pasted->GetParent(), &chart);
  EXPECT_EQ(chart.GetSelChild(), pasted) << "the pasted parts are the selection";
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
  view.UndoManager().Undo();
  EXPECT_EQ(chart.GetChildCount(), 1) << "one undo takes the paste away";

  chart.SelectChild(&view, part, 0);
  // Cut has to copy before it removes the part, and the removal is one undo step. Undo restores
  // the chart but leaves the clipboard as it is, which the last paste relies on.
  chart.Cut(&view);
  EXPECT_EQ(chart.GetChildCount(), 0);
  view.UndoManager().Undo();
  EXPECT_EQ(chart.GetChildCount(), 1) << "one undo brings the cut part back";
  chart.SelectChild(&view, nullptr, 0);
  chart.Paste(&view, 0);
  EXPECT_EQ(chart.GetChildCount(), 2) << "the cut part is on the clipboard";
}

TEST_F(TableChartEditingTest, AnUnreadableClipboardPastesNothing) {
  // A count far beyond the data.
  ASSERT_TRUE(OpenClipboard());
  // The clipboard takes data only between opening and closing, and has to be emptied first. It is
  // closed again before Paste so that the chart can open it.
  ASSERT_TRUE(EmptyClipboard());
  // The length 6 is given so that exactly these bytes are stored. They stand under the format the
  // chart itself reads, so Paste has to reject them by content.
  ASSERT_TRUE(SetClipboardData(VexelObjectClipboardFormat(), std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6)));
  ASSERT_TRUE(CloseClipboard());
  chart.Paste(&view, 0);
  EXPECT_EQ(chart.GetChildCount(), 0);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
}

// Attributes have three cases: with no selection the getters return fixed defaults and the setters
// do nothing, a text part is read and changed, and a plain part is left without an undo record.
TEST_F(TableChartEditingTest, AttributesAreTheSelectedPartsOrTheDefaults) {
  struct SDefault {
    const char* name;
    int value;
    int expected;
  } defaults[] = {
      {"weight", chart.GetFontWeight(), 400},       {"italic", chart.GetItalic(), 0},
      {"size", chart.GetFontSize(), -9},            {"underline", chart.GetUnderline(), -1},
      {"strike", chart.GetStrikeOut(), 0},          {"script", chart.GetScript(), 0},
      {"vertical", chart.GetVertAlign(), -1},       {"alignment", chart.GetAlignment(), -1},
      {"indent", chart.GetFirstIndent(), 0},        {"effect", chart.GetTextEffect(), 0},
      {"back", int(chart.GetBackColor()), 0xFFFFFF}, {"scale", chart.GetCharScale(), 100},
      {"spacing", chart.GetCharSpacing(), 0},
  };
  // The values were read while nothing was selected, so they are the chart's own defaults.
  for (const SDefault& d : defaults) EXPECT_EQ(d.value, d.expected) << d.name;
  EXPECT_EQ(chart.GetInnerMargins(), CRect());
  EXPECT_EQ(chart.GetFontHeight(), FontSizeToHeight(-9));

  chart.SetFontWeight(&view, 700);
  chart.SetAlignment(&view, 2);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0) << "without a part a setter does nothing";

  CTextFrame* box = AddTextPart();
  chart.SelectChild(&view, box, 0);
  chart.SetFontWeight(&view, 700);
  EXPECT_EQ(box->GetFontWeight(), 700);
  EXPECT_EQ(chart.GetFontWeight(), 700) << "the getter reads the part";
  chart.SetAlignment(&view, 2);
  EXPECT_EQ(box->GetAlignment(), 2);
  EXPECT_EQ(chart.GetAlignment(), 2);
  chart.SetFontColor(&view, 0x0000FF);
  // The colour was set to 0x0000FF, yet the chart reports 0, unlike weight and alignment, which
  // come back from the part.
  EXPECT_EQ(chart.GetFontColor(), 0u) << "the font colour is set on the part, not read from it";
  // Weight, alignment and colour make one record each.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 3) << "the text part is recorded before each change";

  CBasicObj* plain = AddPart(CRect(0, 0, 10, 10));
  // The count so far includes the three changes above, so only a difference from here on counts.
  chart.SelectChild(&view, plain, 0);
  const int records = view.UndoManager().GetUndoCount();
  chart.SetItalic(&view, 1);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), records) << "a part without text is not recorded";
}

TEST_F(TableChartEditingTest, LegendRowsTakeTheColourTableAndGrowTheBox) {
  // With -1 the rows come from the names in the list.
  chart.AddLegend(&view, -1, "|A|B|");
  auto* two = dynamic_cast<CTextFrame*>(chart.GetChild(0));
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->GetRowCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(two->GetRow(i)->GetSentence(0)->GetFontColor(), ChartColor(i)) << i;
  // The starting box is 180 by 200 and keeps this height while its rows need no more.
  EXPECT_EQ(two->GetRect(), CRect(780, 150, 960, 350)) << "two rows fit";

  chart.AddLegend(&view, 19, "S");
  auto* many = dynamic_cast<CTextFrame*>(chart.GetChild(1));
  // A count of 19 gives 20 rows, one more than the number passed.
  ASSERT_EQ(many->GetRowCount(), 20);
  int total = 0;
  for (int i = 0; i < many->GetRowCount(); ++i) total += many->GetRow(i)->GetRect().Height();
  // Unless the rows exceed the starting height of 200, the growth checked below would not take
  // place.
  ASSERT_GT(total, 200);
  EXPECT_EQ(many->GetRect().top, 150);
  // The top stays fixed and the box grows downwards, by the height of all rows plus the line space
  // of the last one.
  EXPECT_EQ(many->GetRect().bottom, 150 + total + many->GetLastRow()->GetLineSpace());
}

TEST_F(TableChartEditingTest, MonochromePrintingDrawsTheFrameBlack) {
  chart.SetLineColor(&view, 0x0000FF, 0);
  // Each call records into a new device context, so the two texts hold one drawing each and can be
  // compared.
  auto drawn = [&] {
    CRecordingDC dc;
    chart.Draw(&view, &dc);
    std::string all;
    for (const std::string& line : dc.Lines()) all += line + "\n";
    return all;
  };
  const std::string screen = drawn();
  view.SetPrinting(true);
  view.SetBlackPrint(true);
  const std::string printed = drawn();
  // The frame's pen: solid, 1 pixel, its colour.
  EXPECT_NE(screen.find("SelectPen(0,1,255)"), std::string::npos) << screen;
  // Both checks are needed: the coloured pen has to be gone and a black one has to be in its
  // place. 255 is the red of 0x0000FF.
  EXPECT_EQ(printed.find("SelectPen(0,1,255)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("SelectPen(0,1,0)"), std::string::npos) << printed;
}

}  // namespace
