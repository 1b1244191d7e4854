// The object interface's drawings as a host makes them: shapes from page
// coordinates, pictures only from files that are pictures, bar charts from
// a value list, the chart type by name, and the watermark.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chart/Axis.h"
#include "chart/DataRectangle.h"
#include "chart/TableChart.h"
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/DrawRect.h"
#include "graphics/FrameImage.h"
#include "graphics/Image.h"
#include "graphics/Rectangle.h"
#include "graphics/WMFFrame.h"
#include "model/PageSettings.h"
#include "tests/hostlib/ObjectCommandsFixture.h"
#include "tests/support/GbText.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextFrame.h"

namespace {

namespace fs = std::filesystem;

// These are the command numbers that the fixture's Call functions take, so they have to match the
// host's table.
enum Command {
  kGetWatermarkColor = 127,
  kSetWatermarkColor = 128,
  kGetWatermarkFont = 129,
  kSetWatermarkFont = 130,
  kGetWatermarkOrient = 131,
  kSetWatermarkOrient = 132,
  kGetWatermarkText = 133,
  kSetWatermarkText = 134,
  kChord = 250,
  kEllipse = 251,
  kRoundRect = 252,
  kLine = 253,
  kImage = 254,
  kChart = 255,
  kSetChartType = 256,
  kRectangle = 280,
};

class DrawingCommands : public ObjectCommandsTest {
 protected:
  // New objects go to the end of the page's list, so the last one is the newest; an empty page
  // gives null.
  CBasicObj* Top() const { return page->Objects().empty() ? nullptr : page->Objects().back().get(); }
  // The one object added since `before`, which is then the only selection.
  template <class T>
  T* Added(size_t before) {
    EXPECT_EQ(page->Objects().size(), before + 1);
    EXPECT_EQ(view->Selection(), std::vector<CBasicObj*>{Top()});
    // The cast yields null when the command made another type, so callers check the pointer before
    // using it.
    return dynamic_cast<T*>(Top());
  }
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (fs::path(config.Path()) / name).string();
    // The stream is a temporary, so the file is closed and complete before the path is returned. A
    // name with a folder in it needs that folder to exist already.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  std::vector<uint8_t> FixtureBytes(const std::string& relative) {
    // A missing fixture gives an empty vector instead of an error, which is why the callers assert
    // that the bytes are not empty.
    std::ifstream in(fs::path(VEXEL_FIXTURES) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Inserts a chart named "chart" and checks both the returned 1 or 0 and the page's object count.
  // With `expected` false the page must not grow, and the result is null.
  CTableChart* InsertChart(double left, const std::string& values, int groups, const std::string& legend,
                           bool expected) {
    const size_t before = page->Objects().size();
    const std::string name = "chart", title = Gb("月份"), valuesGb = Gb(values), legendGb = Gb(legend);
    EXPECT_EQ(CallInt(kChart, {Double(left), Double(20.0), Text(name), Text(valuesGb), Int(groups), Text(title),
                               Int(kChartColumn), Text(legendGb)}),
              expected ? 1 : 0);
    EXPECT_EQ(page->Objects().size(), before + (expected ? 1 : 0));
    return expected ? dynamic_cast<CTableChart*>(Top()) : nullptr;
  }
  // Gives the chart's first axis, or null if it has none.
  static CAxis* AxisOf(CTableChart& chart) {
    for (const auto& child : chart.Children())
      if (auto* axis = dynamic_cast<CAxis*>(child.get())) return axis;
    return nullptr;
  }
  // Gives one inner list for each series, in the chart's order, so a whole chart can be compared
  // at once.
  static std::vector<std::vector<double>> Bars(const CAxis& axis) {
    std::vector<std::vector<double>> values;
    for (const auto& series : axis.GetSeries()) {
      values.emplace_back();
      for (const auto& bar : series) values.back().push_back(bar->GetNumber());
    }
    return values;
  }
};

TEST_F(DrawingCommands, ShapesGoOnTheCurrentPageSelectedWithoutAnUndoStep) {
  size_t before = page->Objects().size();
  Call(kLine, {Int(500), Int(400), Int(100), Int(200)});
  const CArrowLine* line = Added<CArrowLine>(before);
  ASSERT_NE(line, nullptr);
  // The rectangle is deliberately not normalized: left and top hold the start point (500, 400),
  // right and bottom the end point. Normalizing it would turn the line round.
  EXPECT_EQ(line->GetRect(), CRect(500, 400, 100, 200));  // from the start to the end
  EXPECT_EQ(line->GetStartArrow(), kMarkNone);
  EXPECT_EQ(line->GetEndArrow(), kMarkNone);

  before = page->Objects().size();
  Call(kRectangle, {Int(300), Int(400), Int(100), Int(200)});
  const CRectangle* rectangle = Added<CRectangle>(before);
  ASSERT_NE(rectangle, nullptr);
  // Unlike the line, a rectangle given from its bottom-right corner is normalized, so left is
  // below right and top below bottom.
  EXPECT_EQ(rectangle->GetRect(), CRect(100, 200, 300, 400));
  EXPECT_EQ(rectangle->GetLineStyle(0), 0);
  EXPECT_EQ(rectangle->GetLineWidth(0), 1);
  EXPECT_EQ(rectangle->GetLineColor(0), COLORREF(0));
  EXPECT_EQ(rectangle->IsNoFill(), 0);
  EXPECT_EQ(rectangle->GetFillColor(), COLORREF(0xFFFFFF));

  before = page->Objects().size();
  Call(kEllipse, {Int(100), Int(200), Int(300), Int(400)});
  const CDrawRect* ellipse = Added<CDrawRect>(before);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->GetShape(), CDrawRect::kEllipse);

