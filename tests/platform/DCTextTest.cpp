// Text output, measuring and fonts of the device context.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/FontMetricsProvider.h"
#include "platform/ImageDC.h"
#include "tests/platform/DcTestUtil.h"
#include "tests/support/FixedFontMetricsProvider.h"

namespace {

const std::string kSong = "\xcb\xce\xcc\xe5";  // 宋体
const std::string kZhong = "\xd6\xd0";         // 中

LOGFONT Font(int height, const std::string& face, int escapement = 0) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfEscapement = lf.lfOrientation = escapement;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = face;
  return lf;
}

// Restores the real provider after each test that swaps it.
class FixedProviderTest : public testing::Test {
 protected:
  void SetUp() override {
    CFixedFontMetricsProvider::Setup s;
    s.perMille['i'] = 250;
    auto p = std::make_unique<CFixedFontMetricsProvider>(s);
    m_provider = p.get();
    SetFontMetricsProvider(std::move(p));
  }
  void TearDown() override { SetFontMetricsProvider(nullptr); }
  CFixedFontMetricsProvider* m_provider = nullptr;
};

struct Ink {
  int n = 0;
  double cx = 0, cy = 0;
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
Ink InkOf(const CImageDC& dc, int x1 = 0, int x2 = -1) {
  Ink k;
  if (x2 < 0) x2 = dc.Width();
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = x1; x < x2; ++x) {
      COLORREF c = dc.GetPixel(x, y);
      if (GetRValue(c) > 128) continue;
      ++k.n;
      k.cx += x;
      k.cy += y;
      k.minX = std::min(k.minX, x); k.maxX = std::max(k.maxX, x);
      k.minY = std::min(k.minY, y); k.maxY = std::max(k.maxY, y);
    }
  if (k.n) { k.cx /= k.n; k.cy /= k.n; }
  return k;
}

TEST_F(FixedProviderTest, ExtentsAndMetricsAreTheProvidersNumbers) {
  CImageDC dc(10, 10);
  dc.SelectObject(CFont(Font(-20, kSong)));
  EXPECT_EQ(dc.GetTextExtent("AB" + kZhong), CSize(10 + 10 + 20, 20));
  EXPECT_EQ(dc.GetTextExtent("ii"), CSize(10, 20));
  dc.SetTextCharacterExtra(2);
  EXPECT_EQ(dc.GetTextExtent("AB" + kZhong).cx, 46);  // one extra per character, not per byte
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAscent, 16);
  EXPECT_EQ(tm.tmDescent, 4);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  int w[3];
  ASSERT_TRUE(dc.GetCharWidth('h', 'j', w));
  EXPECT_EQ(w[0], 10);
  EXPECT_EQ(w[1], 5);
  EXPECT_EQ(w[2], 10);
  // Measuring again does no font work.
  int calls = m_provider->Calls();
  for (int i = 0; i < 100; ++i) dc.GetTextExtent("AB" + kZhong);
  EXPECT_EQ(m_provider->Calls(), calls);
}

TEST_F(FixedProviderTest, PerByteAdvancesPlaceEachCharacter) {
  // Three characters, the double-byte one advancing by the sum of its two
  // entries; each must draw inside its own cell.
  CImageDC dc(140, 40);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectObject(CFont(Font(-24, kSong)));
  const std::string text = "I" + kZhong + "I";
  const int dx[] = {40, 30, 10, 40};
  ASSERT_TRUE(dc.ExtTextOut(10, 5, 0, nullptr, text, dx));
  Ink first = InkOf(dc, 0, 50), second = InkOf(dc, 50, 90), third = InkOf(dc, 90, 140);
  EXPECT_GT(first.n, 0);
  EXPECT_GT(second.n, 0);
  EXPECT_GT(third.n, 0);
  EXPECT_GE(first.minX, 10);
  EXPECT_GE(second.minX, 50);
  EXPECT_LT(second.maxX, 50 + 26);
  EXPECT_GE(third.minX, 90);
  // TA_TOP: the glyphs hang below the reference point (the drawn face may
  // reach a pixel or two above the fixed provider's ascent).
  EXPECT_GE(std::min({first.minY, second.minY, third.minY}), 5 - 2);
  EXPECT_LT(std::min({first.minY, second.minY, third.minY}), 5 + 8);
}

