// korvel's screenshots against their golden pictures: the fixture in the
// frame with both rulers, the sheet tab, the bars and the page at 100 %; and
// the sample report; a program's form with every kind of control and an
// editor unit.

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

// korvel's screenshot of a copy of the document at that window size. The copy
// keeps the original from any write of the program.
CDib ShotOf(const fs::path& document, const std::string& geometry) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-golden-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path copy = folder / document.filename();
  fs::copy_file(document, copy, fs::copy_options::overwrite_existing);
  const fs::path shot = folder / "shot.png";
  // The program leaves its application to the system at exit.
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                              Quoted(KORVEL_EXECUTABLE) + " --geometry " + geometry + " --screenshot " +
                              Quoted(shot.string()) + " " + Quoted(copy.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  CDib image = ReadShot(shot);
  fs::remove_all(folder);
  return image;
}

TEST(KorvelGolden, TheFixtureShowsAsItsGolden) {
  EXPECT_TRUE(MatchesGolden(ShotOf(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", "640x480"), "korvel-fixture"));
}

// The sample report, a whole page high, as a newcomer's first look shows it.
TEST(KorvelGolden, TheSampleReportShowsAsItsGolden) {
  const fs::path sample = fs::path(VEXEL_FIXTURES).parent_path().parent_path() / "samples" / "sample.kdc";
  EXPECT_TRUE(MatchesGolden(ShotOf(sample, "900x1300"), "korvel-sample"));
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
