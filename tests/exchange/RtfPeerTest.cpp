// RTF files a word processor wrote from source documents of our own
// (scripts/make-rtf-peers writes the sources and converts them): what each
// source holds comes through the reader, against the values the source says.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "graphics/Image.h"
#include "graphics/WMFFrame.h"
#include "model/Alignment.h"
#include "tests/exchange/RtfFixture.h"

namespace {

struct SRun {
  const char* text;  // UTF-8, within one run
  int weight;
  COLORREF colour;
  const char* face;  // UTF-8
  int points;
};

struct SPara {
  const char* text;  // UTF-8, a run of the paragraph
  int alignment;
};

enum class Kind { kBitmap, kMetafile };
struct SPicture {
  Kind kind;
  CSize size;  // 0.1 mm
};

struct SPeer {
  const char* file;
  const char* text;  // UTF-8, "\r" a paragraph mark
  std::vector<SPara> paragraphs;
  std::vector<SRun> runs;
  std::vector<std::vector<const char*>> cells;
  std::vector<SPicture> pictures;
  // None where the source sets no page of its own.
  std::optional<SPageSetup> page;
};

constexpr COLORREF kDefault = 0;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

SPageSetup Page(int width, int height, int left, int top, int right, int bottom) {
  SPageSetup page;
  page.width = width;
  page.height = height;
  page.margins = {left, top, right, bottom};
  return page;
}

// The table and the pictures stand in the text as one object each (0x16).
const SPeer kPeers[] = {
    {"report.rtf",
     "头颅CT检查报告\r"
     "姓名：张示例，性别：男；年龄：45岁。\r"
     "所见：“颅内未见异常”（复查）！Café\r"
     "Signed by Dr. Wang in red and blue\r"
     "\x16\r"
     "Scan \x16\r"
     "Sketch \x16\r"
     "第1页\r",
     {{"头颅", kAlignCentre}, {"姓名", kAlignLeft}, {"Caf", kAlignLeft} /* justified */, {"Signed", kAlignRight}, {"第", kAlignCentre}},
     // Chinese characters in the East Asian face, Latin letters and digits in the Latin one.
     {{"头颅", 700, kDefault, "宋体", 16},
      {"CT", 700, kDefault, "Arial", 16},
      {"检查报告", 700, kDefault, "宋体", 16},
      {"姓名：张示例，性别：男；年龄：", 400, kDefault, "宋体", 12},
      {"45", 400, kDefault, "Arial", 12},
      {"岁。", 400, kDefault, "宋体", 12},
      {"所见：“颅内未见异常”（复查）！", 400, kDefault, "宋体", 12},
      {"Caf", 400, kDefault, "Arial", 12},
      {"é", 400, kDefault, "Arial", 12},
      {"Signed by ", 400, kDefault, "Arial", 12},
      {"Dr. Wang", 700, kDefault, "Arial", 12},
      {" in red", 400, kRed, "Arial", 12},
      {"blue", 400, kBlue, "Arial", 12},
      {"第", 400, kDefault, "宋体", 12},
      {"1", 400, kDefault, "Arial", 12}},
     {{"部位", "头颅", "CT"}, {"结论", "未见异常", "normal"}},
     // 4 by 2 cm and 3 by 1.5 cm in the source; the one in a cell has no place there.
     {{Kind::kBitmap, {400, 200}}, {Kind::kMetafile, {300, 150}}},
     // A4, 2.5, 1.5, 2 and 1 cm.
     Page(2100, 2970, 250, 150, 200, 100)},
    {"letter.rtf",
     "转诊信\r"
     "患者：王示例，ID 2026-7\r"
     "Urgent review, today\r"
     "\x16\r"
     "完。\r",
     {{"转诊信", kAlignCentre}, {"患者", kAlignLeft}, {"Urgent", kAlignRight}, {"完", kAlignLeft}},
     // Chinese bold only by its associated keyword, Latin runs by their font keyword.
     {{"转诊信", 700, kDefault, "宋体", 12},
      {"患者：王示例，", 400, kDefault, "宋体", 12},
      {"ID 2026-7", 400, kDefault, "Arial", 12},
      {"Urgent", 400, kRed, "Arial", 12},
      {"review, ", 400, kDefault, "Arial", 12},
      {"today", 700, kDefault, "Arial", 12},
      {"完。", 400, kDefault, "宋体", 12}},
     {{"甲", "乙", "丙"}, {"a", "b", "c"}},
     {},
     std::nullopt},
};

std::string FixturePath(const std::string& name) { return std::string(VEXEL_FIXTURES) + "/rtf/peer/" + name; }

class RtfPeerTest : public RtfTest {
 protected:
  RtfResult ReadPeer(const std::string& name) { return ReadPath(FixturePath(name)); }
};

void ExpectNear(int actual, int expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1) << what;
}

