/*
 * Checks that picture files are recognised by their content, that unreadable ones give null, and
 * how paths are tested for existence. The fixture empties a folder of its own for each test, Write
 * puts bytes into it and returns the path, and the tests hand that path to PictureImport.
 * FilesInFolder counts what is there, so counts taken before and after a load reveal an extra
 * file.
 */
#include "graphics/PictureImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/Image.h"
#include "tests/graphics/PictureTestFiles.h"
#include "tests/support/HandMadeJpeg.h"

namespace fs = std::filesystem;

namespace {

class PictureImportTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests of a fixture side by side.
    folder = fs::path(testing::TempDir()) / (std::string("picture-import-") +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
    // A previous run may have left files behind, which would upset the counts and the missing-file
    // cases.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned; binary mode keeps line ends as they are.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
  }
  size_t FilesInFolder() const { return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())); }
  fs::path folder;
};

TEST_F(PictureImportTest, DecodesByTheFirstBytesWritingNothing) {
  const JpegBytes jpeg = HandMadeJpeg(8, 8, {{}}, CJpegBits().Block(8).Take());
  const auto bmp = SolidDibmap(RGB(1, 2, 3), 3, 2);
  const std::vector<uint8_t> bmpBytes(bmp->Bytes().begin(), bmp->Bytes().end());
  struct SCase {
    const char* name;
    std::vector<uint8_t> bytes;
    COLORREF pixel;
  } cases[] = {
      {"photo.JPEG", jpeg, RGB(129, 129, 129)},
      {"photo.bmp", jpeg, RGB(129, 129, 129)},  // misnamed: still a JPEG
      {"scan.bmp", bmpBytes, RGB(1, 2, 3)},
      {"scan.jpg", bmpBytes, RGB(1, 2, 3)},
  };
  for (const SCase& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    // Counted after the write, so that only files made by the loaders could change it.
    const size_t files = FilesInFolder();
    std::unique_ptr<CImage> image = PictureImport::CreateImageFromFile(path);
    ASSERT_NE(image, nullptr) << c.name;
    // The rectangle is the same for the 8 x 8 and the 3 x 2 picture, so it does not come from the
    // pixel size.
    EXPECT_EQ(image->GetRect(), CRect(0, 0, 100, 100));
    ASSERT_NE(image->GetDib().Decoded(), nullptr);
    EXPECT_EQ(image->GetDib().Decoded()->GetPixel(0, 0), c.pixel) << c.name;
    EXPECT_EQ(FilesInFolder(), files) << c.name;
    const auto dib = PictureImport::LoadDibFromFile(path);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(dib->Bytes().begin(), dib->Bytes().end()),
              std::vector<uint8_t>(image->GetDib().Bytes().begin(), image->GetDib().Bytes().end()));
  }
  // The JPEG's bitmap is the decoder's 32-bit file.
  EXPECT_EQ(PictureImport::LoadDibFromFile(folder / "photo.JPEG")->GetSize(), 58u + 64 * 4);
}

TEST_F(PictureImportTest, AnswersNullWhenNothingDecodes) {
  const JpegBytes jpeg = HandMadeJpeg(8, 8, {{}}, CJpegBits().Block(0).Take());
  auto lying = SolidDibmap(0, 3, 2);
  std::vector<uint8_t> tall(lying->Bytes().begin(), lying->Bytes().end());
  // The height field starts at byte 22, after the 14-byte file header and 8 bytes of the info
  // header.
  tall[22] = 0x40;  // 64 rows in the bytes of 2
  for (const std::string& path : {(folder / "missing.jpg").string(), Write("cut.jpg", JpegBytes(jpeg.begin(), jpeg.end() - 2)),
                                   Write("text.bmp", {'h', 'e', 'l', 'l', 'o'}), Write("tall.bmp", tall),
                                   Write("empty.bmp", {}), folder.string()}) {
    EXPECT_EQ(PictureImport::CreateImageFromFile(path), nullptr) << path;
    EXPECT_EQ(PictureImport::LoadDibFromFile(path), nullptr) << path;
  }
}

TEST_F(PictureImportTest, FileExistsTakesOneTrailingSeparator) {
  // One byte is enough, since only existence is asked. The name of 300 letters further down is
  // longer than file systems usually allow, and the answer must still be a plain false.
  const std::string file = Write("a.bmp", {1});
  struct SCase {
    std::string path;
    bool exists;
  } cases[] = {
      {folder.string(), true},
      {folder.string() + "/", true},
      {folder.string() + "\\", true},
      {file, true},
      {file + "/", true},
      {(folder / "b.bmp").string(), false},
      {"", false},
      {"/" + std::string(300, 'a'), false},
  };
  for (const SCase& c : cases) EXPECT_EQ(PictureImport::FileExists(c.path), c.exists) << c.path;
}

}  // namespace
