// The unit's file commands through korvel-call by index, as a program sends
// them: each call's result, the events raised before it, and the message
// each refusal shows (offscreen, the message boxes are written to standard
// error).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "tests/korvel/RunCallScript.h"
#include "tests/platform/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SCallCase {
  std::string call;
  std::string result;
  std::string events;   // raised before the result, by index
  std::string message;  // empty: none
};

using SEnvironment = std::vector<std::pair<QString, QString>>;

// Runs the calls after `start` on one unit, its events printed, and checks
// each result, the events before it and the messages in order.
void ExpectCalls(const std::vector<SCallCase>& cases, const std::string& start = "",
                 const std::string& startOutput = "", const SEnvironment& environment = {}) {
  std::string script = "unit\n" + start;
  std::string expected = startOutput;
  std::vector<std::string> messages;
  for (const SCallCase& c : cases) {
    script += "call " + c.call + "\n";
    std::istringstream events(c.events);
    for (std::string event; events >> event;) expected += "event " + event + "\n";
    expected += c.call.substr(0, c.call.find(' ')) + " -> " + c.result + "\n";
    if (!c.message.empty()) messages.push_back(c.message);
  }
  const SCallScriptOutput output = RunCallScript(script, {"--log-events"}, environment);
  EXPECT_EQ(output.out, expected);
  EXPECT_EQ(output.messages, messages);
}

TEST(FileCommandsByIndex, OpenEdgeCasesAndProtectionTypes) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-files-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string capital = (folder / "REPORT.KDC").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", capital);
  std::ofstream((folder / "notes.TXT").string(), std::ios::binary) << "words";
  std::ofstream((folder / "damaged.kdc").string(), std::ios::binary) << "not a document";
  std::ofstream((folder / "noextension").string(), std::ios::binary) << "x";
  ExpectCalls({
      // An empty path without the dialog: nothing at all.
      {"0 \"\" \"\" false", "false", "", ""},
      // Omitted, the dialog flag asks (cancelled offscreen, silently).
      {"0 \"\"", "false", "", ""},
      {"0 \"" + capital + "\" \"\" false", "true", "5 6", ""},
      {"13", "\"" + capital + "\"", "", ""},
      {"0 \"" + (folder / "noextension").string() + "\" \"\" false", "false", "5",
       "暂不能打开此类文件：“noextension”。"},
      {"0 \"hTtP://127.0.0.1:9/r.kdc\" \"\" false", "false", "5", "文件打不开或不存在！"},
      {"0 \"" + (folder / "damaged.kdc").string() + "\" \"\" false", "false", "5",
       "文件“damaged.kdc”已损坏或不是有效的文档。"},
      // The refused and damaged opens kept the document and its path.
      {"13", "\"" + capital + "\"", "", ""},
      {"0 \"" + (folder / "notes.TXT").string() + "\" \"\" false", "true", "5 6", ""},
      {"13", "\"\"", "", ""},
      {"52 3", "false", "", ""},
      {"52 2", "true", "", ""},
      {"52 0", "true", "", ""},
  });
  // The damaged file and the text file stay as they were.
  EXPECT_EQ(ReadAll(folder / "notes.TXT"), "words");
  fs::remove_all(folder);
}

TEST(FileCommandsByIndex, AddressesOpenFromACopyThatGoesAndFailuresKeepTheDocument) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-http-" + std::to_string(::getpid()));
  const fs::path temporary = folder / "tmp";
  fs::create_directories(temporary);
  fs::create_directories(folder / "config" / "vexel");
  // Two documents told apart by their text, made as a program would.
  const std::string local = (folder / "local.kdc").string();
  const std::string remote = (folder / "remote.kdc").string();
  std::ofstream(folder / "local.txt") << "local words";
  std::ofstream(folder / "remote.txt") << "remote words";
  RunCallScript("unit\ncall 0 \"" + (folder / "local.txt").string() + "\" \"\" false\ncall 3 \"" + local +
                "\"\ncall 0 \"" + (folder / "remote.txt").string() + "\" \"\" false\ncall 3 \"" + remote + "\"\n");
  const std::string document = ReadAll(remote);
  ASSERT_FALSE(document.empty());
  ASSERT_LT(document.size(), 1024u);
  std::ofstream(folder / "config" / "vexel" / "VexelLib.ini") << "[Settings]\nMaxDownloadKB=1\n";

  CLocalHttpServer server;
  server.Put("/remote.kdc", {200, document});
  server.Put("/big.kdc", {200, document + std::string(1025 - document.size(), ' ')});
  server.Put("/damaged.kdc", {200, "not a document"});
  // Whatever lies in the library's folder when a request comes other than
  // the file that request is for: a copy some earlier open left behind.
  std::mutex mutex;
  std::vector<std::string> leftovers;
  server.Watch([&](const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    for (const auto& entry : fs::recursive_directory_iterator(temporary)) {
      const std::string parent = entry.path().parent_path().filename().string();
      if (entry.is_regular_file() && parent.rfind("vexel-", 0) == 0 && entry.path().filename() != name) {
        std::lock_guard<std::mutex> lock(mutex);
        leftovers.push_back(entry.path().filename().string() + " at " + path);
      }
    }
  });
  const std::string address = server.Url("/");
  ExpectCalls(
      {
          {"0 \"" + local + "\" \"\" false", "true", "5 6", ""},
          {"0 \"hTtP" + address.substr(4) + "remote.kdc\" \"\" false", "true", "5 6", ""},
          {"61 $w", "\"remote words\"", "", ""},
          // The copy is no path to save to.
          {"13", "\"\"", "", ""},
          {"0 \"" + local + "\" \"\" false", "true", "5 6", ""},
          {"0 \"" + address + "big.kdc\" \"\" false", "false", "5", "文件打不开或不存在！"},
          {"0 \"" + address + "damaged.kdc\" \"\" false", "false", "5", "文件“damaged.kdc”已损坏或不是有效的文档。"},
          {"0 \"HTTP://127.0.0.1:9/remote.kdc\" \"\" false", "false", "5", "文件打不开或不存在！"},
          {"0 \"" + address + "missing.kdc\" \"\" false", "false", "5", "文件打不开或不存在！"},
          {"61 $w", "\"local words\"", "", ""},
          {"13", "\"" + local + "\"", "", ""},
      },
      "w = call 53\n", "53 -> IWorkSheete(1.1)\n",
      {{"TMPDIR", QString::fromStdString(temporary.string())},
       {"XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string())}});
  server.Watch(nullptr);
  EXPECT_EQ(leftovers, std::vector<std::string>());
  EXPECT_EQ(server.Requests("/missing.kdc"), 1);
  fs::remove_all(folder);
}

}  // namespace
