// The workstation's windows against their golden pictures: the login window
// of a fresh data folder, as `radmere --screenshot` saves it, the empty main
// window after the first login, and a report written by a scripted run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/GoldenImage.h"
#include "tests/support/PngImage.h"
#include "tests/view/PrintOutput.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct SRadmereGolden : testing::Test {
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
  const fs::path folder = fs::temp_directory_path() / ("radmere-golden-" + std::to_string(::getpid()));
};

TEST_F(SRadmereGolden, TheLoginWindowOfAFreshFolderShowsAsItsGolden) {
  const fs::path shot = folder / "login.png";
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " + Quoted(RADMERE_EXECUTABLE) +
                              " --data " + Quoted((folder / "data").string()) + " --screenshot " + Quoted(shot.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(MatchesGolden(ReadShot(shot.string()), "radmere-login"));
}

TEST_F(SRadmereGolden, TheEmptyMainWindowShowsAsItsGolden) {
  const fs::path shot = folder / "main.png";
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " + Quoted(RADMERE_MAIN_SHOT) +
                              " " + Quoted(KORVEL_LIBRARY) + " " + Quoted((folder / "data").string()) + " " +
                              Quoted(shot.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(MatchesGolden(ReadShot(shot.string()), "radmere-main"));
}

// Registered, selected, a diagnosis template inserted and the report saved:
// the report shows the patient's cells, the template and the hospital's
// header as the main window draws them.
TEST_F(SRadmereGolden, AReportWrittenByTheScriptedRunShowsAsItsGolden) {
  const fs::path shot = folder / "report.png";
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " + Quoted(RADMERE_MAIN_SHOT) +
                              " " + Quoted(KORVEL_LIBRARY) + " " + Quoted((folder / "data").string()) + " " +
                              Quoted(shot.string()) + " --report";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(MatchesGolden(ReadShot(shot.string()), "radmere-report"));
}

// The same run printed to a PDF file through the print dialog: the window
// shows the patient reported, and the PDF holds one page of the report's
// paper, 182 × 257 mm, whose picture is its golden.
TEST_F(SRadmereGolden, APrintedReportShowsAsItsGoldenAndSoDoesItsPage) {
  const fs::path shot = folder / "printed.png";
  const fs::path pdf = folder / "printed.pdf";
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " + Quoted(RADMERE_MAIN_SHOT) +
                              " " + Quoted(KORVEL_LIBRARY) + " " + Quoted((folder / "data").string()) + " " +
                              Quoted(shot.string()) + " --report --print " + Quoted(pdf.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(MatchesGolden(ReadShot(shot.string()), "radmere-printed"));
  const SPdfInfo info = ReadPdfInfo(pdf.string());
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.WidthMm(), 182, 0.5);
  EXPECT_NEAR(info.HeightMm(), 257, 0.5);
  const CDib page = RasterisePdfPage(pdf.string(), 1, 72);
  ASSERT_FALSE(page.IsEmpty());
  EXPECT_TRUE(MatchesGolden(page, "radmere-printed-page"));
}

}  // namespace
