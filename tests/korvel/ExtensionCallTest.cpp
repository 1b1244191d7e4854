// The library's extension channel through the korvel-call probe, as a host
// program reaches it on a unit: the paragraph-break value shared by every
// unit, the recalculation switch and the picture setting of each unit, the
// record condition taken or refused whole, named values of the unit's
// sheet, and operations nobody knows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/korvel/RunProgram.h"

namespace {

namespace fs = std::filesystem;

enum Operation {
  kSetRecordCondition = 3,
  kSetParagraphBreak = 4,
  kGetParagraphBreak = 5,
  kSetPictureColor = 6,
  kSetRecalcSuspended = 7,
  kIsRecalcSuspended = 8,
  kSetNamedValue = 9,
  kGetNamedValue = 10,
};

std::string Ext(int operation, const std::string& args = {}) {
  return "ext " + std::to_string(operation) + (args.empty() ? "" : " " + args) + "\n";
}

TEST(ExtensionCalls, SettingsOfTheProcessAndOfEachUnit) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-ext-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string document = (folder / "table.kdc").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "table.kdc", document, fs::copy_options::overwrite_existing);
  const std::string script = "unit\n"
                             "call 0 \"" + document + "\" \"\" false\n" +
                             Ext(kSetParagraphBreak, "15") + Ext(kGetParagraphBreak) +
                             Ext(kSetParagraphBreak, "-3") + Ext(kGetParagraphBreak) +
                             Ext(kSetRecalcSuspended, "1") + Ext(kIsRecalcSuspended) +
                             Ext(kSetPictureColor, "255") +
                             Ext(kSetRecordCondition, "\"name = 'O''Brien' And age = 45\"") +
                             Ext(kSetRecordCondition, "\"1name = 2\"") +
                             Ext(kSetRecordCondition, "\"name = 2 And \"") +
                             Ext(kSetNamedValue, "\"姓名\" \"李四\"") + Ext(kGetNamedValue, "\"姓名\"") +
                             Ext(kSetNamedValue, "\"\" \"x\"") + Ext(kGetNamedValue, "\"无名\"") +
                             Ext(99) +
                             // A second unit: its own switch, the process's paragraph value.
                             "unit\n" + Ext(kIsRecalcSuspended) + Ext(kGetParagraphBreak) +
                             "close\n" + Ext(kGetParagraphBreak);
  int exitCode = -1;
  const std::string printed =
      RunProgram(KORVEL_CALL_EXECUTABLE, {"-"}, exitCode, QByteArray::fromStdString(script));
  EXPECT_NE(exitCode, 0);  // the last line has no unit to call
  EXPECT_EQ(printed, "0 -> true\n"
                     "ext 4 -> 1\n"
                     "ext 5 -> 10\n"
                     "ext 4 -> 1\n"
                     "ext 5 -> -3\n"
                     "ext 7 -> 1\n"
                     "ext 8 -> 1\n"
                     "ext 6 -> 1\n"
                     "ext 3 -> 1\n"
                     "ext 3 -> 0\n"
                     "ext 3 -> 0\n"
                     "ext 9 -> 1\n"
                     "ext 10 -> \"李四\"\n"
                     "ext 9 -> 0\n"
                     "ext 10 -> \"\"\n"
                     "ext 99 -> 0\n"
                     "ext 8 -> 0\n"
                     "ext 5 -> -3\n"
                     "line 22: no unit to call\n");
  fs::remove_all(folder);
}

}  // namespace