TEST_F(FixedProviderTest, ClippedAndOpaqueOutput) {
  CImageDC dc(100, 40);
  dc.SelectObject(CFont(Font(-24, kSong)));
  dc.SetBkColor(kRed);
  dc.SetBkMode(TRANSPARENT);
  CRect rc(0, 0, 30, 40);
  dc.ExtTextOut(2, 5, ETO_CLIPPED | ETO_OPAQUE, &rc, "WWWWWW");
  EXPECT_EQ(dc.GetPixel(29, 39), kRed);  // the opaque rectangle
  EXPECT_EQ(dc.GetPixel(30, 39), kWhite);
  EXPECT_EQ(InkOf(dc, 30, 100).n, 0);  // nothing beyond the clip rectangle
  EXPECT_GT(InkOf(dc, 0, 30).n, 0);
  // An opaque background mode fills the text cell.
  CImageDC o(100, 40);
  o.SelectObject(CFont(Font(-20, kSong)));
  o.SetBkColor(kRed);
  o.TextOut(10, 10, "ab");
  EXPECT_EQ(o.GetPixel(10, 10), kRed);
  EXPECT_EQ(o.GetPixel(29, 29), kRed);
  EXPECT_EQ(o.GetPixel(30, 10), kWhite);
  EXPECT_EQ(o.GetPixel(10, 30), kWhite);
}

TEST_F(FixedProviderTest, ClipRegionLimitsText) {
  CImageDC dc(100, 40);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectObject(CFont(Font(-24, kSong)));
  CRgn left = CRgn::FromRect(CRect(0, 0, 40, 40));
  dc.SelectClipRgn(&left);
  dc.TextOut(2, 5, kZhong + kZhong + kZhong + kZhong);
  EXPECT_GT(InkOf(dc, 0, 40).n, 0);
  EXPECT_EQ(InkOf(dc, 40, 100).n, 0);
}

TEST_F(FixedProviderTest, TextInAPathGivesGlyphOutlines) {
  CImageDC dc(100, 40);
  dc.SelectObject(CFont(Font(-24, "Arial")));
  dc.BeginPath();
  dc.TextOut(5, 5, "O");
  dc.EndPath();
  std::vector<CPoint> pts;
  std::vector<BYTE> types;
  int n = dc.GetPath(&pts, &types);
  ASSERT_GT(n, 4);
  EXPECT_EQ(types[0], PT_MOVETO);
  int closed = 0, moves = 0;
  for (BYTE t : types) {
    closed += (t & PT_CLOSEFIGURE) != 0;
    moves += (t & ~PT_CLOSEFIGURE) == PT_MOVETO;
  }
  EXPECT_EQ(moves, 2);  // the outer and the inner contour of "O"
  EXPECT_EQ(closed, 2);
  CRect box(1000, 1000, -1000, -1000);
  for (const CPoint& p : pts) {
    box.left = std::min(box.left, p.x); box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y); box.bottom = std::max(box.bottom, p.y);
  }
  EXPECT_GE(box.left, 5);
  EXPECT_LT(box.right, 5 + 24);
  EXPECT_GE(box.top, 5);
  EXPECT_LT(box.bottom, 5 + 24);
  EXPECT_EQ(InkOf(dc).n, 0);  // nothing drawn while the path was open
  dc.SelectObject(CBrush(kBlack));
  dc.FillPath();
  EXPECT_GT(InkOf(dc).n, 20);
}

