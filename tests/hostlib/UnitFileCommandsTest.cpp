// The unit's file commands through the function table, as a host calls
// them: open, save, new and save-as, with their events, refusals and damage.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "dialogs/ModifyPowerDlg.h"
#include "exchange/RemoteOpen.h"
#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "platform/File.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/support/LocalFtpServer.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "view/TableView.h"
#include "text/TextObj.h"
#include "model/WorkForm.h"

namespace {

namespace fs = std::filesystem;

// Calls the unit's file commands by their index in the library's function table and checks what a
// host would notice: the result record, the events raised, the document's path and the bytes on
// disk. The fixture saves the unit's own new document once and keeps those bytes as the reference
// for later saves. Run puts the unit's argument before the command's own. Events 5 and 7 mark the
// start of an open and a save, 6 and 8 their success, so a lone 5 or 7 means a failure. Message
// boxes and dialogs are scripted with ScriptedUiRunner, which has to be set up before the command
// that shows them.
enum Command {
  kOpenFile = 0, kSaveFile = 1, kNewFile = 2, kSaveAs = 3, kSaveAsText = 4, kSaveToFtp = 5, kSaveToTmpFile = 6, kGetFileBin = 7,
  kSetFileBin = 8, kProtectDocument = 9, kSetModifiedFlag = 11, kIsModified = 12, kGetPathName = 13,
  kSetDocProtectType = 52, kGetDispScale = 242, kSetDispScale = 243,
};

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // can be opened right after. Binary mode keeps the bytes as they are.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct SFiles : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    // The unit's own new document as it stores it: its page carries the body
    // column the view lays out, which a page read without one gets on opening.
    good = (folder / "fixture.kdc").string();
    Run(kSaveAs, {Text(good)});
    fixture = ReadFileBytes(good);
    ASSERT_FALSE(fixture.empty());
  }
  // The window goes first, while the files its document came from still exist.
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
    fs::remove_all(folder);
  }

  // The count handed to the command includes the unit's argument, so a command called with no
  // arguments of its own still gets one.
  SHostArg Run(int command, std::vector<SHostArg> args = {}) {
    args.insert(args.begin(), CTestHost::UnitArg());
    SHostArg result{};
    result.m_int64 = -1;  // what the host gave: every command clears it first
    CommandFunctionTable()[command](&result, int32_t(args.size()), args.data());
    return result;
  }
  // The last argument turns the open dialog off, so an empty path here opens nothing instead of
  // asking.
  bool Open(const std::string& path) { return Run(kOpenFile, {Text(path), Text(""), Logical(false)}).m_bool != 0; }
  std::string PathName() {
    const SHostArg r = Run(kGetPathName);
    // A null text and an empty one both read as "no path".
    return r.m_pText != nullptr ? r.m_pText : "";
  }

  // Members are built in this order and destroyed in reverse, so the configuration folder is in
  // place before the host exists and outlasts it.
  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  // The process id in the name keeps test processes running side by side out of each other's
  // files.
  fs::path folder = [] {
    const fs::path p = fs::temp_directory_path() / ("vexel-unit-files-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  std::vector<uint8_t> fixture;
  std::string good;
};

TEST_F(SFiles, OpenRaisesItsEventsAndSaveRoundTripsByteForByte) {
  EXPECT_TRUE(Open(good));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_EQ(PathName(), good);
  EXPECT_EQ(Run(kIsModified).m_bool, 0);

  host.events.clear();
  const std::string copy = (folder / "copy.kdc").string();
  EXPECT_EQ(Run(kSaveFile, {Text(copy)}).m_bool, 1);
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{7, 8}));
  EXPECT_EQ(ReadFileBytes(copy), fixture);
  // Saving under a new name moves the document to that name, unlike save as below.
  EXPECT_EQ(PathName(), copy);

  // Save as writes a copy: no events, the document keeps its path.
  host.events.clear();
  const std::string other = (folder / "other.vxf").string();
  Run(kSaveAs, {Text(other)});
  EXPECT_TRUE(host.events.empty());
  // The .vxf extension changes nothing in the content: the bytes equal those of the .kdc.
  EXPECT_EQ(ReadFileBytes(other), fixture);
  EXPECT_EQ(PathName(), copy);
}