  before = page->Objects().size();
  Call(kRoundRect, {Int(100), Int(200), Int(300), Int(400), Int(30), Int(40)});
  const CDrawRect* round = Added<CDrawRect>(before);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->GetShape(), CDrawRect::kRoundRect);
  EXPECT_EQ(round->GetCorner(), CSize(30, 40));

  before = page->Objects().size();
  // The arguments are the centre, the radius, the two angles and the arc kind. A radius of 100
  // about (500, 500) gives 400 to 600 on both axes, and an end angle of 0x10000 + 200 keeps its
  // low 16 bits, 200.
  Call(kChord, {Int(500), Int(500), Int(100), Int(30), Int(0x10000 + 200), Int(2)});
  const CCircle* circle = Added<CCircle>(before);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetRect(), CRect(400, 400, 600, 600));
  EXPECT_EQ(circle->GetStartAngle(), 30);
  EXPECT_EQ(circle->GetEndAngle(), 200);  // 16 bits
  EXPECT_EQ(circle->GetArcKind(), CCircle::kChord);

  // The commands bypass the undo history but still have to mark the document as modified.
  EXPECT_EQ(view->UndoManager().GetUndoCount(), 0);
  EXPECT_NE(Doc()->IsModified(), 0);
}

TEST_F(DrawingCommands, OnlyAFileThatIsAPictureByItsLastExtensionGoesIn) {
  const std::vector<uint8_t> bitmap = FixtureBytes("bmp/rgb24_3x2.bmp");
  const std::vector<uint8_t> jpeg = FixtureBytes("jpeg/ycc420_17x9.jpg");
  const std::vector<uint8_t> metafile = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  // An empty bitmap would make the refusals below pass for the wrong reason.
  ASSERT_FALSE(bitmap.empty());
  ASSERT_FALSE(jpeg.empty());
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  enum Made { kNothing, kBitmap, kMetafile };
  struct SCase {
    std::string name;
    const std::vector<uint8_t>* bytes;
    Made made;
  };
  // Two things have to hold: the text after the last dot names a picture type, in upper or lower
  // case, and the bytes really are such a picture. So "drawing.wmf.bmp" with bitmap bytes goes in,
  // while "scan.bmp.exe" and a trailing dot fail on the name and "letter.bmp" on its content. In
  // the last case the dots belong to the folder, and the file itself has no extension.
  const SCase cases[] = {
      {"scan.bmp", &bitmap, kBitmap},
      {"SCAN.BMP", &bitmap, kBitmap},
      {"photo.jpg", &jpeg, kBitmap},
      {"photo.JPEG", &jpeg, kBitmap},
      {"drawing.wmf", &metafile, kMetafile},
      {"drawing.wmf.bmp", &bitmap, kBitmap},
      {"scan.bmp.exe", &bitmap, kNothing},
      {"scan.bmp.", &bitmap, kNothing},
      {"noextension", &bitmap, kNothing},
      {"letter.bmp", &text, kNothing},
      {"letter.wmf", &text, kNothing},
      {"a.bmp.d/inner", &bitmap, kNothing},
  };
  // The folder must exist before the loop, because opening a file for writing does not create it.
  fs::create_directories(fs::path(config.Path()) / "a.bmp.d");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(c.name, *c.bytes);
    const size_t before = page->Objects().size();
    Call(kImage, {Int(100), Int(200), Int(600), Int(500), Text(path)});
    if (c.made == kNothing) {
      EXPECT_EQ(page->Objects().size(), before);
      continue;
    }
    // Asking for the base class checks the count and the selection for either kind; the exact type
    // is tested after it.
    CBasicObj* made = Added<CBasicObj>(before);
    EXPECT_EQ(made->GetRect(), CRect(100, 200, 600, 500));
    if (c.made == kMetafile) {
      EXPECT_NE(dynamic_cast<CWMFFrame*>(made), nullptr);
      continue;
    }
    const auto* picture = dynamic_cast<CFrameImage*>(made);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->GetDib().GetWidth(), 0);
    // Holds while the unit's picture setting is untouched; the end of the test changes that
    // setting.
    EXPECT_EQ(picture->GetExtraValue(), CImage::kDefaultExtraValue);
  }
  const size_t before = page->Objects().size();
  Call(kImage, {Int(100), Int(200), Int(600), Int(500), Text("")});
  // An empty path and a file that does not exist add nothing, just like a refused picture.
  Call(kImage, {Int(100), Int(200), Int(600), Int(500), Text(config.Path() + "/missing.bmp")});
  EXPECT_EQ(page->Objects().size(), before);
  // The unit's setting goes into each picture it makes.
  unit->SetPictureSetting(0x00020202);
  Call(kImage, {Int(0), Int(0), Int(10), Int(10), Text(WriteFile("again.bmp", bitmap))});
  const auto* again = dynamic_cast<CFrameImage*>(Top());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetExtraValue(), 0x00020202u);
}