TEST_F(RtfPeerTest, EachPeerFileGivesWhatItsSourceHolds) {
  for (const SPeer& peer : kPeers) {
    SCOPED_TRACE(peer.file);
    SetUp();
    ASSERT_EQ(ReadPeer(peer.file), kRtfOk);
    EXPECT_EQ(Text(), Gb(peer.text));
    for (const SPara& para : peer.paragraphs) EXPECT_EQ(ParaOf(Gb(para.text)).m_nAlignment, para.alignment) << para.text;
    for (const SRun& run : peer.runs) {
      const SenAttrib format = FormatOf(Gb(run.text));
      EXPECT_EQ(format.m_nWeight, run.weight) << run.text;
      EXPECT_EQ(format.m_crTextColor, run.colour) << run.text;
      EXPECT_EQ(format.m_strFaceName, Gb(run.face)) << run.text;
      EXPECT_EQ(format.m_nFontSize, run.points) << run.text;
    }

    const std::vector<CTableFrame*> tables = PlacedOf<CTableFrame>();
    ASSERT_EQ(tables.size(), peer.cells.empty() ? 0u : 1u);
    for (size_t r = 0; r < peer.cells.size(); ++r) {
      ASSERT_EQ(tables[0]->GetRowCount(), int(peer.cells.size()));
      ASSERT_EQ(tables[0]->GetColCount(), int(peer.cells[r].size()));
      for (size_t c = 0; c < peer.cells[r].size(); ++c) {
        EXPECT_EQ(tables[0]->GetCell(int(r), int(c))->GetText(), Gb(peer.cells[r][c])) << r << "," << c;
      }
    }

    std::vector<CBasicObj*> pictures;
    for (CBasicObj* object : Placed()) {
      if (dynamic_cast<CImage*>(object) != nullptr || dynamic_cast<CWMFFrame*>(object) != nullptr) pictures.push_back(object);
    }
    ASSERT_EQ(pictures.size(), peer.pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
      SCOPED_TRACE("picture " + std::to_string(i));
      EXPECT_TRUE(IsInline(pictures[i]));
      EXPECT_EQ(dynamic_cast<CImage*>(pictures[i]) != nullptr, peer.pictures[i].kind == Kind::kBitmap);
      ExpectNear(pictures[i]->GetRect().Width(), peer.pictures[i].size.cx, "width");
      ExpectNear(pictures[i]->GetRect().Height(), peer.pictures[i].size.cy, "height");
    }

    if (peer.page.has_value()) {
      const SPageSetup& page = m_form->GetPageSetup();
      ExpectNear(page.width, peer.page->width, "paper width");
      ExpectNear(page.height, peer.page->height, "paper height");
      ExpectNear(page.margins.left, peer.page->margins.left, "left margin");
      ExpectNear(page.margins.top, peer.page->margins.top, "top margin");
      ExpectNear(page.margins.right, peer.page->margins.right, "right margin");
      ExpectNear(page.margins.bottom, peer.page->margins.bottom, "bottom margin");
    }
    TearDown();
  }
}

// A word processor's file is larger than the hand-made ones: cuts and
// damage at spread places, through every kind of group it writes.
TEST_F(RtfPeerTest, CutsAndDamageOfThePeerFilesReadSafely) {
  for (const SPeer& peer : kPeers) {
    SCOPED_TRACE(peer.file);
    std::ifstream in(FixturePath(peer.file), std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(whole.size(), 1000u);
    ReadCutsAndDamage(whole, 173, 421, {'{', '}', '\\'});
  }
}

}  // namespace
