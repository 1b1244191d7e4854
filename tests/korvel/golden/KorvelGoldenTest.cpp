// korvel's screenshot of the fixture against its golden picture: the frame
// with both rulers, the sheet tab, the bars and the page at 100 %.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/GoldenImage.h"
#include "tests/support/PngImage.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(KorvelGolden, TheFixtureShowsAsItsGolden) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-golden-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path fixture = folder / "fixture.kdc";
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", fixture, fs::copy_options::overwrite_existing);
  const fs::path shot = folder / "shot.png";
  // The program leaves its application to the system at exit.
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                              Quoted(KORVEL_EXECUTABLE) + " --geometry 640x480 --screenshot " +
                              Quoted(shot.string()) + " " + Quoted(fixture.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CDib image;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes, &image, &error)) << error;
  EXPECT_TRUE(MatchesGolden(image, "korvel-fixture"));
  fs::remove_all(folder);
}

}  // namespace
