// Word-processor documents through a converter program, with a stand-in
// converter on PATH (and the real one where it is installed), and text
// files by their byte-order mark.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchange/ForeignDocuments.h"
#include "exchange/RemoteOpen.h"
#include "platform/File.h"
#include "tests/support/GbText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/support/StandInPrograms.h"

namespace {

namespace fs = std::filesystem;

// Checks the conversion of .doc files to RTF and the reading of text files. The converter is a
// shell script body that UseConverter installs under the name soffice, so each test decides what
// the program does with its arguments. Test input lies in a fresh temporary folder that TearDown
// removes, but the converted RTF lands in RemoteFolder. ReadAll fetches the exact bytes of what
// the script wrote.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ForeignDocuments : testing::Test {
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters in place, so the pattern must be a
    // writable array and not a string literal.
    char pattern[] = "/tmp/vexel-foreign-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  void UseConverter(const std::string& body) { programs.Use("soffice", body); }
  CStandInPrograms programs;
  fs::path folder;
};

TEST_F(ForeignDocuments, BaseNames) {
  const struct {
    std::string path;
    std::string base;
  } cases[] = {
      {"/x/a.b.doc", "a"}, {"C:\\x\\a.b.doc", "a"}, {"/x.y/report.DOC", "report"}, {"/x/noext", ""},
      {"/x/.doc", ""},     {"", ""},
  };
  // The base ends at the first dot of the file name, so "a.b.doc" gives "a". Dots in folder names
  // do not count, both kinds of slash separate folders, and a name without a dot gives an empty
  // base.
  for (const auto& [path, base] : cases) EXPECT_EQ(ConversionBaseName(path), base) << path;
}

TEST_F(ForeignDocuments, TheConverterGetsItsArgumentsAsGivenAndItsRtfIsRenamed) {
  // Records its arguments one a line, then writes what the real one would.
  UseConverter("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (folder / "args").string() +
               "\"\n"
               "out=''; prev=''\n"
               "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=\"$a\"; prev=\"$a\"; last=\"$a\"; done\n"
               "name=$(basename \"$last\"); printf '{\\\\rtf1 converted\\\\par}' > \"$out/${name%.*}.rtf\"\n");
  // A shell would expand $(x) in this folder name, so the path survives only if it reaches the
  // converter unexpanded.
  fs::create_directory(folder / "in $(x)");
  const fs::path doc = folder / "in $(x)" / "a.b.doc";
  std::ofstream(doc) << "word bytes";
  const std::string rtf = ConvertDocToRtf(doc.string());
  // The script cuts only the last extension and writes a.b.rtf; the returned path ends in a.rtf,
  // so the conversion must have renamed it.
  EXPECT_EQ(rtf, RemoteFolder().GetPath() + "/a.rtf");
  EXPECT_EQ(ReadAll(rtf), "{\\rtf1 converted\\par}");
  // The result lies outside the test's own folder, so TearDown would not remove it.
  RemoveFile(rtf);

  std::vector<std::string> args;
  std::istringstream lines(ReadAll(folder / "args"));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  // The count must hold before the indexing below: the profile setting, five flags, --convert-to
  // with its value, --outdir with its folder, and the document.
  ASSERT_EQ(args.size(), 11u);
  EXPECT_EQ(args[0].substr(0, 30), "-env:UserInstallation=file:///");
  EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.begin() + 7),
            (std::vector<std::string>{"--headless", "--invisible", "--nologo", "--norestore", "--nolockcheck",
                                      "--convert-to"}));
  EXPECT_EQ(args[7], "rtf");
  EXPECT_EQ(args[8], "--outdir");
  EXPECT_EQ(args[10], doc.string());
  EXPECT_FALSE(fs::exists(folder / "in $(x)" / "x"));
}

TEST_F(ForeignDocuments, AMissingFailingOrHangingConverterSaysSo) {
  const std::string doc = (folder / "r.doc").string();
  std::ofstream(doc) << "word bytes";
  // The four cases are no converter, one that reports failure, one that reports success but writes
  // no file, and one that outlasts the time limit of 300 ms set below.
  const struct {
    std::string converter;  // empty: none installed
  } cases[] = {{""}, {"exit 1\n"}, {"exit 0\n"}, {"sleep 60\n"}};
  SConversionLimits quick;
  quick.timeLimit = std::chrono::milliseconds(300);
  for (const auto& c : cases) {
    if (c.converter.empty()) {
      programs.UseNone();
    } else {
      UseConverter(c.converter);
    }
    ScriptedUiRunner ui;
    ui.ExpectMessage("创建Word服务失败!");
    EXPECT_EQ(ConvertDocToRtf(doc, quick), "") << c.converter;
  }
  EXPECT_FALSE(FileExists(RemoteFolder().GetPath() + "/r.rtf"));
}

TEST_F(ForeignDocuments, TextFilesByTheirMark) {
  // After the mark FF FE, each byte pair is read low byte first, so 2D 4E is U+4E2D. The lengths
  // are given because the strings hold zero bytes, at which a plain literal would end.
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {std::string("\xFF\xFE\x2D\x4E\x87\x65" "A\0", 8), Gb("中文") + "A"},
      {"plain", "plain"},
      // UTF-16 without its mark stops at the first zero byte: too short.
      {std::string("a\0b\0c\0d\0e\0f\0g\0h\0i\0j\0k\0l\0m\0n\0o\0p\0q\0r\0s\0t\0u\0v\0w\0x\0", 48), ""},
  };
  int index = 0;
  for (const auto& [bytes, text] : cases) {
    const fs::path path = folder / ("t" + std::to_string(index++));
    std::ofstream(path, std::ios::binary) << bytes;
    // The index was already stepped for the file name, so a failure on t0 is reported as 1.
    EXPECT_EQ(ReadTextFile(path.string()), text) << index;
  }
  EXPECT_EQ(ReadTextFile((folder / "missing").string()), "");
}

}  // namespace
