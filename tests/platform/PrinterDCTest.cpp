// The printer target writes a PDF page with the device's resolution.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/Dib.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "platform/PrinterDC.h"
#include "tests/view/PrintOutput.h"

namespace {

// A folder of the test's own, so that parallel runs never share a file; it is
// removed with everything in it.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexel_printer_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

TEST(PrinterDC, WritesAPdfPage) {
  PrivateFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = (folder.Path() / "report.pdf").string();
  {
    auto dc = CPrinterDC::CreatePdf(path, 2100, 2970, 600);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(dc->IsPrinting());
    EXPECT_EQ(dc->GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 4961);  // 210 mm at 600 dpi
    EXPECT_EQ(dc->GetDeviceCaps(VERTRES), 7016);
    EXPECT_GT(dc->StartDoc("report"), 0);
    EXPECT_GT(dc->StartPage(), 0);
    dc->SelectObject(CBrush(HS_CROSS, RGB(0, 0, 255)));
    dc->SelectObject(CPen(PS_DASH, 1, RGB(255, 0, 0)));
    dc->Rectangle(100, 100, 2000, 1000);
    dc->Ellipse(200, 1200, 1800, 2000);
    LOGFONT lf;
    lf.lfHeight = -100;
    lf.lfFaceName = "\xcb\xce\xcc\xe5";
    lf.lfCharSet = GB2312_CHARSET;
    dc->SelectObject(CFont(lf));
    dc->TextOut(300, 2200, "Report \xd6\xd0\xce\xc4");
    dc->SetROP2(R2_XORPEN);  // no pixels to combine with: drawn as the pen
    dc->InvertRect(CRect(0, 0, 100, 100));
    EXPECT_GT(dc->EndPage(), 0);
    EXPECT_GT(dc->StartPage(), 0);
    dc->FillSolidRect(CRect(0, 0, 500, 500), RGB(0, 128, 0));
    EXPECT_GT(dc->EndPage(), 0);
    EXPECT_GT(dc->EndDoc(), 0);
  }
  std::ifstream f(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(data.substr(0, 4), "%PDF");
  EXPECT_GT(data.size(), 1000u);
  EXPECT_EQ(ReadPdfInfo(path).pages, 2);
}

// The readers' view of a PDF file: every page, its paper and title, its fonts
// inside the file and its text as characters.
TEST(PrinterDC, PdfKeepsItsPagesFontsAndText) {
  PrivateFolder folder;
  const std::string path = (folder.Path() / "text.pdf").string();
  {
    auto dc = CPrinterDC::CreatePdf(path, 2100, 2970, 600);
    ASSERT_GT(dc->StartDoc("\xb1\xa8\xb8\xe6"), 0);  // 报告
    for (const char* text : {"Report \xd6\xd0\xce\xc4", "\xb5\xda\xb6\xfe Times", ""}) {
      ASSERT_GT(dc->StartPage(), 0);
      for (const char* face : {"\xcb\xce\xcc\xe5", "Times New Roman"}) {  // 宋体: a Latin face falls back for hanzi
        LOGFONT lf;
        lf.lfHeight = -100;
        lf.lfFaceName = face;
        lf.lfCharSet = GB2312_CHARSET;
        dc->SelectObject(CFont(lf));
        dc->TextOut(300, face[0] == 'T' ? 600 : 300, text);
      }
      EXPECT_GT(dc->EndPage(), 0);
    }
    EXPECT_GT(dc->EndDoc(), 0);
  }
  const SPdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 3) << "a blank last page is a page too";
  EXPECT_NEAR(info.WidthMm(), 210, 0.5);
  EXPECT_NEAR(info.HeightMm(), 297, 0.5);
  EXPECT_NE(CommandOutput("pdfinfo '" + path + "'").find("\xe6\x8a\xa5\xe5\x91\x8a"), std::string::npos);  // title
  const std::string fonts = CommandOutput("pdffonts '" + path + "'");
  ASSERT_NE(fonts.find("UMing"), std::string::npos) << fonts;
  ASSERT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
  std::istringstream lines(fonts);
  std::string line;
  int listed = 0;
  while (std::getline(lines, line)) {
    if (line.find("UMing") == std::string::npos && line.find("Liberation") == std::string::npos) continue;
    ++listed;
    // name, type words, encoding, then emb sub uni
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    ASSERT_GE(w.size(), 7u) << line;
    EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << line;
  }
  EXPECT_GE(listed, 2);
  const std::string text = CommandOutput("pdftotext '" + path + "' -");
  for (const char* expected : {"Report \xe4\xb8\xad\xe6\x96\x87", "\xe7\xac\xac\xe4\xba\x8c Times"})
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// What the figures and pictures put on the page, seen at the PDF's own
// resolution, so that a device pixel is a raster pixel.
TEST(PrinterDC, PdfPixelsAreTheFiguresAndPictures) {
  PrivateFolder folder;
  const std::string path = (folder.Path() / "pixels.pdf").string();
  constexpr int kDpi = 72;
  {
    auto dc = CPrinterDC::CreatePdf(path, 1270, 1270, kDpi);  // 360 x 360 pixels
    ASSERT_GT(dc->StartDoc("pixels"), 0);
    ASSERT_GT(dc->StartPage(), 0);
    // Left red, right blue, drawn mirrored.
    CDib pair(2, 1);
    pair.SetPixel(0, 0, RGB(255, 0, 0));
    pair.SetPixel(1, 0, RGB(0, 0, 255));
    dc->StretchDIBits(20 + 80, 20, -80, 40, 0, 0, 2, 1, pair, SRCCOPY);
    // Magenta is the transparent key over green.
    dc->FillSolidRect(CRect(120, 20, 200, 60), RGB(0, 160, 0));
    CImageDC keyed(2, 1, RGB(255, 0, 255));
    keyed.SetPixel(1, 0, RGB(0, 0, 0));
    dc->TransparentBlt(120, 20, 80, 40, &keyed, 0, 0, 2, 1, RGB(255, 0, 255));
    // Half of black over white.
    CImageDC black(4, 4, RGB(0, 0, 0));
    BLENDFUNCTION half;
    half.SourceConstantAlpha = 128;
    dc->AlphaBlend(220, 20, 80, 40, &black, 0, 0, 4, 4, half);
    // A hatched rectangle, and a fill cut by the clip.
    dc->SelectObject(CBrush(HS_CROSS, RGB(0, 0, 255)));
    dc->SelectObject(CPen(PS_SOLID, 1, RGB(255, 0, 0)));
    dc->Rectangle(20, 100, 200, 200);
    dc->IntersectClipRect(250, 100, 300, 150);
    dc->FillSolidRect(CRect(220, 100, 340, 200), RGB(255, 200, 0));
    EXPECT_GT(dc->EndPage(), 0);
    EXPECT_GT(dc->EndDoc(), 0);
  }
  const CDib page = RasterisePdfPage(path, 1, kDpi);
  ASSERT_EQ(page.Width(), 360);
  ASSERT_EQ(page.Height(), 360);
  auto near = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
  };
  struct Probe {
    int x, y;
    COLORREF expected;
    const char* what;
  };
  const Probe probes[] = {
      {40, 40, RGB(0, 0, 255), "mirrored: the right pixel comes first"},
      {80, 40, RGB(255, 0, 0), "mirrored: the left pixel comes last"},
      {140, 40, RGB(0, 160, 0), "the key lets what is beneath show"},
      {180, 40, RGB(0, 0, 0), "the rest of the picture covers it"},
      {260, 40, RGB(127, 127, 127), "half of black over white"},
      {20, 150, RGB(255, 0, 0), "the outline"},
      {275, 125, RGB(255, 200, 0), "inside the clip"},
      {230, 125, RGB(255, 255, 255), "left of the clip"},
      {320, 175, RGB(255, 255, 255), "below and right of the clip"},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(near(page.GetPixel(p.x, p.y), p.expected))
        << p.what << ": " << std::hex << page.GetPixel(p.x, p.y) << " at " << std::dec << p.x << "," << p.y;
  int hatch = 0, paper = 0;
  for (int y = 110; y < 190; ++y)
    for (int x = 30; x < 190; ++x) {
      hatch += near(page.GetPixel(x, y), RGB(0, 0, 255));
      paper += near(page.GetPixel(x, y), RGB(255, 255, 255));
    }
  EXPECT_GT(hatch, 1000) << "the hatch's lines";
  EXPECT_GT(paper, 4000) << "the hatch's gaps";
}

// Text in the file as the same text drawn into a bitmap: in its place, as
// wide, and about as dark, also where the face makes up a bold the font file
// lacks, a letter is built of others (é) or the line is turned.
TEST(PrinterDC, PdfTextInksAsTheBitmapsText) {
  PrivateFolder folder;
  const std::string path = (folder.Path() / "ink.pdf").string();
  constexpr int kDpi = 72, kBand = 60;
  struct Line {
    const char* face;
    int weight;
    int escapement;
    const char* text;
  };
  const Line lines[] = {
      {"\xcb\xce\xcc\xe5", FW_NORMAL, 0, "\xb1\xa8\xb8\xe6\xd6\xd0\xce\xc4"},  // 宋体: 报告中文
      {"\xcb\xce\xcc\xe5", FW_BOLD, 0, "\xb1\xa8\xb8\xe6\xd6\xd0\xce\xc4"},
      {"Times New Roman", FW_NORMAL, 0, "\xa8\xa6\xa8\xa2\xa8\xa4 caf\xa8\xa6"},  // éáà café
      {"Times New Roman", FW_BOLD, 0, "\xa8\xa6\xa8\xa2\xa8\xa4 caf\xa8\xa6"},
      {"Arial", FW_NORMAL, 1800, "Report"},  // upside down about its reference point
  };
  const int height = kBand * int(std::size(lines));
  CImageDC bitmap(400, height);
  {
    auto pdf = CPrinterDC::CreatePdf(path, 400 * 254 / kDpi, height * 254 / kDpi, kDpi);
    ASSERT_GT(pdf->StartDoc("ink"), 0);
    ASSERT_GT(pdf->StartPage(), 0);
    for (CDC* dc : {static_cast<CDC*>(pdf.get()), static_cast<CDC*>(&bitmap)})
      for (size_t i = 0; i < std::size(lines); ++i) {
        LOGFONT lf;
        lf.lfHeight = -40;
        lf.lfWeight = lines[i].weight;
        lf.lfEscapement = lines[i].escapement;
        lf.lfFaceName = lines[i].face;
        lf.lfCharSet = GB2312_CHARSET;
        dc->SelectObject(CFont(lf));
        dc->SetBkMode(TRANSPARENT);
        const int y = kBand * int(i) + 8;
        dc->TextOut(lines[i].escapement == 0 ? 20 : 380, lines[i].escapement == 0 ? y : y + 44, lines[i].text);
      }
    EXPECT_GT(pdf->EndDoc(), 0);
  }
  const CDib printed = RasterisePdfPage(path, 1, kDpi);
  const CDib drawn = bitmap.ToDib();
  ASSERT_EQ(printed.Width(), drawn.Width());
  ASSERT_EQ(printed.Height(), drawn.Height());
  struct Ink {
    double amount = 0;
    int left = 1 << 20, right = -1;
  };
  auto inkOf = [](const CDib& dib, int band) {
    Ink ink;
    for (int y = band * kBand; y < (band + 1) * kBand; ++y)
      for (int x = 0; x < dib.Width(); ++x) {
        const COLORREF c = dib.GetPixel(x, y);
        const int dark = 255 - std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        ink.amount += dark / 255.0;
        if (dark < 128) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    return ink;
  };
  std::vector<double> printedInk;
  for (int band = 0; band < int(std::size(lines)); ++band) {
    const Ink p = inkOf(printed, band), d = inkOf(drawn, band);
    printedInk.push_back(p.amount);
    ASSERT_GT(d.amount, 100) << "line " << band;
    EXPECT_NEAR(p.amount / d.amount, 1.0, 0.25) << "line " << band;
    EXPECT_NEAR(p.left, d.left, 3) << "line " << band;
    EXPECT_NEAR(p.right, d.right, 3) << "line " << band;
  }
  EXPECT_GT(printedInk[1], printedInk[0] * 1.15) << "the Song face's made-up bold";
  EXPECT_GT(printedInk[3], printedInk[2] * 1.15) << "the bold font file";
}

// Thousands of glyphs of one font file, as a long report uses them: every
// one comes back as its character, whatever bytes its glyph number holds.
TEST(PrinterDC, EveryCommonHanziReadsBackFromThePdf) {
  PrivateFolder folder;
  const std::string path = (folder.Path() / "hanzi.pdf").string();
  std::string all;
  for (int lead = 0xB0; lead <= 0xD7; ++lead)
    for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail) {
      all += char(lead);
      all += char(trail);
    }
  ASSERT_EQ(all.size(), 3755u * 2);
  {
    auto dc = CPrinterDC::CreatePdf(path, 2100, 2970, 144);
    ASSERT_GT(dc->StartDoc("hanzi"), 0);
    ASSERT_GT(dc->StartPage(), 0);
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfFaceName = "\xcb\xce\xcc\xe5";  // 宋体
    lf.lfCharSet = GB2312_CHARSET;
    dc->SelectObject(CFont(lf));
    constexpr size_t kLine = 70 * 2;
    for (size_t at = 0; at < all.size(); at += kLine)
      dc->TextOut(20, 20 + int(at / kLine) * 20, all.substr(at, kLine).c_str());
    EXPECT_GT(dc->EndDoc(), 0);
  }
  std::string text = CommandOutput("pdftotext '" + path + "' -");
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
             text.end());
  EXPECT_EQ(text, Gb2312ToUtf8(all));
}

// The file cannot be made: the job does not start, and nothing is left.
TEST(PrinterDC, PdfInAMissingFolderDoesNotStart) {
  PrivateFolder folder;
  const std::string path = (folder.Path() / "missing" / "x.pdf").string();
  auto dc = CPrinterDC::CreatePdf(path, 2100, 2970, 600);
  EXPECT_LE(dc->StartDoc("x"), 0);
  EXPECT_LE(dc->StartPage(), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