TEST_F(SFiles, ARefusedOpenKeepsNoPathSoNothingOverwritesTheFile) {
  ASSERT_TRUE(Open(good));
  std::vector<uint8_t> newer = fixture;
  // 2006 is 0x7D6, and only its low byte is replaced.
  newer[17] = 0xD6;  // version 2006
  const std::string refused = (folder / "newer.kdc").string();
  WriteBytes(refused, newer);
  host.events.clear();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage(41654);
    EXPECT_FALSE(Open(refused));
  }
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));  // no event 6
  // By the time the version is refused the old document is gone: the path is empty and the sheet
  // carries a new document's name. A damaged file, in the next test, leaves everything in place.
  EXPECT_EQ(PathName(), "");
  EXPECT_EQ(unit->GetDocData()->GetWorkFormName(0), Gb("工作表1"));
  // Saving without a name asks for one (cancelled here): the refused file
  // is out of reach.
  {
    ScriptedUiRunner ui;
    ui.ExpectFileDialog("");
    // PathName() is empty here, so the command gets no name and has to ask.
    EXPECT_EQ(Run(kSaveFile, {Text(PathName())}).m_bool, 0);
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_FALSE(ui.FileDialogs()[0].open);
  }
  EXPECT_EQ(ReadFileBytes(refused), newer);
}

TEST_F(SFiles, ADamagedOpenKeepsTheDocumentAndItsPath) {
  ASSERT_TRUE(Open(good));
  CWorkForm* shown = unit->GetDocData()->GetWorkForm(0);
  // Three cuts: an empty file, one that stops after 20 bytes, and one that lacks just its last
  // byte.
  for (size_t keep : {size_t(0), size_t(20), fixture.size() - 1}) {
    const std::string damaged = (folder / "damaged.kdc").string();
    WriteBytes(damaged, std::vector<uint8_t>(fixture.begin(), fixture.begin() + std::ptrdiff_t(keep)));
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件“damaged.kdc”已损坏或不是有效的文档。");
    EXPECT_FALSE(Open(damaged)) << keep;
    EXPECT_EQ(PathName(), good) << keep;
    // Compares addresses, not content: the very same sheet must survive, not an equal one read
    // again.
    EXPECT_EQ(unit->GetDocData()->GetWorkForm(0), shown) << keep;
    EXPECT_EQ(unit->GetActiveView()->GetCurrentWorkForm(), shown) << keep;
  }
}

TEST_F(SFiles, OtherFormatsAndRemotePathsAreRefusedBeforeTheDocumentIsTouched) {
  ASSERT_TRUE(Open(good));
  // The rows fail at different points: letter.doc at its copy, form.PDF and the name without an
  // extension as kinds that are not opened, the HTTP address at its download, and the ftp address
  // for want of a server.
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      // No such file: its copy for the converter cannot be made.
      {(folder / "letter.doc").string(), "复制临时文件失败！"},
      {(folder / "form.PDF").string(), "暂不能打开此类文件：“form.PDF”。"},
      // A download that fails says why; nothing is opened.
      {"HTTP://127.0.0.1:9/report.kdc", "文件打不开或不存在！"},
      {"ftp:/report.kdc", "没指定服务器IP地址。"},
      {(folder / "noextension").string(), "暂不能打开此类文件：“noextension”。"},
  };
  for (const auto& [path, message] : cases) {
    host.events.clear();
    ScriptedUiRunner ui;
    ui.ExpectMessage(message);
    EXPECT_FALSE(Open(path)) << path;
    // Event 5 is raised before the path is judged, so even a refused kind tells the host that an
    // open began.
    EXPECT_EQ(host.EventIndices(), (std::vector<int>{5})) << path;
    EXPECT_EQ(PathName(), good) << path;
  }
  // An empty path without the open dialog does nothing at all.
  host.events.clear();
  // Not even event 5 is raised here, unlike the refusals above.
  EXPECT_FALSE(Open(""));
  EXPECT_TRUE(host.events.empty());
}

