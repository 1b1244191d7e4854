/*
 * Tests the geometry, labels and colours of a pie chart by drawing it into a recording device
 * context and reading back the calls. PieOf builds a pie from constant values, and DrawPie sorts
 * the recorded lines into slices, labels and a count of ellipses. Angles are in tenths of a
 * degree, so a full turn is 3600.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/PieChart.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"

namespace {

std::unique_ptr<CPieChart> PieOf(std::initializer_list<double> values, int mode) {
  // The 2540 units of each side are drawn as 960 pixels, which the expected coordinates rely on.
  auto pie = std::make_unique<CPieChart>(nullptr, CRect(0, 0, 2540, 2540), nullptr);
  for (double value : values) {
    pie->AddSlice(nullptr, "#");
    pie->Slices().back()->SetNumber(value);
  }
  pie->SetLabelMode(mode);
  return pie;
}

struct SDrawn {
  std::vector<std::string> pies;
  std::vector<std::string> labels;
  int ellipses = 0;
};

SDrawn DrawPie(CPieChart& pie) {
  CViewServices view;
  CRecordingDC dc;
  pie.Draw(&view, &dc);
  SDrawn drawn;
  for (const std::string& line : dc.Lines()) {
    if (line.starts_with("Pie(")) drawn.pies.push_back(line);
    if (line.starts_with("Ellipse(")) ++drawn.ellipses;
    // The text is kept from its opening quote to the end of the line, so expected labels end with
    // a quote and a bracket.
    if (line.starts_with("TextOut(")) drawn.labels.push_back(line.substr(line.find('"')));
  }
  return drawn;
}

TEST(PieChart, PolarPointsRunClockwiseFromTheTop) {
  struct Case { int angle, offset; CPoint point; };
  // The box has its centre at 50,50, so -900 is 9 o'clock. The offset is not added one to one: 30
  // moves the top point from 0 to -20.
  const Case cases[] = {
      {0, 0, {50, 0}}, {1800, 0, {50, 100}}, {-900, 0, {0, 50}}, {3600, 0, {50, 0}}, {0, 30, {50, -20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PiePolarPoint(0, 0, 100, 100, c.angle, c.offset), c.point) << c.angle;
}

TEST(PieChart, SlicesTakeTheirShareOfTheTurn) {
  auto pie = PieOf({1, 1, 2}, CPieChart::kPercent);
  SDrawn drawn = DrawPie(*pie);
  // 960 pixels: the top, 3 o'clock and 6 o'clock.
  ASSERT_EQ(drawn.pies.size(), 3u);
  // GDI draws a pie counter-clockwise from the first radial point to the second. A slice that runs
  // clockwise from the top to 3 o'clock therefore passes its end, 960,479, before its start,
  // 480,0.
  EXPECT_EQ(drawn.pies[0], "Pie(0,0,960,960,960,479,480,0)");
  EXPECT_EQ(drawn.pies[1], "Pie(0,0,960,960,480,960,960,479)");
  EXPECT_EQ(drawn.pies[2], "Pie(0,0,960,960,480,0,480,960)");
  EXPECT_EQ(drawn.labels, (std::vector<std::string>{"\"25%\")", "\"25%\")", "\"50%\")"}));

  // Both edges of a full slice fall on the same point, so it is expected as an ellipse and not as
  // a Pie call.
  auto one = PieOf({5}, CPieChart::kPercent);
  drawn = DrawPie(*one);
  EXPECT_TRUE(drawn.pies.empty());
  EXPECT_EQ(drawn.ellipses, 3) << "the black ground, the full slice, the outline";
  EXPECT_EQ(drawn.labels, (std::vector<std::string>{"\"100%\")"}));

  auto thirds = PieOf({1, 1, 1}, CPieChart::kValueAndPercent);
  drawn = DrawPie(*thirds);
  EXPECT_EQ(drawn.labels, (std::vector<std::string>(3, "\"1(33%)\")")));
  // The percentage comes from the angle passed in, not from the value: 1000 of 3600 is 27.8, shown
  // as 28.
  EXPECT_EQ(thirds->LabelText(*thirds->Slices()[0], 1000), "1(28%)");
}

TEST(PieChart, SlicesWithoutRoomAreLabelledButNotDrawn) {
  auto pie = PieOf({1000, 0.1, -4}, CPieChart::kValue);
  SDrawn drawn = DrawPie(*pie);
  // 0.1 of about 1000 is some 0.36 of an angle unit, which is less than one step.
  EXPECT_EQ(drawn.pies.size(), 1u) << "only the first slice takes room";
  EXPECT_EQ(drawn.labels, (std::vector<std::string>{"\"1000\")", "\"0.1\")", "\"-4\")"}));

  auto zero = PieOf({0, 0}, CPieChart::kValue);
  drawn = DrawPie(*zero);
  EXPECT_TRUE(drawn.pies.empty());
  EXPECT_TRUE(drawn.labels.empty());
  EXPECT_EQ(drawn.ellipses, 1) << "the outline only";
}

TEST(PieChart, StartAngleAndColoursAndSquareShape) {
  auto pie = PieOf({1, 1}, CPieChart::kNoLabels);
  pie->SetStartAngle(900);
  SDrawn drawn = DrawPie(*pie);
  ASSERT_EQ(drawn.pies.size(), 2u);
  EXPECT_TRUE(drawn.pies[0].ends_with(",960,479)")) << drawn.pies[0];
  pie->SetStartAngle(-900);
  drawn = DrawPie(*pie);
  // The angle is set, not added: after 900, -900 gives 9 o'clock and not the top.
  EXPECT_TRUE(drawn.pies[0].ends_with(",0,480)")) << drawn.pies[0];
  EXPECT_TRUE(drawn.labels.empty());

  CPieChart many(nullptr, CRect(0, 0, 300, 200), nullptr);
  for (int i = 0; i < 46; ++i) many.AddSlice(nullptr, "#");
  // 46 slices go twice through the 23 colours.
  for (int i = 0; i < 23; ++i) EXPECT_EQ(many.Slices()[size_t(23 + i)]->GetColor(), many.Slices()[size_t(i)]->GetColor());
  many.OnSizeChanged(nullptr, CRect());
  // The shorter side grows to 300; the longer one is not cut.
  EXPECT_EQ(many.GetRect(), CRect(0, 0, 300, 300));

  auto copy = DynamicDowncast<CPieChart>(many.Clone());
  ASSERT_EQ(copy->Slices().size(), 46u);
  EXPECT_EQ(copy->Slices()[45]->GetParent(), copy.get());
}

}  // namespace
