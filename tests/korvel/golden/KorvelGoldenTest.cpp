// korvel's screenshots against their golden pictures: the fixture in the
// frame with both rulers, the sheet tab, the bars and the page at 100 %; text
// typed on it; the sample report; a program's form with every kind of control
// and an editor unit.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "tests/support/GoldenImage.h"
#include "tests/support/PngImage.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the command made from the paths of a copy of the document and of the
// picture, offscreen, and decodes the picture it wrote. The copy keeps the
// original from any write of the program; the programs leave their
// application to the system at exit.
CDib ShotOfCopy(const fs::path& document,
                const std::function<std::string(const std::string& copy, const std::string& shot)>& command) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-golden-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path copy = folder / document.filename();
  fs::copy_file(document, copy, fs::copy_options::overwrite_existing);
  const fs::path shot = folder / "shot.png";
  const std::string line = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                           command(Quoted(copy.string()), Quoted(shot.string()));
  CDib image;
  if (std::system(line.c_str()) == 0) image = ReadShot(shot.string());
  else ADD_FAILURE() << line;
  fs::remove_all(folder);
  return image;
}

// korvel's screenshot of the document at that window size.
CDib ShotOf(const fs::path& document, const std::string& geometry) {
  return ShotOfCopy(document, [&](const std::string& copy, const std::string& shot) {
    return Quoted(KORVEL_EXECUTABLE) + " --geometry " + geometry + " --screenshot " + shot + " " + copy;
  });
}

const fs::path kFixture = fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc";

TEST(KorvelGolden, TheFixtureShowsAsItsGolden) {
  EXPECT_TRUE(MatchesGolden(ShotOf(kFixture, "640x480"), "korvel-fixture"));
}

// Keys with their text and an input method's commit on an opened document:
// the text stands at the start of its body with the caret after it.
TEST(KorvelGolden, TextTypedOnAnOpenedDocumentShowsAsItsGolden) {
  const CDib shot = ShotOfCopy(kFixture, [](const std::string& copy, const std::string& shot) {
    return Quoted(KORVEL_TYPED_SHOT) + " " + Quoted(KORVEL_LIBRARY) + " " + copy + " " + shot;
  });
  EXPECT_TRUE(MatchesGolden(shot, "korvel-typed"));
}

// Text inserted at the end of the body by command, then the whole text set
// bold at 16 points and the zoom at 150, all by command index.
TEST(KorvelGolden, TextInsertedAndFormattedByCommandShowsAsItsGolden) {
  const CDib shot = ShotOfCopy(kFixture, [](const std::string& copy, const std::string& shot) {
    return Quoted(KORVEL_FORMATTED_SHOT) + " " + Quoted(KORVEL_LIBRARY) + " " + copy + " " + shot;
  });
  EXPECT_TRUE(MatchesGolden(shot, "korvel-formatted"));
}

// The sample report, a whole page high, as a newcomer's first look shows it.
TEST(KorvelGolden, TheSampleReportShowsAsItsGolden) {
  const fs::path sample = fs::path(VEXEL_FIXTURES).parent_path().parent_path() / "samples" / "sample.kdc";
  EXPECT_TRUE(MatchesGolden(ShotOf(sample, "900x1300"), "korvel-sample"));
}

// An RTF letter with a table and a picture, opened as a user opens one.
TEST(KorvelGolden, AnRtfFileShowsAsItsGolden) {
  EXPECT_TRUE(MatchesGolden(ShotOf(fs::path(VEXEL_FIXTURES) / "rtf" / "table-and-picture.rtf", "640x640"), "korvel-rtf"));
}

// A word processor's RTF report, opened as a user opens one: its faces,
// bold and coloured runs, alignments, table and pictures.
TEST(KorvelGolden, AWordProcessorsRtfFileShowsAsItsGolden) {
  EXPECT_TRUE(MatchesGolden(ShotOf(fs::path(VEXEL_FIXTURES) / "rtf" / "peer" / "report.rtf", "800x900"), "korvel-rtf-peer"));
}

// A report handed over as a whole document in XML, UTF-16 with its mark,
// opened as a user opens an ".xml" file.
TEST(KorvelGolden, AnXmlDocumentShowsAsItsGolden) {
  EXPECT_TRUE(MatchesGolden(ShotOf(fs::path(VEXEL_FIXTURES) / "xml" / "report-document.xml", "900x700"), "korvel-xml"));
}

TEST(KorvelGolden, TheSampleFormShowsAsItsGolden) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-form-golden-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path shot = folder / "form.png";
  const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " + Quoted(KORVEL_FORM_SHOT) +
                              " " + Quoted(KORVEL_LIBRARY) + " " + Quoted(shot.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(MatchesGolden(ReadShot(shot.string()), "korvel-form"));
  fs::remove_all(folder);
}

// The report application's base template filled by cell alias through the
// korvel-call probe, as the application writes a registration: its 13
// aliases by the table interface, and a picture set into a cell that the
// host names first.
TEST(KorvelGolden, ABaseTemplateFilledByAliasShowsAsItsGolden) {
  const fs::path base = fs::path(VEXEL_FIXTURES).parent_path().parent_path() / "reportapp" / "BaseTemplate.kdc";
  const std::string picture = std::string(VEXEL_FIXTURES) + "/jpeg/ycc420_45x37.jpg";
  const CDib shot = ShotOfCopy(base, [&](const std::string& copy, const std::string& shot) {
    const auto unquoted = [](const std::string& path) { return path.substr(1, path.size() - 2); };
    std::string script = "unit\ncall 0 \"" + unquoted(copy) + "\" \"\" false false\nt = call 138\n";
    const std::pair<const char*, const char*> cells[] = {
        {"xm", "张示例"},     {"xb", "男"},         {"nl", "45岁"},   {"jch", "1024"},
        {"ks", "内科"},       {"bf", "三病区"},     {"ch", "12"},     {"zyh", "200123"},
        {"jcrq", "2026年12月27日"}, {"zd", "头痛待查"}, {"zz", "样本路1号"},
        {"bx", "颅内未见异常密度影，脑室系统大小形态正常，中线结构居中。"},
        {"yx", "颅脑CT平扫未见明显异常。"},
    };
    for (const auto& [alias, text] : cells) script += "call 192 $t \"" + std::string(alias) + "\" \"" + text + "\"\n";
    // The patient table's last cell has no alias until the host gives it one.
    script += "n = call 144 $t \"xm\"\ncall 283 $t $n 4 6 \"tp\"\ncall 195 $t \"tp\" \"" + picture + "\"\n";
    script += "shot \"" + unquoted(shot) + "\"\n";
    const fs::path scriptPath = fs::path(unquoted(shot)).parent_path() / "fill.txt";
    std::ofstream(scriptPath) << script;
    return Quoted(KORVEL_CALL_EXECUTABLE) + " " + Quoted(scriptPath.string()) + " >/dev/null";
  });
  EXPECT_TRUE(MatchesGolden(shot, "korvel-template-filled"));
}

}  // namespace
