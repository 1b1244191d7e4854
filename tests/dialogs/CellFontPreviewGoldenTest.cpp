// The font page's preview as it is drawn: reviewed screenshots of two
// looks, where the script puts the sample, and which sample it shows.

#include <gtest/gtest.h>

#include <vector>

#include "base/FontPreviewText.h"
#include "dialogs/CellFontPage.h"
#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "tests/support/GoldenImage.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 40;
constexpr COLORREF kRed = RGB(255, 0, 0);

// The page is drawn straight from its public fields, with no dialog open. The canvas starts black,
// so a golden image also shows any area the page leaves unpainted.
CDib Preview(const CCellFontPage& page) {
  CImageDC dc(kWidth, kHeight, RGB(0, 0, 0));
  page.DrawItem(CCellFontPage::kPreviewGroup, dc, CRect(0, 0, kWidth, kHeight));
  return dc.ToDib();
}

TEST(CellFontPreviewGolden, TheCellsDefaultFont) {
  CCellFontPage page;
  EXPECT_TRUE(MatchesGolden(Preview(page), "cell-font-preview"));
}

TEST(CellFontPreviewGolden, BoldItalicUnderlinedWideSuperscriptInColour) {
  CCellFontPage page;
  page.m_bBold = 1;
  page.m_bItalic = 1;
  page.m_bUnderline = 1;
  page.m_nScript = CCellFontPage::kSuperscript;
  page.m_nScale = CCellFontPage::kWideScale;
  page.m_nSize = -4;  // 二号
  page.m_nColor = int(kRed);
  page.m_crBackground = RGB(255, 255, 200);
  EXPECT_TRUE(MatchesGolden(Preview(page), "cell-font-preview-superscript"));
}

// Rows with a pixel of the colour, above and below the middle line.
void InkAboveAndBelow(const CDib& image, COLORREF color, bool& above, bool& below) {
  // The mask drops the top byte, so just the 24 colour bits are compared. The match is exact, so a
  // pixel blended at a glyph's rim does not count. With kHeight 40, rows 0 to 19 are above and 21
  // to 39 below; row 20 counts for neither.
  above = below = false;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      if ((image.GetPixel(x, y) & 0xFFFFFF) != color) continue;
      if (y < kHeight / 2) above = true;
      if (y > kHeight / 2) below = true;
    }
}

TEST(CellFontPreview, TheScriptPlacesTheSampleAtTheMiddleLine) {
  struct SCase {
    int script;
    bool above;
    bool below;
  } cases[] = {{CCellFontPage::kNoScript, true, true},
               {CCellFontPage::kSuperscript, true, false},
               {CCellFontPage::kSubscript, false, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.script);
    CCellFontPage page;
    page.m_nColor = int(kRed);
    page.m_nScript = c.script;
    bool above = false;
    bool below = false;
    InkAboveAndBelow(Preview(page), kRed, above, below);
    EXPECT_EQ(above, c.above);
    EXPECT_EQ(below, c.below);
  }
}

TEST(CellFontPreview, TheHostsSampleTextElseTheLibrarys) {
  // Returns the text of the first recorded TextOut or ExtTextOut, or an empty string if the page
  // draws no text. The recorder is taken off before `calls` goes out of scope, so the context
  // never holds a dangling pointer.
  const auto drawnText = [] {
    CCellFontPage page;
    CImageDC dc(kWidth, kHeight);
    std::vector<CDCCall> calls;
    dc.SetRecorder(&calls);
    page.DrawItem(CCellFontPage::kPreviewGroup, dc, CRect(0, 0, kWidth, kHeight));
    dc.SetRecorder(nullptr);
    for (const CDCCall& call : calls)
      if (call.name == "TextOut" || call.name == "ExtTextOut") return call.text;
    return std::string();
  };
  EXPECT_EQ(drawnText(), "zozi Kdc");
  // The text is set outside any page, and drawnText builds a new page per call, so the setting
  // outlives pages. The test ends on the library's sample so that later tests in the process do
  // not see this one.
  SetFontPreviewText(Utf8ToGb2312("报告样张"));
  EXPECT_EQ(drawnText(), Utf8ToGb2312("报告样张"));
  SetFontPreviewText("");
  EXPECT_EQ(drawnText(), "zozi Kdc");
}

}  // namespace