TEST_F(DrawingCommands, AChartTakesItsLabelsAndSeriesFromTheList) {
  // Something has to be selected first, or the empty selection checked below would prove nothing.
  view->Select(Put(std::make_unique<CTextFrame>(Doc(), CRect(0, 0, 100, 100)), "box"), false);
  CTableChart* chart = InsertChart(15.0, "|一月|二月|三月|5|6|7|8|9|10|", 3, "", true);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(view->Selection().empty());  // emptied, and the chart not selected
  // The left edge of 15.0 and the top of 20.0 arrive as tenths of the page's units: 150 and 200.
  // The chart is then 1000 wide and 550 high.
  EXPECT_EQ(chart->GetRect(), CRect(150, 200, 1150, 750));
  EXPECT_EQ(chart->GetFieldName(), "chart");
  CAxis* axis = AxisOf(*chart);
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->GetRect(), CRect(50, 150, 750, 500));
  EXPECT_EQ(axis->GetCategoryLabels(), Gb("一月|二月|三月|"));
  // The first three items are the labels. The other six are cut into series of three bars, so 5,
  // 6, 7 form the first and 8, 9, 10 the second.
  EXPECT_EQ(Bars(*axis), (std::vector<std::vector<double>>{{5, 6, 7}, {8, 9, 10}}));

  struct SCase {
    const char* name;
    double left;
    std::string values;
    int groups;
    bool result;
    int chartLeft = 0;
    std::string labels = {};
    std::vector<std::vector<double>> bars = {};
  };
  // The group count sets both the number of labels and the length of a series. In "|a|b|1|x|3|"
  // with two groups, a and b are labels, 1 and x make the series {1, 0}, and the 3 is dropped
  // because it cannot fill a second one. A count of 0, or fewer items than groups, makes no chart.
  // A left edge of 150.55 gives 1505.5, cut to 1505.
  const SCase cases[] = {
      {"three labels and no bars", 0, "|a|b|c|", 3, true, 0, "a|b|c|", {}},
      {"too few items for four groups", 0, "|a|b|c|", 4, false},
      {"no groups", 0, "|a|b|", 0, false},
      {"an empty list", 0, "", 1, false},
      {"the left edge truncated", 150.55, "|a|1|", 1, true, 1505, "a|", {{1}}},
      {"the part series left out, a word read as 0", 0, "|a|b|1|x|3|", 2, true, 0, "a|b|", {{1, 0}}},
      {"a list not enclosed in bars", 0, "a|b|1|2", 2, true, 0, "a|b|", {{1, 2}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTableChart* made = InsertChart(c.left, c.values, c.groups, "", c.result);
    // A refused list has been checked inside InsertChart and leaves nothing to look at here.
    if (made == nullptr) continue;
    EXPECT_EQ(made->GetRect().left, c.chartLeft);
    EXPECT_EQ(AxisOf(*made)->GetCategoryLabels(), c.labels);
    EXPECT_EQ(Bars(*AxisOf(*made)), c.bars);
  }
}

using DrawingCommandsGolden = DrawingCommands;

// The worked list: three months labelled, two series of three bars, and a
// legend line for each series.
TEST_F(DrawingCommandsGolden, TheBarChartOfAValueList) {
  CTableChart* chart = InsertChart(15.0, "|一月|二月|三月|5|6|7|8|9|10|", 3, "", true);
  ASSERT_NE(chart, nullptr);
  const std::unique_ptr<CDib> shot = view->RenderObjectsToBitmap({chart}, 100);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(MatchesGolden(*shot, "host-bar-chart"));
}

TEST_F(DrawingCommands, TheChartTypeByNameAndOneThatDoesNotExist) {
  CTableChart* chart = InsertChart(0, "|a|b|1|2|", 2, "|x|", true);
  ASSERT_NE(chart, nullptr);
  // A named object that is not a chart, used below to show that the command leaves it alone.
  Put(std::make_unique<CTextFrame>(Doc(), CRect(0, 0, 100, 100)), "box");
  Call(kSetChartType, {Text("chart"), Int(kChartLine)});
  EXPECT_EQ(AxisOf(*chart)->GetChartType(), kChartLine);
  // The part the user last chose inside the chart does not decide.
  ASSERT_GE(chart->Children().size(), 2u);
  chart->SelectChild(view, chart->Children()[1].get(), 0);
  // Makes sure that the selected child is not the axis; otherwise the next call could succeed
  // through the selection.
  ASSERT_EQ(dynamic_cast<CAxis*>(chart->GetSelChild()), nullptr);
  Call(kSetChartType, {Text("chart"), Int(kChartCylinder)});
  EXPECT_EQ(AxisOf(*chart)->GetChartType(), kChartCylinder);
  // Puts the type back to a known value, so the last check shows that none of the following calls
  // changed it.
  Call(kSetChartType, {Text("chart"), Int(kChartLine)});
  // A name that belongs to another kind of object and a name nobody has are both ignored, without
  // a message.
  Call(kSetChartType, {Text("box"), Int(kChartCone)});
  Call(kSetChartType, {Text("nobody"), Int(kChartCone)});
  {
    ScriptedUiRunner ui;
    // A type outside the known ones brings up a message with its number, one for each call and in
    // the order of the calls.
    ui.ExpectMessage("不存在类型为7的图表！", IDOK);
    ui.ExpectMessage("不存在类型为-1的图表！", IDOK);
    Call(kSetChartType, {Text("chart"), Int(7)});
    Call(kSetChartType, {Text("chart"), Int(-1)});
  }
  EXPECT_EQ(AxisOf(*chart)->GetChartType(), kChartLine);
}

TEST_F(DrawingCommands, TheWatermarkTravelsInPointsAndKeepsWhatItCannotTake) {
  const SWatermark initial = unit->GetActiveWorkForm()->GetWatermark();
  EXPECT_EQ(CallInt(kGetWatermarkColor), int(initial.color));
  EXPECT_EQ(CallInt(kGetWatermarkOrient), 0);
  const auto readFont = [&] {
    SHostFont font{};
    // The result carries a pointer to the font block, so the struct is copied out before it is
    // read. A null face name is read as an empty string.
    std::memcpy(&font, Call(kGetWatermarkFont).m_pBlock, sizeof font);
    return std::pair{font.m_nPoints, std::string(font.m_szFace != nullptr ? font.m_szFace : "")};
  };
  // The stored height is in hundredths of a millimetre, 2540 to the inch, and a point is 1/72
  // inch: 5000 * 72 / 2540 = 141.7, which reads as 142.
  EXPECT_EQ(readFont(), std::pair(142, initial.font));  // 5000 x 72 / 2540, rounded
  struct SCase {
    int points;
    const char* face;
    int height;  // 0.01 mm after
    int readBack;
  };
  // Setting converts the other way: 12 * 2540 / 72 = 423.3 is stored as 423, and that reads back
  // as 12. The sizes 4 and 749 are refused while their face names are still taken, so both rows
  // expect the 26388 left by the 748 row. The order of the rows therefore matters.
  const SCase cases[] = {
      {12, "Arial", 423, 12}, {5, "Arial", 176, 5}, {748, "Arial", 26388, 748},
      {4, "Song", 26388, 748}, {749, "", 26388, 748},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.points);
    SHostFont font{0, 1, 1, 1, 1, c.points, c.face};
    Call(kSetWatermarkFont, {Font(&font)});
    EXPECT_EQ(unit->GetActiveWorkForm()->GetWatermark().size, c.height);
    EXPECT_EQ(readFont(), std::pair(c.readBack, std::string(c.face)));
  }
  for (const int16_t tiny : {int16_t(17), int16_t(1), int16_t(0)}) {
    SWatermark small = unit->GetActiveWorkForm()->GetWatermark();
    small.size = tiny;  // as a loaded file may hold it
    unit->GetActiveWorkForm()->SetWatermark(small);
    // 17 * 72 / 2540 is 0.48 and would round to 0, as would the smaller heights; the size read
    // back never drops below one point.
    EXPECT_EQ(readFont().first, 1) << tiny;
  }
  Call(kSetWatermarkColor, {Int(0x123456)});
  Call(kSetWatermarkOrient, {Logical(true)});
  Call(kSetWatermarkText, {Text(Gb("样本"))});
  EXPECT_EQ(CallInt(kGetWatermarkColor), 0x123456);
  EXPECT_EQ(CallInt(kGetWatermarkOrient), 1);
  EXPECT_EQ(CallText(kGetWatermarkText), Gb("样本"));
  // The host's logical true is stored as direction 1, the same value that the getter returns.
  EXPECT_EQ(unit->GetActiveWorkForm()->GetWatermark().direction, 1);
}

}  // namespace