TEST_F(FixedProviderTest, EscapementTurnsTheTextAboutItsOrigin) {
  const std::string text = "HHHH";
  auto draw = [&](int escapement) {
    auto dc = std::make_unique<CImageDC>(300, 300);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(CFont(Font(-30, "Arial", escapement)));
    dc->TextOut(100, 200, text);
    return dc;
  };
  Ink flat = InkOf(*draw(0));
  Ink turned = InkOf(*draw(450));
  ASSERT_GT(flat.n, 0);
  ASSERT_GT(turned.n, 0);
  // Turn the flat centroid by 45 degrees counter-clockwise about (100, 200).
  double a = M_PI / 4, dx = flat.cx - 100, dy = flat.cy - 200;
  double ex = 100 + dx * std::cos(a) + dy * std::sin(a);
  double ey = 200 - dx * std::sin(a) + dy * std::cos(a);
  EXPECT_NEAR(turned.cx, ex, 2.0);
  EXPECT_NEAR(turned.cy, ey, 2.0);
  // It rises to the right: the ink's far end is above and right of the origin.
  EXPECT_LT(turned.minY, 200 - 35);
  EXPECT_GT(turned.maxX, 100 + 50);
  EXPECT_GE(turned.minX, 100 - 2);
  EXPECT_NEAR(turned.n, flat.n, flat.n * 0.15);
}

TEST(QtFontProvider, WidthsAreStableAtTwoResolutions) {
  SetFontMetricsProvider(nullptr);
  CFontMetricsProvider& p = GetFontMetricsProvider();
  for (const std::string& face : {kSong, std::string("Times New Roman")}) {
    std::array<int, 256> w96, w192, again;
    // 10.5 points at 96 and at 192 dots per inch.
    LOGFONT a = Font(-14, face), b = Font(-28, face);
    p.GetCharWidths(a, 96, w96);
    p.GetCharWidths(b, 192, w192);
    p.GetCharWidths(a, 96, again);
    EXPECT_EQ(w96, again) << face;
    for (int c = 33; c < 127; ++c) {
      EXPECT_GT(w96[c], 0) << face << " " << char(c);
      EXPECT_NEAR(w192[c], 2 * w96[c], 2) << face << " " << char(c);
    }
    TEXTMETRIC tm = p.GetTextMetrics(a, 96);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 14);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 14);
  }
  // Double-byte characters of the Song face are one em wide; its average
  // width is half the em, as for the Song face where documents were made.
  EXPECT_EQ(p.GetDoubleByteWidth(Font(-16, kSong), 96), 16);
  EXPECT_EQ(p.GetTextMetrics(Font(-16, kSong), 96).tmAveCharWidth, 8);
  // The Latin faces keep their proportions; Courier New is fixed pitch.
  std::array<int, 256> t, c;
  p.GetCharWidths(Font(-32, "Times New Roman"), 96, t);
  p.GetCharWidths(Font(-32, "Courier New"), 96, c);
  EXPECT_GT(t['M'], t['i']);
  EXPECT_EQ(c['M'], c['i']);
  // A width stretches the font.
  LOGFONT wide = Font(-32, "Courier New");
  wide.lfWidth = 2 * p.GetTextMetrics(Font(-32, "Courier New"), 96).tmAveCharWidth;
  std::array<int, 256> cw;
  p.GetCharWidths(wide, 96, cw);
  EXPECT_NEAR(cw['M'], 2 * c['M'], 1);
  // A positive height is the cell height.
  TEXTMETRIC cell = p.GetTextMetrics(Font(30, kSong), 96);
  EXPECT_NEAR(cell.tmHeight, 30, 1);
  EXPECT_GT(cell.tmInternalLeading, 0);
  // Unknown faces fall back and still measure.
  std::array<int, 256> u;
  p.GetCharWidths(Font(-16, "No Such Face 123"), 96, u);
  EXPECT_GT(u['A'], 0);
  auto faces = p.EnumScalableFaces();
  EXPECT_NE(std::find(faces.begin(), faces.end(), kSong), faces.end());
}

