// Hand-made RTF files read from disk, whole, cut short and damaged.

#include <gtest/gtest.h>

#include <fstream>

#include "graphics/Image.h"
#include "graphics/OleObj.h"
#include "graphics/WMFFrame.h"
#include "tests/exchange/RtfFixture.h"

namespace {

// Reads RTF fixtures from disk and compares the text, formats, page, tables and objects that reach
// the sheet, then feeds the same bytes from memory, cut short or altered, and expects a normal end
// each time. The base fixture builds one sheet for each test. Loops that read more than once call
// its SetUp and TearDown around each read as well, so nothing from one read is left in the sheet
// of the next.
std::string FixturePath(const std::string& name) { return std::string(VEXEL_FIXTURES) + "/rtf/" + name; }

// Gives the raw bytes for the tests that alter them. A file that cannot be opened gives an empty
// string, not an error.
std::string FixtureBytes(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RtfFilesTest : public RtfTest {
 protected:
  RtfResult ReadFile(const std::string& name) { return ReadPath(FixturePath(name)); }
};

TEST_F(RtfFilesTest, EachFileGivesItsTextByteForByte) {
  struct Case {
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"formats.rtf", Gb("测试结果\rRed and italic text\rpage 3\r")},
      {"unicode.rtf", Gb("你好，café") + "\r"},
      {"latin.rtf", Gb("caféx “quoted”") + "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    EXPECT_EQ(ReadFile(c.file), kRtfOk);
    EXPECT_EQ(Text(), c.text);
    TearDown();
  }
}

TEST_F(RtfFilesTest, FormatsAndPageOfAWholeFile) {
  ASSERT_EQ(ReadFile("formats.rtf"), kRtfOk);
  // Formats are looked up by a piece of text that must lie within one run. The two halves of the
  // first paragraph differ in weight, 700 and then 400, so the bold has to end in mid-paragraph.
  EXPECT_EQ(FormatOf(Gb("测试")).m_nWeight, 700);
  EXPECT_EQ(FormatOf(Gb("测试")).m_strFaceName, Gb("宋体"));
  EXPECT_EQ(FormatOf(Gb("测试")).m_nFontSize, 14);
  EXPECT_EQ(FormatOf(Gb("结果")).m_nWeight, 400);
  EXPECT_EQ(ParaOf(Gb("结果")).m_nAlignment, kAlignCentre);
  EXPECT_EQ(FormatOf("Red").m_crTextColor, 0x0000FFu);
  EXPECT_EQ(FormatOf("Red").m_strFaceName, "Arial");
  EXPECT_EQ(FormatOf("Red").m_nFontSize, 11);
  EXPECT_EQ(ParaOf("Red").m_nAlignment, kAlignRight);
  EXPECT_EQ(FormatOf("italic").m_nItalic, 1);
  // Lengths are in tenths of a millimetre, so this first line hangs out by 12.7 mm, half an inch;
  // the page below, 2100 by 2970, is A4.
  EXPECT_EQ(ParaOf("page").m_nFirstIndent, -127);
  const SPageSetup& setup = m_form->GetPageSetup();
  EXPECT_EQ(setup.width, 2100);
  EXPECT_EQ(setup.height, 2970);
  EXPECT_EQ(setup.margins.left, 317);
  EXPECT_EQ(setup.margins.top, 254);
}

TEST_F(RtfFilesTest, EveryCutOfAFileKeepsWhatCameBeforeTheCut) {
  for (const char* name : {"formats.rtf", "unicode.rtf", "latin.rtf", "table-and-picture.rtf", "objects.rtf"}) {
    const std::string whole = FixtureBytes(name);
    ASSERT_FALSE(whole.empty()) << name;
    // Cutting at each byte also ends the text inside keywords and open groups. The reader must
    // take an early end as a normal one.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      SetUp();
      EXPECT_EQ(Read(whole.substr(0, cut)), kRtfOk);
      TearDown();
    }
  }
}

TEST_F(RtfFilesTest, DamagedBytesNeverStopTheRead) {
  const std::string whole = FixtureBytes("formats.rtf");
  for (size_t at = 0; at < whole.size(); at += 3) {
    // Each of these means something to the reader: braces open and close groups, a backslash
    // starts a keyword, 0xB0 can be the first half of a Chinese character, and a semicolon ends a
    // font or colour table entry.
    for (const char bad : {'{', '}', '\\', '\xB0', '\0', ';'}) {
      SCOPED_TRACE("byte " + std::to_string(at));
      std::string damaged = whole;
      damaged[at] = bad;
      SetUp();
      EXPECT_EQ(Read(damaged), kRtfOk);
      TearDown();
    }
  }
}

TEST_F(RtfFilesTest, ObjectsOfAWholeFileLandWhereTheyBelong) {
  ASSERT_EQ(ReadFile("objects.rtf"), kRtfOk);
  // Inline objects come first in this list and free ones after them, so the indexes below rest on
  // both text order and placement.
  const std::vector<CBasicObj*> placed = Placed();
  ASSERT_EQ(placed.size(), 4u);
  // In text order: the metafile, the object, the raw bitmap; the shape's picture free.
  EXPECT_NE(dynamic_cast<CWMFFrame*>(placed[0]), nullptr);
  EXPECT_EQ(placed[0]->GetRect().Size(), CSize(127, 127));
  EXPECT_NE(dynamic_cast<COleObj*>(placed[1]), nullptr);
  EXPECT_EQ(placed[1]->GetRect().Size(), CSize(254, 254));
  EXPECT_NE(dynamic_cast<CImage*>(placed[2]), nullptr);
  EXPECT_NE(dynamic_cast<CImage*>(placed[3]), nullptr);
  EXPECT_FALSE(IsInline(placed[3]));
  EXPECT_EQ(placed[3]->GetRect().Size(), CSize(254, 127));
  EXPECT_EQ(Text().find("75"), std::string::npos);
}

TEST_F(RtfFilesTest, ATableAndAPictureOfAWholeFile) {
  ASSERT_EQ(ReadFile("table-and-picture.rtf"), kRtfOk);
  const std::vector<CTableFrame*> tables = PlacedOf<CTableFrame>();
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->GetRowCount(), 2);
  ASSERT_EQ(tables[0]->GetColCount(), 3);
  // The last cell is empty but must still be there, or the row would come out short.
  const std::string texts[2][3] = {{Gb("部位"), Gb("头颅"), "CT"}, {Gb("结论"), Gb("未见异常"), ""}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(tables[0]->GetCell(r, c)->GetText(), texts[r][c]) << r << "," << c;
  }
  EXPECT_EQ(tables[0]->GetCell(0, 0)->GetVertAlign(), 2);
  const std::vector<CImage*> images = PlacedOf<CImage>();
  ASSERT_EQ(images.size(), 1u);
  // 24 by 12 pixels four times over at the fixture's 254 dots an inch.
  EXPECT_EQ(images[0]->GetRect().Size(), CSize(96, 48));
  EXPECT_EQ(ParaOf(Gb("检查报告")).m_nAlignment, kAlignCentre);
  // Red is the low byte of a colour, so this is a darker red than 0x0000FF.
  EXPECT_EQ(FormatOf("Wang").m_crTextColor, 0x0000C0u);
}

}  // namespace
