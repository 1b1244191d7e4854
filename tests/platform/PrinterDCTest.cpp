// The printer target writes a PDF page with the device's resolution.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/PrinterDC.h"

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
  size_t pages = 0;
  for (size_t pos = 0; (pos = data.find("/Type /Page\n", pos)) != std::string::npos; ++pos) ++pages;
  for (size_t pos = 0; (pos = data.find("/Type /Page ", pos)) != std::string::npos; ++pos) ++pages;
  for (size_t pos = 0; (pos = data.find("/Type /Page\r", pos)) != std::string::npos; ++pos) ++pages;
  EXPECT_EQ(pages, 2u);
}

}  // namespace
