/*
 * Tests a table chart as a container of parts and as a display of cell values. The first tests
 * work on a chart that stands alone with a view: deleting, typing, legends, hit testing and the
 * frame. The last one builds a chart over a real table, puts it on a page and then types into the
 * cells, so that the change has to travel from the cell to the bar, the axis scale and the slice.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/CellText.h"
#include "chart/Axis.h"
#include "chart/PieChart.h"
#include "chart/TableChart.h"
#include "model/TablePage.h"
#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "tests/model/ObjectTestView.h"
#include "tests/table/CellDocumentFixture.h"
#include "text/TextFrame.h"

namespace {

std::string Lowered(std::string text) {
  // Only the letters A to Z change; the bytes of GB2312 characters lie above them and stay as they
  // are.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

TEST(TableChart, DeleteRemovesOnlyASelectedPartInOneUndoStep) {
  CObjectTestView view;
  CTableChart chart(&view.document, CRect(0, 0, 1000, 550), nullptr);
  CBasicObj* part = AddNewChild(chart, CRect(10, 10, 100, 100));
  AddNewChild(chart, CRect(200, 10, 300, 100));
  chart.OnKeyDown(&view, 46, 1, 0);
  EXPECT_EQ(chart.GetChildCount(), 2) << "nothing selected, nothing deleted";
  chart.SelectChild(&view, part, 0);
  chart.SetLock(1);
  // The part stays selected while the chart is locked, so only the lock can stop the deletion.
  chart.DeleteSelectedPart(&view);
  EXPECT_EQ(chart.GetChildCount(), 2) << "a locked chart keeps its parts";
  chart.SetLock(0);
  // 8 is Backspace, which deletes a selected part just as Delete, 46, does.
  chart.OnKeyDown(&view, 8, 1, 0);
  EXPECT_EQ(chart.GetChildCount(), 1);
  EXPECT_TRUE(view.UndoManager().CanUndo());
  view.UndoManager().Undo();
  EXPECT_EQ(chart.GetChildCount(), 2) << "one undo brings the part back";
}

std::string Cells(std::string plain) {
  // The conversion works in place, so the parameter is taken by value and the caller's text stays
  // unchanged.
  TextToCells(plain);
  return plain;
}

TEST(TableChart, TypingMakesOneTextBoxAtTheTopLeft) {
  CObjectTestView view;
  CTableChart chart(&view.document, CRect(0, 0, 1000, 550), nullptr);
  chart.InsertText(&view, Cells("a"), 1, 0);
  EXPECT_EQ(chart.GetChildCount(), 0) << "only an active chart takes typing";
  // Activation has to come before typing. The first character then creates the box and selects it,
  // and later ones go into it until EndEdit clears the selection.
  chart.SetActive(&view, 1);
  EXPECT_TRUE(chart.HasInnerTool());
  chart.InsertText(&view, Cells("a"), 1, 0);
  ASSERT_EQ(chart.GetChildCount(), 1);
  CBasicObj* box = chart.GetChild(0);
  EXPECT_EQ(box->GetRect(), CRect(0, 0, 300, 80));
  EXPECT_EQ(chart.GetSelChild(), box);
  chart.InsertText(&view, Cells("b"), 1, 0);
  EXPECT_EQ(chart.GetChildCount(), 1) << "the next key goes into the same box";
  const std::string typed = dynamic_cast<CTextFrame*>(box)->GetText();
  // The search is for a part of the text, so anything else the box holds around the typed letters
  // does not matter.
  EXPECT_NE(typed.find("ab"), std::string::npos) << typed;
  chart.EndEdit(&view);
  EXPECT_FALSE(chart.HasInnerTool());
  EXPECT_EQ(chart.GetSelChild(), nullptr);
}

TEST(TableChart, LegendEntriesComeFromTheListBetweenSeparators) {
  CObjectTestView view;
  CTableChart chart(&view.document, CRect(0, 0, 1000, 550), nullptr);
  chart.AddLegend(&view, -1, "|A|B|");
  // What stands before the first separator is not an entry: "A|B|" gives only B, while "|A|B|"
  // gives both.
  chart.AddLegend(&view, -1, "A|B|");
  // A count of 1 gives two rows, so the rows run from 0 to the count.
  chart.AddLegend(&view, 1, "S");
  ASSERT_EQ(chart.GetChildCount(), 3);
  auto rows = [](CBasicObj* box) { return dynamic_cast<CTextFrame*>(box)->GetRowCount(); };
  EXPECT_EQ(chart.GetChild(0)->GetRect(), CRect(780, 150, 960, 350));
  EXPECT_EQ(rows(chart.GetChild(0)), 2);
  EXPECT_EQ(rows(chart.GetChild(1)), 1);
  EXPECT_EQ(rows(chart.GetChild(2)), 2);
}

TEST(TableChart, PartsHitFromTheFrontAndDrawFromTheBack) {
  CObjectTestView view;
  CTableChart chart(&view.document, CRect(0, 0, 1000, 550), nullptr);
  CBasicObj* front = AddNewChild(chart, CRect(0, 0, 100, 100));
  AddNewChild(chart, CRect(50, 50, 150, 150));
  // 75,75 lies in both parts, and the one added first is hit, so a lower index means further to
  // the front.
  EXPECT_EQ(chart.ChildAt(&view, CPoint(75, 75)), front);
  EXPECT_EQ(chart.ChildAt(&view, CPoint(500, 500)), nullptr);

  auto frames = [&](int style) {
    chart.SetLineStyle(&view, style, 0);
    CRecordingDC dc;
    chart.Draw(&view, &dc);
    return dc.Lines().size();
  };
  // The parts are the same in both drawings, so fewer recorded lines mean that the frame is
  // missing.
  EXPECT_LT(frames(CTableChart::kNoFrame), frames(0)) << "border style 5 draws no frame";
}

TEST(TableChart, ChartValuesFollowTheirCells) {
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 1, 2, 2);
  CTableCell* a1 = CCellDocument::Cell(table, "A1");
  CTableCell* b1 = CCellDocument::Cell(table, "B1");
  doc.Type(a1, "3");
  doc.Type(b1, "5");
  auto chart = std::make_unique<CTableChart>(&doc.document, CRect(0, 2000, 1000, 2550), nullptr);
  auto axis = std::make_unique<CAxis>(&doc.document, CRect(50, 150, 750, 500), chart.get());
  // The source is the cell's reference in lower case, to show that the lookup ignores case. The
  // value 0.0 passed along is replaced by the cell's 3.
  axis->AddBar(&doc.view, 0, Lowered(a1->GetReferenceName(&doc.view, 2, 1)), 0.0);
  axis->AddBar(&doc.view, 0, "#", 8.0);
  // The plain pointers are taken before the parts move into the chart and stay usable because the
  // chart, later owned by the page, keeps them.
  CAxis* bars = axis.get();
  chart->AddChild(std::move(axis));
  auto pie = std::make_unique<CPieChart>(&doc.document, CRect(0, 0, 300, 300), chart.get());
  pie->AddSlice(&doc.view, b1->GetReferenceName(&doc.view, 2, 1));
  CPieChart* slices = pie.get();
  chart->AddChild(std::move(pie));
  EXPECT_DOUBLE_EQ(bars->GetSeries()[0][0]->GetNumber(), 3.0) << "a bar reads its cell when it is made";
  EXPECT_DOUBLE_EQ(slices->Slices()[0]->GetNumber(), 5.0);
  // The chart joins the page before the cells change again; the values checked so far were read
  // when the bar and the slice were made.
  doc.document.GetWorkForm(0)->GetPage(0)->AppendObject(std::move(chart));

  doc.Type(a1, "12");
  doc.Type(b1, "6");
  EXPECT_DOUBLE_EQ(bars->GetSeries()[0][0]->GetNumber(), 12.0) << "whatever the case of its source";
  EXPECT_DOUBLE_EQ(bars->GetSeries()[0][1]->GetNumber(), 8.0) << "a constant keeps its value";
  // The test does not call RecalcLayout itself, so the new maximum shows that the cell change also
  // renews the axis layout.
  EXPECT_DOUBLE_EQ(bars->GetMaximum(), 12.0) << "the axis is laid out anew";
  EXPECT_DOUBLE_EQ(slices->Slices()[0]->GetNumber(), 6.0);
}

}  // namespace