TEST_F(SFiles, AnRtfFileOpensIntoANewDocumentThatSavingAsksANameFor) {
  ASSERT_TRUE(Open(good));
  const std::string rtf = (folder / "x.RTF").string();
  std::ofstream(rtf, std::ios::binary) << "{\\rtf1 Hello\\par}";
  host.events.clear();
  EXPECT_TRUE(Open(rtf));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  const CWorkForm* sheet = unit->GetActiveView()->GetCurrentWorkForm();
  ASSERT_NE(sheet, nullptr);
  // The imported text lands in the sheet's body column, the one with id 0.
  const auto* body = dynamic_cast<const CTextObj*>(sheet->GetColumnById(0));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetText().substr(0, 5), "Hello");
  EXPECT_EQ(Run(kIsModified).m_bool, 0);
  // An import keeps no path, so a later save asks for a name and cannot write the unit's own
  // format over x.RTF.
  EXPECT_EQ(PathName(), "");
  EXPECT_NE(unit->GetDocData()->m_bOpenedElsewhere, 0);

  // A missing one changes nothing.
  host.events.clear();
  EXPECT_FALSE(Open((folder / "missing.rtf").string()));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));
  // The failed open has left the sheet in place, which is also why body may still be read in the
  // next line.
  EXPECT_EQ(unit->GetActiveView()->GetCurrentWorkForm(), sheet);
  EXPECT_EQ(body->GetText().substr(0, 5), "Hello");
}

TEST_F(SFiles, AFailedSaveReportsAndKeepsWhatWasThere) {
  ASSERT_TRUE(Open(good));
  // A folder in the way of the file: the rename cannot replace it.
  const fs::path inTheWay = folder / "taken.kdc";
  fs::create_directory(inTheWay);
  host.events.clear();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("无法保存文件“taken.kdc”。");
    EXPECT_EQ(Run(kSaveFile, {Text(inTheWay.string())}).m_bool, 0);
  }
  // Event 7 without 8: the save began and did not succeed.
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{7}));
  EXPECT_TRUE(fs::is_directory(inTheWay));
  // The path changes only with a successful save, so the document still belongs to its old file.
  EXPECT_EQ(PathName(), good);
  EXPECT_EQ(ReadFileBytes(good), fixture);
}

TEST_F(SFiles, NewAsksForAModifiedDocumentAndStopsWhenTheSaveFails) {
  ASSERT_TRUE(Open(good));
  // The second sheet tells the two outcomes apart: two sheets mean the old document is still
  // there, one means New replaced it.
  unit->GetDocData()->CreateWorkForm(0xE901, Gb("工作表2"));
  unit->GetDocData()->SetPathName("");  // Yes asks for a name, and the dialog is cancelled
  unit->GetDocData()->SetModified(1);
  {
    ScriptedUiRunner ui;
    // Yes leads to a save, the save finds no path and opens the file dialog, and cancelling that
    // stops New as a whole.
    ui.ExpectMessage("文档已修改，是否保存？", IDYES);
    ui.ExpectFileDialog("");
    Run(kNewFile);
  }
  EXPECT_EQ(unit->GetDocData()->GetWorkFormCount(), 2);
  EXPECT_EQ(Run(kIsModified).m_bool, 1);
  {
    ScriptedUiRunner ui;
    // No drops the changes and goes ahead without a save.
    ui.ExpectMessage("文档已修改，是否保存？", IDNO);
    Run(kNewFile);
  }
  EXPECT_EQ(unit->GetDocData()->GetWorkFormCount(), 1);
  EXPECT_EQ(Run(kIsModified).m_bool, 0);
  EXPECT_EQ(PathName(), "");
  // The view has to follow to the new document's sheet; the one it showed before went with the old
  // document.
  EXPECT_EQ(unit->GetActiveView()->GetCurrentWorkForm(), unit->GetDocData()->GetWorkForm(0));
}

