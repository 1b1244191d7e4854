// Remote and foreign documents as a host reaches them: the open command on
// "HTTP://" and "FTP:" paths from servers the test starts, word-processor
// files through a stand-in converter, and the upload to the FTP server
// that never costs the server's copy nor shows the password.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/RecordExchange.h"
#include "exchange/RemoteOpen.h"
#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/support/GbText.h"
#include "tests/support/LocalFtpServer.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/support/StandInPrograms.h"
#include "text/TextObj.h"
#include "view/TableView.h"

namespace {

namespace fs = std::filesystem;

// Slots in CommandFunctionTable(), used by Run as plain indexes.
enum Command { kOpenFile = 0, kSaveAs = 3, kGetPathName = 13 };

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Starts a unit, saves its new document to a temporary folder and keeps the bytes. The local
// servers hand out those bytes as a valid document, and the upload tests compare what reached the
// server with them.
struct RemoteDocuments : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    // mkdtemp writes the chosen name over the X characters, so this has to be an array that can be
    // written to.
    char pattern[] = "/tmp/vexel-unit-remote-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    const std::string saved = (folder / "fixture.kdc").string();
    Run(kSaveAs, {Text(saved)});
    fixture = AsText(ReadFileBytes(saved));
    // With no bytes the later comparisons would pass on two empty files.
    ASSERT_FALSE(fixture.empty());
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
    fs::remove_all(folder);
  }
  SHostArg Run(int command, std::vector<SHostArg> args = {}) {
    // A command expects its unit as the first argument. The vector is taken by value, so the
    // caller's arguments are not changed.
    args.insert(args.begin(), CTestHost::UnitArg());
    SHostArg result{};
    CommandFunctionTable()[command](&result, int32_t(args.size()), args.data());
    return result;
  }
  bool Open(const std::string& path) { return Run(kOpenFile, {Text(path), Text(""), Logical(false)}).m_bool != 0; }
  std::string PathName() {
    const SHostArg r = Run(kGetPathName);
    // A null text and an empty one read alike: the document has no path.
    return r.m_pText != nullptr ? r.m_pText : "";
  }
  std::string BodyText() {
    const CWorkForm* sheet = unit->GetActiveView()->GetCurrentWorkForm();
    // A sheet that is missing, or whose column 0 is not a text object, gives an empty string, so a
    // failed open shows as missing text and not as a crash.
    const auto* body = sheet != nullptr ? dynamic_cast<const CTextObj*>(sheet->GetColumnById(0)) : nullptr;
    return body != nullptr ? body->GetText() : std::string();
  }
  // Downloads pass through this folder; tests call this after an open to show that no copy was
  // left behind.
  static bool FolderIsEmpty() { return fs::is_empty(RemoteFolder().GetPath()); }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  fs::path folder;
  std::string fixture;
};

TEST_F(RemoteDocuments, HttpPathsOpenFromTheirCopyWhichThenGoes) {
  CLocalHttpServer server;
  server.Put("/a/r.kdc", {200, fixture});
  server.Put("/a/notes.rtf", {200, "{\\rtf1 remote notes\\par}"});
  // The server answers 200 here, so the failure can be told only from the page's title and not
  // from the status.
  server.Put("/a/titled.kdc", {200, "<html><title>404 Not Found</title></html>"});
  ASSERT_TRUE(Open((folder / "fixture.kdc").string()));
  const std::string kept = PathName();

  // The second form replaces the first four letters of the URL with capitals, to show that the
  // scheme is matched in either case.
  for (const std::string& url : {server.Url("/a/r.kdc"), "HTTP" + server.Url("/a/r.kdc").substr(4)}) {
    host.events.clear();
    EXPECT_TRUE(Open(url)) << url;
    // Across these tests an open that succeeds raises 5 and then 6, and one that fails raises 5
    // alone.
    EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6})) << url;
    // The copy is gone: nothing may be saved into it.
    EXPECT_EQ(PathName(), "") << url;
    EXPECT_TRUE(FolderIsEmpty()) << url;
  }
  EXPECT_TRUE(Open(server.Url("/a/notes.rtf")));
  EXPECT_NE(BodyText().find("remote notes"), std::string::npos);
  EXPECT_TRUE(FolderIsEmpty());

  // A local document is opened again so that the failures below have a path to preserve.
  ASSERT_TRUE(Open(kept));
  const struct {
    std::string url;
    std::string message;
  } failures[] = {
      {server.Url("/a/missing.kdc"), "文件打不开或不存在！"},
      {server.Url("/a/titled.kdc"), "文件不存在！"},
      {server.Url("/a/"), "文件名称错误！"},
      {"FTP:/a/r.kdc", "没指定服务器IP地址。"},
  };
  // The four paths fail for different reasons: a page the server lacks, an error page in place of
  // a document, a URL without a file name, and an FTP path while no server is set. Each has its
  // own message, and each must leave the open document alone.
  for (const auto& [url, message] : failures) {
    host.events.clear();
    ScriptedUiRunner ui;
    ui.ExpectMessage(message);
    EXPECT_FALSE(Open(url)) << url;
    EXPECT_EQ(host.EventIndices(), (std::vector<int>{5})) << url;
    EXPECT_EQ(PathName(), kept) << url;
    EXPECT_TRUE(FolderIsEmpty()) << url;
  }
}

