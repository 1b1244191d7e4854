// The committed sample report as a reader meets it: it loads, stores back to
// its own bytes, the host finds each cell it fills by the cell's alias, and a
// second reviewer's revision stands in the findings; and its program rebuilds
// it, and the report application's base template, to the committed bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/TextRow.h"
#include "tests/support/GbText.h"

namespace {

namespace fs = std::filesystem;

// Two levels up from the fixtures folder: a fixtures path of /r/tests/fixtures gives /r. A slash
// at the end of that path would use up one of the two steps.
const fs::path kSourceRoot = fs::path(VEXEL_FIXTURES).parent_path().parent_path();

// A file that cannot be opened gives an empty vector and no error, which is why the load test
// asserts that it got bytes before it reads them.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> SampleBytes() { return FileBytes(kSourceRoot / "samples" / "sample.kdc"); }

// The first cell of the sheet's tables with that alias, in any letter case.
const CTableCell* CellByAlias(const CWorkForm& sheet, const std::string& alias) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    for (const auto& object : sheet.GetPage(i)->Objects()) {
      const auto* table = dynamic_cast<const CTableFrame*>(object.get());
      if (table == nullptr) continue;
      if (const CTableCell* cell = table->FindCellByFieldName(alias)) return cell;
    }
  }
  return nullptr;
}

TEST(SampleReport, LoadsStoresItsOwnBytesAndNamesEveryFilledCell) {
  const std::vector<uint8_t> bytes = SampleBytes();
  ASSERT_FALSE(bytes.empty());
  CVexelData doc;
  CArchive in(bytes);
  ASSERT_EQ(doc.Serialize(in, "", false), 1);
  CArchive out(CArchive::store);
  ASSERT_EQ(doc.Serialize(out, "", false), 1);
  // Storing what was loaded must give the file back byte for byte, so a value lost or reordered on
  // the way shows here even if no check below looks at it.
  EXPECT_EQ(out.TakeBytes(), bytes);

  const CWorkForm& sheet = *doc.GetWorkForm(0);
  // The last entry asks for xm again in capitals, which holds the lookup to ignoring letter case.
  const struct {
    const char* alias;
    const char* text;
  } cells[] = {
      {"xm", "张示例"}, {"xb", "男"},     {"nl", "45岁"},           {"jch", "1024"},  {"ks", "内科"},
      {"bf", "三病区"}, {"ch", "12"},     {"zyh", "200123"},        {"jcrq", "2026年12月27日"},
      {"zd", "头痛待查"}, {"zz", "样本路1号"}, {"yx", "颅脑CT平扫未见明显异常。"}, {"XM", "张示例"},
  };
  for (const auto& c : cells) {
    const CTableCell* cell = CellByAlias(sheet, c.alias);
    ASSERT_NE(cell, nullptr) << c.alias;
    EXPECT_EQ(cell->GetTextString(), Gb(c.text)) << c.alias;
  }
  const CTableCell* findings = CellByAlias(sheet, "bx");
  ASSERT_NE(findings, nullptr);
  EXPECT_EQ(findings->GetTextString().substr(0, 4), "    ");

  // The runs the second reviewer marked, as "kind:text" in reading order.
  std::vector<std::string> marked;
  for (int i = 0; i < findings->GetRowCount(); ++i) {
    for (const auto& run : findings->GetRow(i)->Runs()) {
      const CEmendInfo* info = run->Format().GetEmendInfo();
      // The last mark of a run decides how it counts here; a run without marks is left out.
      const CEmend* mark = info != nullptr ? info->GetLastEmend() : nullptr;
      if (mark == nullptr) continue;
      EXPECT_EQ(mark->GetUser(), Gb("示例乙"));
      // A kind other than these two gets a prefix that the expected list lacks, so it fails the
      // comparison instead of passing unseen.
      const std::string kind = mark->GetKind() == kEmendDeleted ? "deleted:" : mark->GetKind() == kEmendInserted ? "inserted:" : "?:";
      // One marked passage may be split into several runs, so runs of one kind that follow each
      // other are joined: deleted "ab" and "cd" become "deleted:abcd". The rfind from position 0
      // is a test for the prefix.
      if (!marked.empty() && marked.back().rfind(kind, 0) == 0) marked.back() += run->GetSenText();
      else marked.push_back(kind + run->GetSenText());
    }
  }
  EXPECT_EQ(marked, (std::vector<std::string>{"deleted:" + Gb("大小形态正常"), "inserted:" + Gb("形态、大小未见异常")}));
  EXPECT_NE(doc.GetEmendInsertColor(Gb("示例乙")), doc.GetEmendInsertColor(Gb("示例甲")));
}

TEST(SampleReport, ItsProgramRebuildsTheCommittedSampleAndBaseTemplate) {
  struct SCase {
    const char* name;
    const char* option;
    fs::path committed;
  } const cases[] = {
      {"sample", "", kSourceRoot / "samples" / "sample.kdc"},
      {"base template", "--template", kSourceRoot / "reportapp" / "BaseTemplate.kdc"},
  };
  for (const SCase& c : cases) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const fs::path out = fs::temp_directory_path() / ("vexel-rebuilt-" + std::to_string(getpid()) + ".kdc");
    // The offscreen platform lets Qt start without a display, and with leak detection off a leak
    // report cannot turn the exit code into a failure. The quotes keep paths with blanks in one
    // piece.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '") +
                                VEXEL_MAKE_SAMPLE + "' " + c.option + " '" + out.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
    // Comparing inside EXPECT_TRUE keeps the bytes out of the failure output, which then shows
    // just the name and the script to run.
    EXPECT_TRUE(FileBytes(out) == FileBytes(c.committed)) << c.name << ": run scripts/make-sample";
    fs::remove(out);
  }
}

}  // namespace
