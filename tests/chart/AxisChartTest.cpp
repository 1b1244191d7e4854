/*
 * Tests how a chart axis turns the values of its bars into a scale, labels and bar rectangles. In
 * the layout tests the bars are added first, RecalcLayout then derives the scale, the label text
 * and the rectangles from them, and the expectations read those results. The drawing test also
 * covers an axis that was never laid out and one that got a bar after its layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/Axis.h"
#include "chart/TableChart.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"

namespace {

// Puts the values into series 0 as constants. The default rectangle is 700 wide, the figure the
// slot calculation further down relies on.
std::unique_ptr<CAxis> AxisOf(std::initializer_list<double> values, int type = kChartColumn,
                              const CRect& rect = CRect(50, 150, 750, 500)) {
  auto axis = std::make_unique<CAxis>(nullptr, rect, nullptr);
  axis->SetChartType(type);
  for (double value : values) axis->AddBar(nullptr, 0, "#", value);
  return axis;
}

TEST(AxisChart, ScalesItsValuesToRoundLabels) {
  struct Case {
    std::initializer_list<double> values;
    double max, min, step;
    const char* labels;
  };
  // Both ends are whole multiples of the step: -5 with step 2 goes down to -8, and 2 to 4 starts
  // at 1, not at 0. When all values are negative the maximum is 0, so the zero line stays on the
  // axis.
  const Case cases[] = {
      {{3, 7, 12}, 12, 0, 2, "0|2|4|6|8|10|12|"},
      {{2, 4}, 4, 1, 1, "1|2|3|4|"},
      {{-5, 10}, 10, -8, 2, "-8|-6|-4|-2|0|2|4|6|8|10|"},
      {{-3, -12}, 0, -12, 2, "-12|-10|-8|-6|-4|-2|0|"},
  };
  CObjectTestView view;
  for (const Case& c : cases) {
    auto axis = AxisOf(c.values);
    axis->RecalcLayout(&view);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), c.max) << c.labels;
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), c.min) << c.labels;
    EXPECT_DOUBLE_EQ(axis->GetStep(), c.step) << c.labels;
    EXPECT_EQ(axis->GetValueLabels(), c.labels);
  }
  // Neighbouring doubles lie 16 apart at 1e17, so adding 1 changes nothing and a loop counting up
  // that way would not end.
  auto huge = AxisOf({1e17, 1e17, 1e17});
  huge->RecalcLayout(&view);  // returns at once
  EXPECT_EQ(huge->IntervalCount(), 6);
}

TEST(AxisChart, BarsStandFromTheZeroLine) {
  CObjectTestView view;
  auto axis = AxisOf({-5, 10});
  axis->RecalcLayout(&view);
  const int ph = axis->GetPlotHeight();
  // The scale runs from -8 to 10, and 8 of its 18 units lie below zero. A plot height of 180 would
  // put the zero line at 180 - 80 = 100.
  const int zero = ph - 8 * ph / 18;
  const CRect negative = axis->GetSeries()[0][0]->GetRect();
  EXPECT_EQ(negative.bottom, zero);
  // The rectangle is not normalised: bottom is the end at the zero line and top the end at the
  // value, so its height is negative here.
  EXPECT_GT(negative.top, negative.bottom) << "a negative bar runs down from the zero line";
  EXPECT_LT(axis->GetSeries()[0][1]->GetRect().top, zero);

  auto positive = AxisOf({3, 7, 12});
  positive->RecalcLayout(&view);
  // 12 is also the maximum, so its bar touches the top. Rectangles count from the axis's own top,
  // not from its position at 150.
  EXPECT_EQ(positive->GetSeries()[0][2]->GetRect().top, 0);
  EXPECT_EQ(positive->GetSeries()[0][0]->GetRect().bottom, positive->GetPlotHeight() - 1);
  // One bar width of room on each side of a category's bars.
  const int slot = (700 - positive->GetLeftMargin()) / 3;
  const CRect second = positive->GetSeries()[0][1]->GetRect();
  // A slot is three bar widths: gap, bar, gap. With a left margin of 100 a slot is 200, a bar 66,
  // and the second bar starts at 100 + 66 + 200 = 366.
  EXPECT_EQ(second.left, positive->GetLeftMargin() + slot / 3 + slot);
  EXPECT_EQ(second.Width(), slot / 3);
}

TEST(AxisChart, MarkersComeOnlyWithLineAndScatterCharts) {
  auto line = std::make_unique<CAxis>(nullptr, CRect(0, 0, 700, 350), nullptr);
  line->SetChartType(kChartLine);
  for (int s = 0; s < 7; ++s) line->AddBar(nullptr, s, "#", s);
  // The marker is the series number modulo 5, so series 5 starts again at 0.
  const int markers[] = {0, 1, 2, 3, 4, 0, 1};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(line->GetSeries()[size_t(s)][0]->GetMarker(), markers[s]) << s;

  CObjectTestView view;
  // These bars are made as columns and become line points later: the shape follows the new type,
  // but the marker stays 1.
  auto column = AxisOf({1, 2});
  column->SetChartType(kChartLine);
  column->RecalcLayout(&view);
  for (const auto& bar : column->GetSeries()[0]) {
    EXPECT_EQ(bar->GetMarker(), 1);
    EXPECT_EQ(bar->GetBarShape(), kChartLine);
  }
  EXPECT_EQ(line->CreateBar(nullptr, 7, 0, "#", 1.0), nullptr);
  line->AddBar(nullptr, 0, "#", 1.0);
  line->SetChartType(-1);
  line->AddBar(nullptr, 0, "#", 1.0);
  // One bar comes from the loop, the other from the call made while the type was still valid.
  EXPECT_EQ(line->GetSeries()[0].size(), 2u) << "a type outside 0-6 adds no bar";
}

TEST(AxisChart, LabelFontsFollowSmallAxes) {
  CAxis small(nullptr, CRect(0, 0, 600, 300), nullptr);
  EXPECT_EQ(small.ValueLabelHeight(), 32);
  EXPECT_EQ(small.CategoryLabelHeight(), 32);
  CAxis large(nullptr, CRect(0, 0, 1000, 500), nullptr);
  EXPECT_EQ(large.ValueLabelHeight(), 37);
  EXPECT_EQ(large.ValueTextHeight(), 37);
}

TEST(AxisChart, CategoryLabelsTurnWhenTheyDoNotFit) {
  CObjectTestView view;
  auto axis = AxisOf({1, 2, 3});
  axis->SetCategoryLabels("a|b|c|");
  axis->RecalcLayout(&view);
  EXPECT_EQ(axis->GetCategoryLabelAngle(), 0);
  axis->SetCategoryLabels("a very long category label|b|c|");
  // The angle is a result of the layout, so new labels need another RecalcLayout.
  axis->RecalcLayout(&view);
  EXPECT_EQ(axis->GetCategoryLabelAngle(), -200);
}

TEST(AxisChart, CopyingKeepsEverySeriesInOrder) {
  auto axis = AxisOf({1, 2, 3});
  axis->AddBar(nullptr, 1, "#", 4);
  axis->AddBar(nullptr, 1, "#", 5);
  axis->AddChild(std::make_unique<CBasicObj>(CRect(0, 0, 5, 5)));
  auto copy = DynamicDowncast<CAxis>(axis->Clone());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->GetSeries().size(), 2u);
  EXPECT_DOUBLE_EQ(copy->GetSeries()[0][2]->GetNumber(), 3);
  EXPECT_DOUBLE_EQ(copy->GetSeries()[1][1]->GetNumber(), 5);
  EXPECT_EQ(copy->GetSeries()[1][0]->GetFillColor(), 0x8080FFu);
  // Bars and children must point to the copy, or they would refer to an axis that can be gone
  // before them. Bars are not counted as children.
  EXPECT_EQ(copy->GetSeries()[1][0]->GetParent(), copy.get());
  EXPECT_EQ(copy->GetChildCount(), 1);
  EXPECT_EQ(copy->GetChild(0)->GetParent(), copy.get());
}

TEST(AxisChart, DrawsWithoutIntervalsOrWithUnequalSeries) {
  CObjectTestView view;
  auto axis = AxisOf({1, 2});
  axis->AddBar(nullptr, 1, "#", 3);  // a shorter second series
  axis->RecalcLayout(&view);
  axis->AddBar(nullptr, 0, "#", 9);  // after layout: no room for it
  for (int type = 0; type < kChartTypeCount; ++type) {
    axis->SetChartType(type);
    // A fresh recorder for each type keeps one type's lines from passing for another's.
    CRecordingDC dc;
    axis->Draw(&view, &dc);
    EXPECT_FALSE(dc.Lines().empty()) << type;
  }
  CAxis empty(nullptr, CRect(0, 0, 600, 300), nullptr);
  CRecordingDC dc;
  empty.Draw(&view, &dc);  // no series, no intervals: nothing to divide by
  EXPECT_EQ(empty.IntervalCount(), 0);
  empty.RecalcLayout(&view);
  EXPECT_EQ(empty.GetValueLabels(), "");
}

TEST(AxisChart, TheMenuOffersTheChartTypes) {
  CMenuData menu;
  CAxis axis(nullptr, CRect(0, 0, 10, 10), nullptr);
  axis.AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_TRUE(menu[0].IsSeparator());
  ASSERT_EQ(menu[1].submenu.size(), 7u);
  EXPECT_EQ(menu[1].submenu[5].id, 33085u);
  EXPECT_EQ(menu[2].id, 33158u);
}

}  // namespace