TEST_F(SFiles, AnEmptyPathAsksForTheFile) {
  {
    // A cancelled open dialog: no event, nothing changed.
    ScriptedUiRunner ui;
    ui.ExpectFileDialog("");
    EXPECT_FALSE(Run(kOpenFile, {Text(""), Text(""), Logical(true)}).m_bool);
    EXPECT_EQ(ui.FileDialogs().size(), 1u);
  }
  // The dialog comes before event 5, so a cancelled one leaves the host unaware that an open was
  // asked for.
  EXPECT_TRUE(host.events.empty());
  {
    // Open: the chosen file opens inside the events.
    ScriptedUiRunner ui;
    ui.ExpectFileDialog(good);
    EXPECT_TRUE(Run(kOpenFile, {Text(""), Text(""), Logical(true)}).m_bool);
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_TRUE(ui.FileDialogs()[0].open);
  }
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_EQ(PathName(), good);
  // Save as: the copy goes where chosen; the document keeps its own path.
  const std::string copy = (folder / "chosen.kdc").string();
  {
    ScriptedUiRunner ui;
    ui.ExpectFileDialog(copy);
    // An empty name makes save as ask too, but still without touching the document's path.
    Run(kSaveAs, {Text("")});
  }
  EXPECT_EQ(ReadFileBytes(copy), fixture);
  EXPECT_EQ(PathName(), good);
}

TEST_F(SFiles, DisplayScaleKeepsToItsRange) {
  EXPECT_EQ(Run(kGetDispScale).m_int, 100);
  struct {
    int set;
    int expected;
  } cases[] = {{10, 10}, {9, 10}, {400, 400}, {401, 400}, {75, 75}};
  // Both ends belong to the range: 10 and 400 are kept, while 9 reads back as 10 and 401 as 400.
  for (const auto& c : cases) {
    Run(kSetDispScale, {Int(c.set)});
    EXPECT_EQ(Run(kGetDispScale).m_int, c.expected) << c.set;
  }
  // A command without a result clears the host's record too.
  EXPECT_EQ(Run(kSetDispScale, {Int(50)}).m_int64, 0);
}

// The bytes of a byte-set result, after its dimensions.
std::vector<uint8_t> ResultBytes(const SHostArg& result) {
  // A result without a block counts as an empty byte set.
  if (result.m_pBlock == nullptr) return {};
  SHostBytesHeader header{};
  // Copied out instead of read through a cast pointer, so the block's alignment does not matter.
  std::memcpy(&header, result.m_pBlock, sizeof header);
  const auto* data = static_cast<const uint8_t*>(result.m_pBlock) + sizeof header;
  // The bytes are copied, so the vector does not depend on what later happens to the result's
  // block.
  return std::vector<uint8_t>(data, data + header.m_nLength);
}

// The extension is in capitals and the content bare text; the import behaves as it does for RTF,
// with both events and no path kept.
TEST_F(SFiles, TextFilesOpenByTheirExtensionInAnyCaseIntoAnImportedDocument) {
  ASSERT_TRUE(Open(good));
  const std::string text = (folder / "notes.TXT").string();
  std::ofstream(text, std::ios::binary) << "plain words";
  host.events.clear();
  EXPECT_TRUE(Open(text));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  const auto* body = dynamic_cast<const CTextObj*>(unit->GetActiveView()->GetCurrentWorkForm()->GetColumnById(0));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetText().substr(0, 11), "plain words");
  EXPECT_EQ(PathName(), "");
  EXPECT_NE(unit->GetDocData()->m_bOpenedElsewhere, 0);
  // A missing one leaves the document alone.
  host.events.clear();
  EXPECT_FALSE(Open((folder / "gone.txt").string()));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));
  // Read through the pointer taken before the failed open, so the document must not have been
  // replaced.
  EXPECT_EQ(body->GetText().substr(0, 11), "plain words");
}