TEST_F(RemoteDocuments, TheDownloadLimitSettingRefusesABiggerDocumentAndKeepsTheOpenOne) {
  CLocalHttpServer server;
  // Rounds up past the fixture so that it fits: 5000 bytes give 4 + 1 = 5 KiB, which is 5120
  // bytes.
  const int limitKiB = int(fixture.size() / 1024) + 1;
  server.Put("/a/fits.kdc", {200, fixture});
  // One byte over the limit; with 5 KiB that is 5121 bytes.
  server.Put("/a/big.txt", {200, std::string(size_t(limitKiB) * 1024 + 1, 'w')});
  ASSERT_TRUE(WriteSettingInt("MaxDownloadKB", limitKiB));
  ASSERT_TRUE(Open(server.Url("/a/fits.kdc")));
  // A downloaded document has no path, so a local one is opened to give the refusal something to
  // keep.
  ASSERT_TRUE(Open((folder / "fixture.kdc").string()));
  const std::string kept = PathName();
  const std::string text = BodyText();

  host.events.clear();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件打不开或不存在！");
    EXPECT_FALSE(Open(server.Url("/a/big.txt")));
  }
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));
  EXPECT_EQ(PathName(), kept);
  EXPECT_EQ(BodyText(), text);
  EXPECT_TRUE(FolderIsEmpty());

  // No positive number there: the built-in bound, far above this one.
  for (const char* value : {"0", "-5", "many"}) {
    // Written as a string, because "many" could not go through the integer setter. The same file
    // that was just refused must now open.
    ASSERT_TRUE(WriteSettingString("MaxDownloadKB", value));
    EXPECT_TRUE(Open(server.Url("/a/big.txt"))) << value;
    EXPECT_TRUE(FolderIsEmpty()) << value;
  }
}

