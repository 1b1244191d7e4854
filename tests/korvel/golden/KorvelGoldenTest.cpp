// korvel's screenshots against their golden pictures: the fixture in the
// frame with both rulers, the sheet tab, the bars and the page at 100 %; and
// a program's form with every kind of control and an editor unit.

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

// The PNG a command wrote, decoded; an empty image when there is none.
CDib ReadShot(const fs::path& shot) {
  std::ifstream in(shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CDib image;
  std::string error;
  EXPECT_TRUE(DecodePng(bytes, &image, &error)) << error;
  return image;
}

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
  EXPECT_TRUE(MatchesGolden(ReadShot(shot), "korvel-fixture"));
  fs::remove_all(folder);
}

TEST(KorvelGolden, TheSampleFormShowsAsItsGolden) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-form-golden-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path shot = folder / "form.png";
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " + Quoted(KORVEL_FORM_SHOT) +
                              " " + Quoted(KORVEL_LIBRARY) + " " + Quoted(shot.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(MatchesGolden(ReadShot(shot), "korvel-form"));
  fs::remove_all(folder);
}

}  // namespace