TEST(QtFontProvider, DrawnTextKeepsToItsMeasuredExtent) {
  SetFontMetricsProvider(nullptr);
  for (BYTE quality : {DEFAULT_QUALITY, ANTIALIASED_QUALITY}) {
    for (const std::string& face : {kSong, std::string("Times New Roman")}) {
      CImageDC dc(300, 60);
      LOGFONT lf = Font(-20, face);
      lf.lfQuality = quality;
      lf.lfItalic = 1;
      lf.lfWeight = FW_BOLD;
      dc.SelectObject(CFont(lf));
      dc.SetBkMode(TRANSPARENT);
      const std::string text = "Hello " + kZhong + "W";
      dc.TextOut(10, 10, text);
      CSize ext = dc.GetTextExtent(text);
      Ink ink = InkOf(dc);
      ASSERT_GT(ink.n, 0) << face;
      EXPECT_GE(ink.minX, 10 - 2) << face;
      EXPECT_LE(ink.maxX, 10 + ext.cx + 3) << face;
      EXPECT_GE(ink.maxX, 10 + ext.cx - 8) << face;
      EXPECT_GE(ink.minY, 10 - 1) << face;
      EXPECT_LE(ink.maxY, 10 + ext.cy + 1) << face;
    }
  }
}

TEST(QtFontProvider, DrawsSymbolChecks) {
  SetFontMetricsProvider(nullptr);
  CImageDC dc(60, 40);
  LOGFONT lf = Font(-30, "Wingdings 2");
  lf.lfCharSet = SYMBOL_CHARSET;
  dc.SelectObject(CFont(lf));
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(5, 2, "R");  // a checked box
  EXPECT_GT(InkOf(dc).n, 30);
}

}  // namespace

namespace {

// A face without Chinese characters has them from the Song face's stand-in,
// drawn and measured alike, where they once came out as boxes: documents
// written elsewhere often keep Chinese text in a Latin face.
TEST(QtFontProvider, ACharacterTheFaceLacksComesFromTheSongFace) {
  SetFontMetricsProvider(nullptr);
  struct SShown {
    Ink ink;
    int width;
  };
  auto shown = [](const std::string& face) {
    CImageDC dc(80, 50);
    dc.SelectObject(CFont(Font(-24, face)));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(5, 5, kZhong);
    return SShown{InkOf(dc), dc.GetTextExtent(kZhong).cx};
  };
  const SShown song = shown(kSong);
  ASSERT_GT(song.ink.n, 0);
  for (const char* face : {"Times New Roman", "Arial"}) {
    const SShown latin = shown(face);
    EXPECT_EQ(latin.width, song.width) << face;
    EXPECT_EQ(latin.ink.n, song.ink.n) << face;
    EXPECT_EQ(latin.ink.maxX - latin.ink.minX, song.ink.maxX - song.ink.minX) << face;
    EXPECT_EQ(latin.ink.maxY - latin.ink.minY, song.ink.maxY - song.ink.minY) << face;
  }
}

}  // namespace

namespace {

// A semi-bold request on a face that has no bold draws emboldened, as the
// heavier weights do, and measures as it draws; a medium one stays regular.
TEST(QtFontProvider, SemiBoldOnAFaceWithoutBoldDrawsEmboldened) {
  SetFontMetricsProvider(nullptr);
  struct SShown {
    int ink;
    int width;
  };
  auto shown = [](const std::string& face, int weight) {
    CImageDC dc(200, 40);
    LOGFONT lf = Font(-16, face);
    lf.lfWeight = weight;
    dc.SelectObject(CFont(lf));
    dc.SetBkMode(TRANSPARENT);
    const std::string text = "Name " + kZhong;
    dc.TextOut(5, 5, text);
    return SShown{InkOf(dc).n, dc.GetTextExtent(text).cx};
  };
  const std::string kHei = "\xba\xda\xcc\xe5";  // 黑体
  for (const std::string& face : {kSong, kHei, std::string("Arial")}) {
    const SShown regular = shown(face, FW_NORMAL), medium = shown(face, 500);
    const SShown semiBold = shown(face, FW_SEMIBOLD), bold = shown(face, FW_BOLD);
    EXPECT_GT(semiBold.ink, regular.ink + regular.ink / 5) << face;
    EXPECT_EQ(semiBold.ink, bold.ink) << face;
    EXPECT_EQ(semiBold.width, bold.width) << face;
    EXPECT_EQ(medium.ink, regular.ink) << face;
  }
}

}  // namespace
