/*
 * Checks the character and text widths on which layout rests, the cache behind them, and their
 * conversion to pixels. Character widths are in 0.01 mm, while TextWidth adds them up and rounds
 * once to 0.1 mm. The width table, the cell width and the cache are static, so constructing a
 * CTextMetrics changes what the static getters return; several tests build a temporary just for
 * that effect, and the order of constructions matters. Tests that count cache misses expect to
 * start with an empty cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "model/BasicObj.h"
#include "platform/DC.h"
#include "tests/support/GbText.h"
#include "tests/text/MetricsFixture.h"

namespace {

using TextMetricsTest = MetricsTest;

TEST_F(TextMetricsTest, CellWidthFollowsHeightScaleSpacingAndVerticalFaces) {
  // The expected width is height x scale / 100 + spacing x 10. Scale 50 gives 185 and spacing 2
  // gives 370 + 20 = 390. For a face starting with "@" the scale divides instead: 370 x 100 / 50 =
  // 740.
  struct Row {
    int scale, spacing;
    const char* face;
    int expected;
  } rows[] = {
      {100, 0, "\xCB\xCE\xCC\xE5", 370},   // 五号
      {50, 0, "\xCB\xCE\xCC\xE5", 185},    // half width
      {100, 2, "\xCB\xCE\xCC\xE5", 390},   // 0.2 mm spacing
      {50, 0, "@\xCB\xCE\xCC\xE5", 740},   // a vertical face turns the scale over
      {0, 0, "\xCB\xCE\xCC\xE5", 370},     // scale 0 from an old file reads as 100
      {0, 0, "@\xCB\xCE\xCC\xE5", 370},    // ... also where it would divide
  };
  for (const Row& r : rows) {
    CTextMetrics metrics(&m_view, Chinese(370, r.scale, r.spacing, r.face));
    EXPECT_EQ(CTextMetrics::GetCellWidth(), r.expected) << r.face << " scale " << r.scale;
    // A two-byte code takes the cell width, whatever the character is.
    EXPECT_EQ(metrics.CharWidth(0xBAB0), r.expected);
  }
}

TEST_F(TextMetricsTest, CharWidthOfCodes) {
  CMeasureRun run = Latin();
  CTextMetrics metrics(&m_view, run);
  // The two classes keep separate state: after this temporary, metrics still answers for Latin
  // letters from the table and for two-byte codes from the new cell width of 370.
  CTextMetrics(&m_view, Chinese());  // the cell width; the width table stays
  EXPECT_EQ(metrics.CharWidth('a'), 185);
  EXPECT_EQ(metrics.CharWidth('W'), 370);
  EXPECT_EQ(metrics.CharWidth('a', true), 139);  // 185 x 3/4 rounded
  // 370 x 3/4 is 277.5, so a half is rounded up.
  EXPECT_EQ(metrics.CharWidth(0xBAB0, true), 278);
  EXPECT_EQ(metrics.CharWidth(13), 0);
  EXPECT_EQ(metrics.CharWidth(13, true), 0);
  EXPECT_EQ(metrics.CharWidth(9), 0);
  // Without an embedded object the placeholder has no width.
  EXPECT_EQ(metrics.CharWidth(22), 0);

  CBasicObj picture(CRect(5, 5, 125, 85));
  SenAttrib format;
  format.m_pFollowObj = &picture;
  CTextMetrics objMetrics(&m_view, MakeMeasureRun(format, std::string("\x16\0", 2), 0));
  // The object is 125 - 5 = 120 document units wide, which is 1200 in 0.01 mm. The reduced size
  // asked for in the next check does not shrink it.
  EXPECT_EQ(objMetrics.CharWidth(22), 1200);
  EXPECT_EQ(objMetrics.CharWidth(22, true), 1200);
}

TEST_F(TextMetricsTest, TextWidths) {
  CTextMetrics latin(&m_view, Latin());
  EXPECT_EQ(latin.TextWidth(std::string("\r\0", 2)), 0);
  EXPECT_EQ(latin.TextWidth(Cells("ab")), 37);          // (185 + 185 + 5) / 10
  EXPECT_EQ(latin.TextWidth(MarkCells("aW")), 56);      // the mark is not measured
  EXPECT_EQ(latin.SingleByteTextWidth(Gb("中文")), 0);   // the other class
  EXPECT_EQ(latin.TextWidth(""), 0);

  CTextMetrics chinese(&m_view, Chinese(315));  // 小五号: an odd cell
  // Rounding happens once, on the sum. Rounding each 31.5 cell to 32 first would give 96.
  EXPECT_EQ(chinese.TextWidth(Gb("中文字")), 95);        // (3 x 315 + 5) / 10
  EXPECT_EQ(chinese.DoubleByteTextWidth(Cells("ab")), 0);
}

TEST_F(TextMetricsTest, NegativeSpacingLeavesEveryCharacterAPositiveWidth) {
  // -100 mm from a damaged file or an import: far more than any character is wide.
  for (int spacing : {-1000, -37}) {  // -3.7 mm: a cell of exactly nothing
    // Spacing -1000 takes 10000 off each width and -37 takes 370, so the results would be negative
    // or 0. They are raised to 1, which keeps text from running backwards or standing still.
    SCOPED_TRACE(spacing);
    CMeasureRun latin = Latin();
    latin.charSpacing = spacing;
    CTextMetrics metrics(&m_view, latin);
    const int* table = CTextMetrics::GetWidthTable();
    EXPECT_EQ(*std::min_element(table, table + CTextMetrics::kCharCount), 1);
    EXPECT_EQ(metrics.CharWidth('a'), 1);
    // The reduced width of 1 x 3/4 is rounded to 1 and so stays positive as well.
    EXPECT_EQ(metrics.CharWidth('a', true), 1);
    EXPECT_EQ(metrics.TextWidth(Cells(std::string(25, 'a'))), 3);  // (25 x 1 + 5) / 10
    CTextMetrics chinese(&m_view, Chinese(370, 100, spacing));
    EXPECT_EQ(CTextMetrics::GetCellWidth(), 1);
    EXPECT_EQ(chinese.TextWidth(Gb("一二三四五六七八九十一二三四五")), 2);  // (15 + 5) / 10
  }
  // A spacing that leaves something keeps it exactly.
  CTextMetrics squeezed(&m_view, Chinese(370, 100, -30));
  EXPECT_EQ(CTextMetrics::GetCellWidth(), 70);
}

TEST_F(TextMetricsTest, ElevenFontsEvictTheFirst) {
  // Ten different heights fill the ten slots, each with one miss.
  for (int i = 0; i < 10; ++i) CTextMetrics(&m_view, Latin(300 + i));
  EXPECT_EQ(CTextMetrics::CacheMisses(), 10);
  CTextMetrics(&m_view, Latin(300));  // still cached; a hit moves no slot
  EXPECT_EQ(CTextMetrics::CacheMisses(), 10);
  CTextMetrics(&m_view, Latin(400));  // the eleventh takes the first slot
  EXPECT_EQ(CTextMetrics::CacheMisses(), 11);
  // This hit shows that slots are reused in the order they were filled. If the least recently used
  // font were dropped, the hit on 300 above would have saved it and 301 would be gone.
  CTextMetrics(&m_view, Latin(301));
  EXPECT_EQ(CTextMetrics::CacheMisses(), 11);
  CTextMetrics again(&m_view, Latin(300));
  EXPECT_EQ(CTextMetrics::CacheMisses(), 12);
  // The font is measured anew after its eviction: 300 / 2 = 150.
  EXPECT_EQ(again.CharWidth('a'), 150);
}

TEST_F(TextMetricsTest, SpacingSharesTheCacheEntry) {
  CMeasureRun run = Latin();
  CTextMetrics(&m_view, run);
  // The value is read now because the next construction overwrites the shared table.
  const int plain = CTextMetrics::SingleByteWidth('a');
  run.charSpacing = 3;
  CTextMetrics spaced(&m_view, run);
  // Spacing is no part of the key. It is added to the cached widths afterwards, 3 x 10 = 30 for
  // each character.
  EXPECT_EQ(CTextMetrics::CacheMisses(), 1);
  EXPECT_EQ(spaced.CharWidth('a'), plain + 30);
  EXPECT_EQ(spaced.CharWidth('W'), 370 + 30);
}

// The key is for looking up the cache, not for making a font: lfHeight holds the plain line height
// and lfWidth the scale in percent. Dropping the "@" lets a vertical face share the entry of its
// upright form.
TEST_F(TextMetricsTest, KeyHoldsHeightScaleAndFaceWithoutAtSign) {
  CMeasureRun run = Latin(425, "@Arial");
  run.charScale = 80;
  run.weight = 700;
  run.italic = 1;
  LOGFONT key;
  CTextMetrics::BuildFontKey(key, run);
  EXPECT_EQ(key.lfHeight, 425);
  EXPECT_EQ(key.lfWidth, 80);
  EXPECT_EQ(key.lfWeight, 700);
  EXPECT_EQ(key.lfItalic, 1);
  EXPECT_EQ(key.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(key.lfFaceName, "Arial");
}

// Records the font records that widths are measured with.
class CRecordingProvider : public CFixedFontMetricsProvider {
 public:
  // Notes the request and then answers with the usual fixed widths, so recording does not alter
  // any result.
  void GetCharWidths(const LOGFONT& lf, int dpi, std::array<int, 256>& widths) override {
    measured.push_back(lf);
    CFixedFontMetricsProvider::GetCharWidths(lf, dpi, widths);
  }
  std::vector<LOGFONT> measured;
};

TEST_F(TextMetricsTest, ScaledSingleByteFontsAreMeasuredStretched) {
  auto owned = std::make_unique<CRecordingProvider>();
  // Ownership moves to the metrics code in the next line, so this plain pointer is good only until
  // another provider is set.
  CRecordingProvider* provider = owned.get();
  SetFontMetricsProvider(std::move(owned));
  CMeasureRun run = Latin(400);
  run.charScale = 50;
  CTextMetrics metrics(&m_view, run);
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // measured.
  ASSERT_FALSE(provider->measured.empty());
  const LOGFONT& lf = provider->measured.back();
  EXPECT_EQ(lf.lfHeight, -400);  // ten times the pixel size: 0.01 mm units
  EXPECT_EQ(lf.lfWidth, 100);    // the natural average 200, halved
}

TEST_F(TextMetricsTest, UnmakeableFaceIsMeasuredInTheDefaultFace) {
  // Regression: such a run used to keep the widths of the font before it.
  CTextMetrics(&m_view, Latin(1000));
  // A LOGFONT face name has room for 31 characters and a terminator, so 40 characters cannot name
  // a font.
  std::string garbage(40, 'x');
  CTextMetrics odd(&m_view, Latin(200, garbage.c_str()));
  // The font of height 1000 was built first so that leftover widths would show: they would give
  // 500 here instead of 200 / 2 = 100.
  EXPECT_EQ(odd.CharWidth('a'), 100);
  CTextMetrics song(&m_view, Latin(200, "\xCB\xCE\xCC\xE5"));
  // The two misses are the heights 1000 and 200. The unusable name is replaced before the lookup,
  // so the real default face finds its entry already there, as does the empty name below.
  EXPECT_EQ(CTextMetrics::CacheMisses(), 2);  // both are the default face
  CTextMetrics(&m_view, Latin(200, ""));
  EXPECT_EQ(CTextMetrics::CacheMisses(), 2);
}

TEST_F(TextMetricsTest, LayoutIsTheSameOnEveryDeviceAndZoom) {
  CRecordingDC screen(96), printer(600, true);
  CTextMetrics onScreen(screen, Latin(425));
  // A copy is needed because the printer's metrics write to the same static table.
  const std::vector<int> screenWidths(CTextMetrics::GetWidthTable(), CTextMetrics::GetWidthTable() + 96);
  // Without the reset the second construction would find the screen's entry, and the comparison
  // would hold without the printer being measured.
  CTextMetrics::ResetCache();
  CTextMetrics onPaper(printer, Latin(425));
  const std::vector<int> paperWidths(CTextMetrics::GetWidthTable(), CTextMetrics::GetWidthTable() + 96);
  EXPECT_EQ(screenWidths, paperWidths);
  // The table starts at character 32. The width is half of 425, cut to 212.
  EXPECT_EQ(screenWidths['a' - 32], 212);
  EXPECT_EQ(onPaper.GetVertResolution(), 600);
}

TEST_F(TextMetricsTest, HugeFontsAreMeasuredToScale) {
  CTextMetrics metrics(&m_view, Latin(20000));
  EXPECT_EQ(metrics.CharWidth('a'), 10000);
  EXPECT_EQ(metrics.CharWidth('W'), 20000);
}

TEST_F(TextMetricsTest, DocumentAndDeviceConversions) {
  CRecordingDC dc(600);
  CTextMetrics metrics(dc, Latin());
  int a = 254, b = 127;
  // Both values are converted in place: 254 units are one inch, so 254 x 600 / 254 = 600 pixels.
  metrics.DocToDevice(a, b);
  EXPECT_EQ(a, 600);
  EXPECT_EQ(b, 300);
  metrics.DeviceToDoc(a, b);
  EXPECT_EQ(a, 254);
  EXPECT_EQ(b, 127);
}

TEST_F(TextMetricsTest, AdvancesAddUpToTheConvertedWidth) {
  const std::string latin = "WaW aWa Wa W  aa";
  const std::string chinese = Gb("中文的排版和测量");
  for (int zoom : {75, 100, 173}) {
    m_view.SetZoomState(0, zoom);
    for (int lineHeight : {370, 315, 1267}) {
      {
        CTextMetrics metrics(&m_view, Latin(lineHeight));
        std::vector<int> adv(latin.size());
        // GetAdvances takes the plain bytes, whereas TextWidth below needs the two-byte cell form
        // of the same text.
        metrics.GetAdvances(&m_view, latin, adv.data());
        const int width = metrics.TextWidth(Cells(latin));
        // The pixel advances must add up to the scaled total, or drawn text would drift from its
        // layout. At one pixel per unit, eight cells of 31.5 make 252; rounding each to 32 would
        // give 256.
        EXPECT_EQ(std::accumulate(adv.begin(), adv.end(), 0), m_view.ScaleToPixels(width))
            << "zoom " << zoom << " height " << lineHeight;
      }
      {
        CTextMetrics metrics(&m_view, Chinese(lineHeight));
        // One entry for each byte, two to a character. They start at 0, so the sum holds however a
        // character's advance is spread over its pair.
        std::vector<int> adv(chinese.size());
        metrics.GetAdvances(&m_view, chinese, adv.data());
        const int width = metrics.TextWidth(chinese);
        EXPECT_EQ(std::accumulate(adv.begin(), adv.end(), 0), m_view.ScaleToPixels(width))
            << "zoom " << zoom << " height " << lineHeight;
      }
    }
  }
}

}  // namespace

namespace {

// With the installed fonts: proportional widths, the same on every device.
TEST(TextMetricsInstalledFontsTest, LatinWidthsAreProportionalAndDeviceFree) {
  SetFontMetricsProvider(nullptr);
  // Entries measured with an earlier provider would otherwise be served for the installed fonts.
  CTextMetrics::ResetCache();
  CMeasureRun run;
  run.face = "Times New Roman";
  run.textClass = 1;
  run.lineHeight = 370;
  CRecordingDC screen(96), printer(600, true);
  CTextMetrics onScreen(screen, run);
  const int i = onScreen.CharWidth('i'), w = onScreen.CharWidth('W');
  // The bounds are loose because the exact widths depend on the installed font: at height 370, "i"
  // is over 0.5 mm wide and "W" at most 4 mm.
  EXPECT_GT(i, 50);
  EXPECT_LT(i, w);
  EXPECT_LE(w, 400);
  CTextMetrics::ResetCache();
  CTextMetrics onPaper(printer, run);
  EXPECT_EQ(onPaper.CharWidth('i'), i);
  EXPECT_EQ(onPaper.CharWidth('W'), w);
  // The cache outlives this test, so the widths of the installed fonts are cleared before other
  // tests in the same process measure.
  CTextMetrics::ResetCache();
}

}  // namespace