TEST_F(SFiles, TheOpenDialogOffersEveryFormatTheUnitReadsAndIsTheDefault) {
  ScriptedUiRunner ui;
  ui.ExpectFileDialog("");
  // With the other arguments omitted and the path empty, the dialog appears: asking is the
  // default, where Open() switches it off.
  EXPECT_EQ(Run(kOpenFile, {Text(""), kOmitted, kOmitted, kOmitted}).m_bool, 0);
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  // The filter is a list of label and pattern pairs split by bars, closed by a double bar, in the
  // GB text the library uses.
  EXPECT_EQ(ui.FileDialogs()[0].filter, Gb("Korvelzozi文件(*.kdc)|*.kdc|Vexel文件(*.vxf)|*.vxf|Word文件(*.doc)|*.doc|"
                                           "RTF文件(*.rtf)|*.rtf|文本文件(*.txt)|*.txt||"));
  EXPECT_TRUE(host.events.empty());
}

TEST_F(SFiles, AReadOnlyFolderRefusesSaveAndSaveAsAndKeepsTheOldFile) {
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  const std::string old = (locked / "old.kdc").string();
  const std::vector<uint8_t> oldBytes = {'o', 'l', 'd'};
  WriteBytes(old, oldBytes);
  // Write permission is taken from the folder, not from old.kdc: creating or renaming a file is a
  // change to its folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_TRUE(Open(good));
  host.events.clear();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件“new.kdc”是只读的，或没有写入的权限。");
    EXPECT_EQ(Run(kSaveFile, {Text((locked / "new.kdc").string())}).m_bool, 0);
    // Queued only after the first save has used up its message, in the same runner.
    ui.ExpectMessage("文件“old.kdc”是只读的，或没有写入的权限。");
    Run(kSaveAs, {Text(old)});
  }
  // The single 7 comes from the save; save as raises no events, whether it fails or not.
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{7}));
  EXPECT_EQ(ReadFileBytes(old), oldBytes);
  EXPECT_FALSE(fs::exists(locked / "new.kdc"));
  EXPECT_EQ(PathName(), good);
  // Must come before TearDown, which cannot delete what is inside a folder it may not write to.
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(SFiles, SaveToTmpFileTakesOnlyABareName) {
  ASSERT_TRUE(Open(good));
  host.events.clear();
  const SHostArg saved = Run(kSaveToTmpFile, {Text("report.kdc")});
  const std::string path = ResultText(saved);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(fs::path(path).filename(), "report.kdc");
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{7, 8}));
  EXPECT_EQ(ReadFileBytes(path), fixture);
  // Like an ordinary save, this one moves the document to the file it wrote.
  EXPECT_EQ(PathName(), path);
  // Only this user reads the folder.
  EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);

  // A file one level above the save folder, exactly where "../" and its name would lead. If such a
  // name got through, the sentinel would be overwritten and the comparison at the end would
  // notice.
  const fs::path above = fs::path(path).parent_path().parent_path() / ("sentinel-" + std::to_string(::getpid()));
  const std::vector<uint8_t> sentinel = {'s', 'e', 'n', 't'};
  WriteBytes(above, sentinel);
  const std::string leaf = above.filename().string();
  // Covers the empty name, steps upwards with either slash, a subfolder, a full path, a control
  // character and a backslash inside a name. The literal with \x01 is split because b is a hex
  // digit and would otherwise be read as part of the escape.
  const std::string refused[] = {"", "../" + leaf, "..\\" + leaf, "..", "sub/" + leaf, above.string(),
                                 std::string("a\x01") + "b", "x\\y"};
  for (const std::string& name : refused) {
    host.events.clear();
    // A refusal shows only as an empty result; the host gets no event for it.
    EXPECT_EQ(ResultText(Run(kSaveToTmpFile, {Text(name)})), "") << name;
    EXPECT_TRUE(host.events.empty()) << name;
  }
  EXPECT_EQ(ReadFileBytes(above.string()), sentinel);
  EXPECT_EQ(PathName(), path);
  fs::remove(above);
}

