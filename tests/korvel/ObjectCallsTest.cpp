// The object interface through the korvel-call probe, as a program of the
// host calls it by index: the watermark's size in points both ways, and the
// quick-input items of the fixture's named cell.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/korvel/RunProgram.h"

namespace {

namespace fs = std::filesystem;

TEST(ObjectCalls, TheWatermarkInPointsAndTheQuickInputItemsOfANamedCell) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-objects-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string document = (folder / "table.kdc").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "table.kdc", document, fs::copy_options::overwrite_existing);
  const std::string script = "unit\n"
                             "call 0 \"" + document + "\" \"\" false\n"
                             "o = call 70\n"
                             "call 129 $o\n"
                             "call 130 $o {true, true, false, false, 12, \"黑体\"}\n"
                             "call 129 $o\n"
                             // Out of range: the height stays, the face is still taken.
                             "call 130 $o {false, false, false, false, 4, \"宋体\"}\n"
                             "call 129 $o\n"
                             "call 238 $o \"姓名\"\n"
                             "call 236 $o \"姓名\" \"sys日期\"\n"
                             "call 236 $o \"姓名\" \"男\"\n"
                             "call 236 $o \"姓名\" \"女\"\n"
                             "call 236 $o \"姓名\" \"\"\n"
                             "call 236 $o \"无名\" \"男\"\n"
                             "call 238 $o \"姓名\"\n"
                             "call 237 $o \"姓名\" 0\n"
                             "call 237 $o \"姓名\" 3\n"
                             // The system item goes with the first deletion.
                             "call 237 $o \"姓名\" 1\n"
                             "call 238 $o \"姓名\"\n";
  int exitCode = -1;
  const std::string printed =
      RunProgram(KORVEL_CALL_EXECUTABLE, {"-"}, exitCode, QByteArray::fromStdString(script));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(printed, "0 -> true\n"
                     "70 -> IObject(1.1)\n"
                     "129 -> {false, false, false, false, 142, \"宋体\"}\n"
                     "130 -> none\n"
                     "129 -> {false, false, false, false, 12, \"黑体\"}\n"
                     "130 -> none\n"
                     "129 -> {false, false, false, false, 12, \"宋体\"}\n"
                     "238 -> 0\n"
                     "236 -> true\n"
                     "236 -> true\n"
                     "236 -> true\n"
                     "236 -> false\n"
                     "236 -> false\n"
                     "238 -> 2\n"
                     "237 -> false\n"
                     "237 -> false\n"
                     "237 -> true\n"
                     "238 -> 1\n");
  fs::remove_all(folder);
}

}  // namespace
