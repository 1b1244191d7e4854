// The unit's file commands through korvel-call by index, as a program sends
// them: each call's result, and the message each refusal shows (offscreen,
// the message boxes are written to standard error).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/korvel/RunCallScript.h"

namespace {

namespace fs = std::filesystem;

TEST(FileCommandsByIndex, OpenEdgeCasesAndProtectionTypes) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-files-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string capital = (folder / "REPORT.KDC").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", capital);
  std::ofstream((folder / "notes.TXT").string(), std::ios::binary) << "words";
  std::ofstream((folder / "damaged.kdc").string(), std::ios::binary) << "not a document";
  std::ofstream((folder / "noextension").string(), std::ios::binary) << "x";
  const struct {
    std::string call;
    std::string result;
    std::string message;  // empty: none
  } cases[] = {
      // An empty path without the dialog: nothing at all.
      {"0 \"\" \"\" false", "false", ""},
      // Omitted, the dialog flag asks (cancelled offscreen, silently).
      {"0 \"\"", "false", ""},
      {"0 \"" + capital + "\" \"\" false", "true", ""},
      {"13", "\"" + capital + "\"", ""},
      {"0 \"" + (folder / "noextension").string() + "\" \"\" false", "false", "暂不能打开此类文件：“noextension”。"},
      {"0 \"hTtP://127.0.0.1:9/r.kdc\" \"\" false", "false", "文件打不开或不存在！"},
      {"0 \"" + (folder / "damaged.kdc").string() + "\" \"\" false", "false",
       "文件“damaged.kdc”已损坏或不是有效的文档。"},
      // The refused and damaged opens kept the document and its path.
      {"13", "\"" + capital + "\"", ""},
      {"0 \"" + (folder / "notes.TXT").string() + "\" \"\" false", "true", ""},
      {"13", "\"\"", ""},
      {"52 3", "false", ""},
      {"52 2", "true", ""},
      {"52 0", "true", ""},
  };
  std::string script = "unit\n";
  std::string expected;
  std::vector<std::string> messages;
  for (const auto& c : cases) {
    script += "call " + c.call + "\n";
    expected += c.call.substr(0, c.call.find(' ')) + " -> " + c.result + "\n";
    if (!c.message.empty()) messages.push_back(c.message);
  }
  const SCallScriptOutput output = RunCallScript(script);
  EXPECT_EQ(output.out, expected);
  EXPECT_EQ(output.messages, messages);
  // The damaged file and the text file stay as they were.
  std::ifstream text((folder / "notes.TXT").string(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "words");
  fs::remove_all(folder);
}

}  // namespace