TEST_F(RemoteDocuments, FtpPathsOpenWithTheUnitsAccount) {
  CLocalFtpServer server;
  // The server object is already built at this point, so its constructor has to cope with the
  // package not being installed.
  if (!CLocalFtpServer::Installed()) GTEST_SKIP() << "no pyftpdlib";
  ASSERT_TRUE(server.IsRunning());
  fs::create_directory(fs::path(server.Root()) / "in");
  std::ofstream(fs::path(server.Root()) / "in" / "r.kdc", std::ios::binary) << fixture;
  // An FTP path names no host, so server, user and password must be set on the unit before the
  // open.
  unit->SetFtpAccount(server.Server(), server.Options().user, server.Options().password);
  host.events.clear();
  EXPECT_TRUE(Open("ftp:/in/r.kdc"));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_TRUE(FolderIsEmpty());
  // The server's own log shows that the login was made with the unit's account.
  EXPECT_NE(server.Log().find("USER '" + server.Options().user + "' logged in"), std::string::npos);

  // The download bound holds for the FTP server too.
  std::ofstream(fs::path(server.Root()) / "in" / "big.txt", std::ios::binary) << std::string(2049, 'w');
  // 2 KiB are 2048 bytes and the file has 2049, so it is over by one byte.
  ASSERT_TRUE(WriteSettingInt("MaxDownloadKB", 2));
  host.events.clear();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件打不开或不存在！");
    EXPECT_FALSE(Open("ftp:/in/big.txt"));
  }
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(RemoteDocuments, SavingToFtpUploadsACopyAndKeepsTheArchivesFileOnFailure) {
  CLocalFtpServer::SOptions options;
  // The cut applies to each upload of this server. The fixture has to stay below 100000 bytes for
  // the first two uploads to pass, and the third document has to be above it.
  options.cutUploadsAfter = 100000;
  CLocalFtpServer server(options);
  if (!CLocalFtpServer::Installed()) GTEST_SKIP() << "no pyftpdlib";
  ASSERT_TRUE(server.IsRunning());
  fs::create_directory(fs::path(server.Root()) / "out");
  unit->SetFtpAccount(server.Server(), options.user, options.password);

  // A document never saved goes up under the given name and keeps no path.
  host.events.clear();
  EXPECT_TRUE(unit->SaveToFtp("/out/r.kdc"));
  // Saving has its own pair of events, 7 and then 8, raised here although the target is a server.
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{7, 8}));
  // Compared inside EXPECT_TRUE, so a failure does not print the bytes of both documents.
  EXPECT_TRUE(AsText(ReadFileBytes(server.Root() + "/out/r.kdc")) == fixture);
  EXPECT_EQ(PathName(), "");
  EXPECT_TRUE(FolderIsEmpty());

  // One saved before goes up from its own file, which stays its path.
  const std::string own = (folder / "own.kdc").string();
  ASSERT_TRUE(unit->SaveFile(own));
  EXPECT_TRUE(unit->SaveToFtp("/out/own.kdc"));
  EXPECT_EQ(PathName(), own);
  EXPECT_TRUE(AsText(ReadFileBytes(server.Root() + "/out/own.kdc")) == fixture);

  // A transfer cut off midway: the archive's file as it was, no temporary
  // one beside it, the document saved locally.
  std::ofstream(folder / "big.rtf") << "{\\rtf1 " << std::string(300000, 'x') << "\\par}";
  // The 300000 letters take the document well past the point where the server cuts the transfer.
  ASSERT_TRUE(Open((folder / "big.rtf").string()));
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("打开文件失败。");
    // Aims at the file uploaded first, so a transfer that wrote straight into it would destroy the
    // good copy.
    EXPECT_FALSE(unit->SaveToFtp("/out/r.kdc"));
    for (const auto& shown : ui.Messages()) EXPECT_EQ(shown.text.find(options.password), std::string::npos);
  }
  EXPECT_TRUE(AsText(ReadFileBytes(server.Root() + "/out/r.kdc")) == fixture);
  // The two entries are r.kdc and own.kdc; a temporary file left by the broken upload would make
  // three.
  EXPECT_EQ(std::distance(fs::directory_iterator(server.Root() + "/out"), fs::directory_iterator()), 2);
  EXPECT_NE(unit->GetDocData()->m_bOpenedElsewhere, 0);

  // A refused login shows the system's text, never the password.
  unit->SetFtpAccount(server.Server(), options.user, "wrong-Secret");
  {
    ScriptedUiRunner ui;
    // A refused login has a different message from a transfer that broke off.
    ui.ExpectMessage("连接出错。");
    EXPECT_FALSE(unit->SaveToFtp("/out/r.kdc"));
  }
  // The log is searched for both passwords, the wrong one and the one that worked.
  EXPECT_EQ(server.Log().find("wrong-Secret"), std::string::npos);
  EXPECT_EQ(server.Log().find(options.password), std::string::npos);
}

