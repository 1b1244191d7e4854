// The object layer of PDF files, byte for byte: readers repair a broken
// cross-reference table without a word, so only the bytes show it.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/qt/PdfFile_p.h"

namespace {

// Binary mode keeps every byte as stored, which the offsets below depend on. A file that cannot be
// opened gives an empty string.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PdfFileTest : public ::testing::Test {
 protected:
  // The error_code overload does not throw, so a test that left no file behind still ends
  // normally.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  // The process id and the test's name keep parallel runs and neighbouring tests off each other's
  // file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vexel_pdffile_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
};

TEST_F(PdfFileTest, ObjectsAndTheirCrossReferencesByteForByte) {
  CPdfFile file;
  ASSERT_TRUE(file.Open(path.string()));
  // Numbers are handed out from 1, so stream is object 1 and catalog object 2.
  const int stream = file.Reserve(), catalog = file.Reserve();
  file.Dictionary(catalog, "/A 1");  // written before the one reserved first
  // The last argument, false, stores the data as it is: xyz appears literally and the dictionary
  // gets no Filter entry.
  file.Stream(stream, "/B 2", "xyz", false);
  ASSERT_TRUE(file.Close(catalog, catalog));
  // Cross-reference entries follow object numbers, not the order of writing: object 1 is listed
  // first with offset 39, object 2 second with 15. Each entry is exactly 20 bytes, with the space
  // before the line end.
  const std::string expected =
      "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"                                     // 0
      "2 0 obj\n<</A 1>>\nendobj\n"                                       // 15
      "1 0 obj\n<</B 2/Length 3>>\nstream\nxyz\nendstream\nendobj\n"  // 39
      "xref\n0 3\n"                                                       // 93
      "0000000000 65535 f \n"
      "0000000039 00000 n \n"
      "0000000015 00000 n \n"
      "trailer\n<</Size 3/Root 2 0 R/Info 2 0 R>>\nstartxref\n93\n%%EOF\n";
  EXPECT_EQ(Contents(path), expected);
}

TEST_F(PdfFileTest, StreamsAreDeflatedWhole) {
  std::string data;
  // Each line is 20 bytes, so the data is 100000 bytes and must deflate to under 10000.
  for (int i = 0; i < 5000; ++i) data += "[<0102>-12<0304>]TJ\n";
  CPdfFile file;
  ASSERT_TRUE(file.Open(path.string()));
  const int id = file.Reserve();
  file.Stream(id, "", data);
  ASSERT_TRUE(file.Close(id, id));
  const std::string bytes = Contents(path);
  const std::string head = "<</Filter/FlateDecode/Length ";
  const size_t at = bytes.find(head);
  ASSERT_NE(at, std::string::npos);
  // stoul stops at the first character that is not a digit, here the closing brackets of the
  // dictionary.
  const size_t length = std::stoul(bytes.substr(at + head.size()));
  // The 10 skips the searched text itself, so from is the first deflated byte; endstream must then
  // follow exactly length bytes later.
  const size_t from = bytes.find(">>\nstream\n", at) + 10;
  ASSERT_EQ(bytes.compare(from + length, 11, "\nendstream\n"), 0);
  // The 16 spare bytes let a stream that inflates to slightly too much show up as a difference in
  // the comparison.
  std::string inflated(data.size() + 16, '\0');
  uLongf size = uLongf(inflated.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                       reinterpret_cast<const Bytef*>(bytes.data() + from), uLong(length)),
            Z_OK);
  inflated.resize(size);
  EXPECT_EQ(inflated, data);
  EXPECT_LT(length, data.size() / 10);
}

TEST_F(PdfFileTest, AFileWithAnObjectNeverWrittenOrNoFolderFails) {
  CPdfFile file;
  ASSERT_TRUE(file.Open(path.string()));
  const int written = file.Reserve();
  // This number is reserved but its object never written, so the table would have no offset for it
  // and Close must fail.
  file.Reserve();
  file.Dictionary(written, "");
  EXPECT_FALSE(file.Close(written, written));
  CPdfFile nowhere;
  EXPECT_FALSE(nowhere.Open((path / "missing" / "x.pdf").string()));
  EXPECT_FALSE(nowhere.Close(1, 1));
}

TEST(PdfNumbers, ShortestTextAtTheirPrecision) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Trailing zeros and a bare minus sign are dropped, so -0.004 at two decimals is 0. NaN and
  // 1e300 also become 0, and small values never take an exponent.
  const Case cases[] = {
      {0, 2, "0"},           {1.5, 2, "1.5"},         {-2.345, 2, "-2.35"},  {-0.004, 2, "0"},
      {12.3456, 3, "12.346"}, {100, 2, "100"},        {0.05, 1, "0.1"},      {0.12, 5, "0.12"},
      {-842, 0, "-842"},     {std::nan(""), 2, "0"},  {1e300, 2, "0"},       {0.000015, 5, "0.00002"},
  };
  for (const Case& c : cases) {
    // The leading x proves that the number is appended and what was there stays.
    std::string out = "x";
    AppendPdfNumber(out, c.value, c.decimals);
    EXPECT_EQ(out, std::string("x") + c.text) << c.value;
  }
  std::string codes;
  AppendPdfHex4(codes, 0x0d5b);
  AppendPdfHex4(codes, 0xffff);
  EXPECT_EQ(codes, "0D5BFFFF");
  // Text is written as UTF-16 in hex, high byte first, after the byte order mark FEFF.
  EXPECT_EQ(PdfTextString(u"\u62a5\u544a"), "<FEFF62A5544A>");  // 报告
}

}  // namespace