TEST_F(SFiles, GetFileBinThenSetFileBinReopensAnEqualDocument) {
  ASSERT_TRUE(Open(good));
  const SHostArg got = Run(kGetFileBin);
  const std::vector<uint8_t> bytes = ResultBytes(got);
  EXPECT_EQ(bytes, fixture);
  host.events.clear();
  SHostArg content{};
  // The block goes back exactly as it was received, header included, so what one command gives is
  // valid input for the other.
  content.m_pBlock = got.m_pBlock;
  content.m_dtDataType = kHostTypeBytes;
  const std::string reopened = ResultText(Run(kSetFileBin, {content}));
  // The command answers with the path of the temporary file it opened, and that path becomes the
  // document's.
  EXPECT_EQ(fs::path(reopened).filename(), "TempVexel.vxf");
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_EQ(PathName(), reopened);
  const std::string copy = (folder / "again.kdc").string();
  EXPECT_EQ(Run(kSaveFile, {Text(copy)}).m_bool, 1);
  EXPECT_EQ(ReadFileBytes(copy), fixture);

  // Bytes that are no document: the message of a damaged file, and the
  // document stays.
  const uint8_t junk[] = {1, 0, 0, 0, 3, 0, 0, 0, 'b', 'a', 'd'};
  content.m_pBlock = const_cast<uint8_t*>(junk);
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件“TempVexel.vxf”已损坏或不是有效的文档。");
    // The path is returned even though the open failed; the failure shows in the message and in
    // the document's unchanged path.
    EXPECT_EQ(fs::path(ResultText(Run(kSetFileBin, {content}))).filename(), "TempVexel.vxf");
  }
  EXPECT_EQ(PathName(), copy);
}

TEST_F(SFiles, ProtectionTypesAndTheModifiedFlag) {
  // The order of rows matters: 3 and -1 are refused and leave the 2 stored by the first row. Only
  // the low 16 bits count, so 0x10002 is taken as 2.
  const struct {
    int32_t type;
    bool accepted;
    int32_t stored;
  } cases[] = {{2, true, 2}, {3, false, 2}, {-1, false, 2}, {1, true, 1}, {0, true, 0}, {0x10002, true, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(Run(kSetDocProtectType, {Int(c.type)}).m_bool != 0, c.accepted) << c.type;
    EXPECT_EQ(unit->GetDocData()->m_nProtectMode, c.stored) << c.type;
  }
  Run(kSetModifiedFlag, {Logical(true)});
  EXPECT_EQ(Run(kIsModified).m_bool, 1);
  Run(kSetModifiedFlag, {Logical(false)});
  EXPECT_EQ(Run(kIsModified).m_bool, 0);
}

TEST_F(SFiles, ProtectDocumentAsksThePasswordFirst) {
  CVexelData* doc = unit->GetDocData();
  // Set directly on the document, not through a command, so the modified flag is still clear when
  // the wrong password is tried.
  doc->m_nProtectMode = kProtectReadOnly;
  doc->m_strProtectPassword = "pw";
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog("VEXEL_IDD_INPUT_MODIFY_PASSWORD_DLG")
        .SetText(CInputModifyPasswordDlg::kPasswordEdit, "nope")
        .Click(IDOK);
    ui.ExpectMessage("错误的密码，不能撤消保护!");
    Run(kProtectDocument);
  }
  EXPECT_EQ(doc->m_nProtectMode, kProtectReadOnly);
  // A wrong password ends the command at its message: the second dialog never opens and the
  // document does not count as modified.
  EXPECT_EQ(Run(kIsModified).m_bool, 0);
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog("VEXEL_IDD_INPUT_MODIFY_PASSWORD_DLG")
        .SetText(CInputModifyPasswordDlg::kPasswordEdit, "pw")
        .Click(IDOK);
    // Opens only after the right password. Its remove button clears the mode and the password
    // together and marks the document modified.
    ui.ExpectDialog("VEXEL_IDD_MODIFY_POWER_DLG").Click(CModifyPowerDlg::kRemoveButton);
    Run(kProtectDocument);
  }
  EXPECT_EQ(doc->m_nProtectMode, kProtectNone);
  EXPECT_EQ(doc->m_strProtectPassword, "");
  EXPECT_EQ(Run(kIsModified).m_bool, 1);
}