TEST_F(RemoteDocuments, WhatAHostProgramAsksOfTheUnit) {
  CLocalHttpServer server;
  server.Put("/r.kdc", {200, fixture});
  server.Put("/ask", {200, "<Reply><Return>42</Return></Reply>"});

  // The last row is a local path: it is not downloaded, and it is refused without a message.
  const struct {
    std::string path;
    bool downloaded;
    std::string message;  // empty: none shown
  } downloads[] = {
      {server.Url("/r.kdc"), true, ""},
      {server.Url("/missing.kdc"), false, "文件打不开或不存在！"},
      {"FTP:/r.kdc", false, "没指定服务器IP地址。"},
      {(folder / "local.kdc").string(), false, ""},
  };
  int index = 0;
  for (const auto& c : downloads) {
    // A new name for each row, d0 to d3, so that a file from an earlier row cannot pass for a
    // later download.
    const std::string local = (folder / ("d" + std::to_string(index++))).string();
    ScriptedUiRunner ui;
    if (!c.message.empty()) ui.ExpectMessage(c.message);
    EXPECT_EQ(unit->DownloadRemoteFile(c.path, local), c.downloaded) << c.path;
    EXPECT_EQ(FileExists(local), c.downloaded) << c.path;
  }

  host.events.clear();
  EXPECT_TRUE(unit->OpenHttpTempDocument(server.Url("/r.kdc")));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  // Unlike the open command, this one keeps its copy under a fixed name, and the document keeps
  // that path.
  EXPECT_EQ(PathName(), RemoteFolder().GetPath() + "/TempVexel.vxf");
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件打不开或不存在！");
    EXPECT_FALSE(unit->OpenHttpTempDocument(server.Url("/missing.kdc")));
  }
  // The copy stays after the call, so the test removes it itself.
  RemoveFile(RemoteFolder().GetPath() + "/TempVexel.vxf");

  // Nothing is asked until the page on the server is known.
  CurrentRecordKey() = {"ID", "7", 7};
  unit->SetRemoteServer(server.Url(""));
  EXPECT_EQ(unit->QueryRemoteField("T", "F", 0), "");
  // The empty answer came without a request, so it does not stand for a server that had no value.
  EXPECT_EQ(server.Requests("/ask"), 0);
  unit->SetRemoteQueryPath("/ask");
  // The answer is the content of the Return element.
  EXPECT_EQ(unit->QueryRemoteField("T", "F", 0), "42");
  // Brackets and equals sign of the condition are percent-encoded. The blank at the end of the
  // expected text closes the address, so nothing may follow RecordIndex.
  EXPECT_NE(server.LastRequest("/ask").find("GET /ask?TableName=T&FieldName=F&Where=%5BID%5D%3D7&RecordIndex=0 "),
            std::string::npos);
  CurrentRecordKey() = {};
}

struct WordDocuments : RemoteDocuments {
  void UseConverter(const std::string& body) { programs.Use("soffice", body); }
  CStandInPrograms programs;
};

TEST_F(WordDocuments, ADocumentOpensThroughItsRtf) {
  // Writes an RTF named after its input into --outdir, and notes the input.
  UseConverter("prev=''; for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=\"$a\"; prev=\"$a\"; last=\"$a\"; done\n"
               "printf '%s' \"$last\" > \"" + (folder / "input").string() + "\"\n"
               "name=$(basename \"$last\"); printf '{\\\\rtf1 Converted\\\\par}' > \"$out/${name%.*}.rtf\"\n");
  // The extension is in capitals and the name has a second dot, so the file type must be found
  // from the last dot and without regard to case.
  const std::string doc = (folder / "a.b.DOC").string();
  std::ofstream(doc) << "word bytes";
  host.events.clear();
  EXPECT_TRUE(Open(doc));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  // "Converted" has nine letters; what the paragraph end adds after it is not compared.
  EXPECT_EQ(BodyText().substr(0, 9), "Converted");
  EXPECT_NE(unit->GetDocData()->m_bOpenedElsewhere, 0);
  // The converter read a copy of ours, which went with its RTF.
  std::ifstream input(folder / "input");
  std::string read;
  // Reads up to the first blank, which is enough because the path noted by the script is expected
  // to hold none.
  input >> read;
  // The name begins with "~kdc" and not with "a.b", so the converter was given a copy, and the
  // original still exists below.
  EXPECT_EQ(fs::path(read).filename().string().substr(0, 4), "~kdc");
  EXPECT_TRUE(FolderIsEmpty());
  EXPECT_TRUE(fs::exists(doc));

  // Without a converter the open fails after its first event, and the document converted before
  // stays on show.
  programs.UseNone();
  host.events.clear();
  ScriptedUiRunner ui;
  ui.ExpectMessage("创建Word服务失败!");
  EXPECT_FALSE(Open(doc));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));
  EXPECT_EQ(BodyText().substr(0, 9), "Converted");
  EXPECT_TRUE(FolderIsEmpty());
}

}  // namespace