TEST_F(SFiles, SaveAsTextWritesTheSheetsText) {
  const std::string text = (folder / "out.txt").string();
  EXPECT_EQ(Run(kSaveAsText, {Text(text)}).m_bool, 1);
  EXPECT_TRUE(fs::exists(text));
  ScriptedUiRunner ui;
  ui.ExpectMessage("打不开文件!");
  // Missing folders on the way are not created; the write fails with a message and answers false.
  EXPECT_EQ(Run(kSaveAsText, {Text((folder / "no" / "such" / "out.txt").string())}).m_bool, 0);
}

TEST_F(SFiles, AnAddressInAnyCaseOpensItsDownloadWhichGoesAfterwards) {
  CLocalHttpServer server;
  server.Put("/report.kdc", CLocalHttpServer::SAnswer(200, std::string(fixture.begin(), fixture.end())));
  server.Put("/notes.txt", CLocalHttpServer::SAnswer(200, "remote words"));
  for (const char* name : {"/report.kdc", "/notes.txt"}) {
    const std::string url = "HtTp://" + server.Url(name).substr(7);
    host.events.clear();
    EXPECT_TRUE(Open(url)) << name;
    EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6})) << name;
    // The local copy is gone once the document holds what it read.
    const fs::path folder = RemoteFolder().GetPath();
    EXPECT_TRUE(fs::is_empty(folder)) << name;
  }
  const auto* body = dynamic_cast<const CTextObj*>(unit->GetActiveView()->GetCurrentWorkForm()->GetColumnById(0));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetText().substr(0, 12), "remote words");
  // A missing one: its message, and the document stays.
  host.events.clear();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件打不开或不存在！");
    EXPECT_FALSE(Open(server.Url("/missing.kdc")));
  }
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5}));
  EXPECT_EQ(body->GetText().substr(0, 12), "remote words");
}

TEST_F(SFiles, SaveToFtpUploadsAndForgetsTheLogin) {
  CLocalFtpServer server;
  // The upload needs a real server process, so without one the test is skipped, not failed.
  if (!CLocalFtpServer::Installed()) GTEST_SKIP() << "no FTP server for the tests (python3-pyftpdlib)";
  ASSERT_TRUE(server.IsRunning());
  ASSERT_TRUE(Open(good));
  const SHostArg done = Run(kSaveToFtp, {Text(server.Server()), Text(server.Options().user),
                                         Text(server.Options().password), Text("/up.kdc")});
  EXPECT_EQ(done.m_bool, 1);
  EXPECT_EQ(ReadFileBytes(server.Root() + "/up.kdc"), fixture);
  // The account remembers the server for next time, but the user and password given for this
  // upload are cleared from it.
  EXPECT_EQ(unit->GetFtpAccount().server, server.Server());
  EXPECT_EQ(unit->GetFtpAccount().user, "");
  EXPECT_EQ(unit->GetFtpAccount().password, "");
  EXPECT_EQ(PathName(), good);
  // A new document goes up as a copy and keeps no path.
  Run(kNewFile);
  // The document has no path to fall back on here, and the upload must not give it one.
  EXPECT_EQ(Run(kSaveToFtp, {Text(server.Server()), Text(server.Options().user), Text(server.Options().password),
                            Text("/new.kdc")})
                .m_bool,
            1);
  EXPECT_TRUE(fs::exists(server.Root() + "/new.kdc"));
  EXPECT_EQ(PathName(), "");
}

TEST_F(SFiles, AnUnknownUnitDoesNothing) {
  // Built by hand because Run puts in the fixture's own unit; 99 is a number no unit was created
  // with.
  std::vector<SHostArg> args{CTestHost::UnitArg(99), Text(good)};
  SHostArg result{};
  result.m_int64 = -1;
  CommandFunctionTable()[kOpenFile](&result, int32_t(args.size()), args.data());
  EXPECT_EQ(result.m_int64, 0);  // cleared: never what the record held before
  EXPECT_TRUE(host.events.empty());
}

}  // namespace
