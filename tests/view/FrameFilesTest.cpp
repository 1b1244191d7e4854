/*
 * Drives a document frame through saving, opening, starting anew, exporting page bitmaps and
 * removing protection, with real files in a folder of the test's own. The fixture supplies paths
 * and a ready two-sheet file. Tests that meet a prompt queue its answer on a ScriptedUiRunner
 * before the call that raises it, in the order in which the prompts appear. The frame's open, save
 * and new calls return 1 when done and 0 when refused or cancelled. That result is then checked
 * against what remains: path, sheet count, modified flag and the bytes on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/File.h"
#include "platform/Dialog.h"
#include "platform/Dib.h"
#include "platform/Gb2312.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"

namespace {

constexpr char kSavePrompt[] = "文档已修改，是否保存？";

std::vector<uint8_t> Bytes(const std::string& path) { return ReadFileBytes(path); }

// The stream is a temporary that closes at the end of the statement, so the bytes can be read as
// soon as this returns. Existing content is replaced, and an empty vector leaves an empty file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by the
// next.
class FrameFiles : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return folder.Path() + "/" + name; }
  // A saved document of two sheets, the second named "two".
  std::string SavedTwoSheets(const char* name) {
    // This frame is destroyed on return. A test therefore opens the file with a frame that never
    // held its content.
    SFrameHost host;
    host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
    host.Doc().RenameWorkForm(1, "two");
    // Sheets in id order, as a load numbers them.
    host.frame.ActivateWorkForm(0);
    const std::string path = PathOf(name);
    EXPECT_EQ(host.frame.SaveDocument(path), 1);
    return path;
  }
  // A member, so it outlives the frames and runners that are local to a test body.
  CScopedConfigFolder folder;
};

// Saving what was just loaded must reproduce the first file exactly, so a value lost, defaulted or
// reordered by the load shows up as a difference in bytes.
TEST_F(FrameFiles, SaveAndOpenRoundTripByteForByte) {
  const std::string first = SavedTwoSheets("a.kdc");
  SFrameHost host;
  ASSERT_EQ(host.frame.OpenDocument(first, "", false, false), 1);
  EXPECT_EQ(host.Doc().GetPathName(), first);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 2);
  EXPECT_EQ(host.Doc().GetWorkFormName(1), "two");
  EXPECT_EQ(host.Doc().IsModified(), 0);
  ExpectFrameInvariants(host.frame);
  const std::string second = PathOf("b.kdc");
  ASSERT_EQ(host.frame.SaveDocument(second), 1);
  EXPECT_EQ(Bytes(first), Bytes(second));
  // A save under another name moves the document to that name.
  EXPECT_EQ(host.Doc().GetPathName(), second);
}

TEST_F(FrameFiles, SaveAsAlwaysAsksAndAddsTheExtension) {
  SFrameHost host;
  // The document already has a path, so a plain save would not need to ask. Save As must do so all
  // the same.
  ASSERT_EQ(host.frame.SaveDocument(PathOf("named.kdc")), 1);
  ScriptedUiRunner ui;
  // The name is given without an extension, and the path checked below must end in .kdc.
  ui.ExpectFileDialog(PathOf("other"));
  host.Command(ID_FILE_SAVE_AS);
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(ui.FileDialogs()[0].open);
  EXPECT_EQ(ui.FileDialogs()[0].defaultExt, "kdc");
  EXPECT_EQ(host.Doc().GetPathName(), PathOf("other.kdc"));
  EXPECT_TRUE(FileExists(PathOf("other.kdc")));
  // A cancelled dialog saves nothing.
  ui.ExpectFileDialog("");
  EXPECT_EQ(host.frame.SaveDocument(""), 0);
}

TEST_F(FrameFiles, OpeningAskedForOffersBothOwnFormats) {
  const std::string path = SavedTwoSheets("asked.vxf");
  SFrameHost host;
  ScriptedUiRunner ui;
  // The third argument decides whether an empty path brings up the dialog. Here it is false and
  // nothing is queued.
  EXPECT_EQ(host.frame.OpenDocument("", "", false, false), 0);  // no dialog without ask
  ui.ExpectFileDialog(Gb2312ToUtf8(path));
  EXPECT_EQ(host.frame.OpenDocument("", "", true, false), 1);
  // The filter is made of pairs of description and pattern separated by bars, and a double bar
  // ends the list.
  EXPECT_EQ(Gb2312ToUtf8(ui.FileDialogs().at(0).filter), "Korvelzozi文件(*.kdc)|*.kdc|Vexel文件(*.vxf)|*.vxf||");
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 2);
}

TEST_F(FrameFiles, AfterAnOpenFromElsewhereSaveAsksOnce) {
  SFrameHost host;
  ASSERT_EQ(host.frame.SaveDocument(PathOf("fetched.kdc")), 1);
  // The document has a path, yet this flag makes the next save ask for one. Saving under the
  // chosen name must clear that state, so the second save is silent.
  host.Doc().m_bOpenedElsewhere = 1;
  ScriptedUiRunner ui;
  ui.ExpectFileDialog(PathOf("mine.kdc"));
  host.Command(ID_FILE_SAVE);
  EXPECT_EQ(host.Doc().GetPathName(), PathOf("mine.kdc"));
  host.Command(ID_FILE_SAVE);  // no dialog now
  EXPECT_EQ(ui.FileDialogs().size(), 1u);
}

TEST_F(FrameFiles, ReadOnlyFilesAreNeitherOpenedNorReplaced) {
  const std::string path = SavedTwoSheets("locked.kdc");
  const std::vector<uint8_t> before = Bytes(path);
  // Mode 0444 leaves the file readable but not writable. The open below is refused as well,
  // although reading alone would be permitted.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  SFrameHost host;
  ScriptedUiRunner ui;
  ui.ExpectMessage("文件“locked.kdc”是只读的，或没有写入的权限。");
  EXPECT_EQ(host.frame.SaveDocument(path), 0);
  EXPECT_EQ(Bytes(path), before);
  // The refused save must not leave its target behind as the document's path.
  EXPECT_EQ(host.Doc().GetPathName(), "");
  ui.ExpectMessage("没有读取文件“locked.kdc”的权限。");
  EXPECT_EQ(host.frame.OpenDocument(path, "", false, false), 0);
  // The frame still shows its own single sheet, not the two of the file.
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
  // The mask isolates the icon bits, so the button flags do not matter.
  EXPECT_EQ(ui.Messages().at(0).flags & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(FrameFiles, AWriteFailingMidwayLeavesTheOldFile) {
  const std::string path = SavedTwoSheets("big.kdc");
  const std::vector<uint8_t> before = Bytes(path);
  SFrameHost host;
  // Twenty more sheets make the content far larger than the 64 bytes allowed below, so the write
  // must fail partway.
  for (int i = 0; i < 20; ++i) host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  // The file size limit stops the write after a few bytes.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
  // the write returns an error that the save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, which lets the process raise the soft
  // one again afterwards.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ScriptedUiRunner ui;
  ui.ExpectMessage("无法保存文件“big.kdc”。");
  // The result is kept and checked only after the limit and the handler are restored, since the
  // limit holds for every file the process writes, including a test log.
  const int saved = host.frame.SaveDocument(path);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(Bytes(path), before);
  // The changes are still unsaved, so a failed save must not clear the flag.
  EXPECT_EQ(host.Doc().IsModified(), 1);
}

TEST_F(FrameFiles, ARefusedOpenKeepsNoPathAndNeverOverwritesTheFile) {
  std::string path = SavedTwoSheets("newer.kdc");
  std::vector<uint8_t> bytes = Bytes(path);
  // The format version follows the document type and the identification text.
  const size_t versionAt = 2 + 1 + bytes[2];
  // Read low byte first, the two bytes give 0x7FFF, the largest signed 16-bit value, which is
  // above any version the program accepts.
  bytes[versionAt] = 0xFF;
  bytes[versionAt + 1] = 0x7F;
  WriteBytes(path, bytes);
  SFrameHost host;
  // Gives the frame a path beforehand, so the empty path expected below shows that the refused
  // open dropped it.
  ASSERT_EQ(host.frame.SaveDocument(PathOf("previous.kdc")), 1);
  ScriptedUiRunner ui;
  ui.ExpectMessage(41654);  // made by a newer version
  EXPECT_EQ(host.frame.OpenDocument(path, "", false, false), 0);
  EXPECT_EQ(host.Doc().GetPathName(), "");
  EXPECT_EQ(host.Doc().GetFileTitle(), "");
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
  ExpectFrameInvariants(host.frame);
  ui.ExpectFileDialog("");
  // With no path the save has to ask, and the cancelled dialog ends it. The refused file therefore
  // keeps its bytes.
  EXPECT_EQ(host.frame.SaveDocument(host.Doc().GetPathName()), 0);
  EXPECT_EQ(Bytes(path), bytes);
}

TEST_F(FrameFiles, ADamagedFileKeepsThePreviousDocumentAndPath) {
  const std::string good = SavedTwoSheets("good.kdc");
  std::vector<uint8_t> bytes = Bytes(good);
  // Three kinds of damage: no content at all, the first half only, and a complete file with one
  // byte too many. The last is refused only if the load notices what is left over at the end.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty.kdc", {}},
      {"cut.kdc", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2))},
      {"tail.kdc", [&] { auto b = bytes; b.push_back(0); return b; }()},
  };
  // One frame serves all cases, so each failed open starts from the state the one before it left.
  SFrameHost host;
  ASSERT_EQ(host.frame.OpenDocument(good, "", false, false), 1);
  for (const auto& c : cases) {
    WriteBytes(PathOf(c.name), c.bytes);
    ScriptedUiRunner ui;
    ui.ExpectMessage(std::string("文件“") + c.name + "”已损坏或不是有效的文档。");
    EXPECT_EQ(host.frame.OpenDocument(PathOf(c.name), "", false, false), 0) << c.name;
    // Unlike a file from a newer version, a damaged one leaves the previous path in place together
    // with its document.
    EXPECT_EQ(host.Doc().GetPathName(), good) << c.name;
    EXPECT_EQ(host.Doc().GetWorkFormCount(), 2) << c.name;
    ExpectFrameInvariants(host.frame);
  }
}

TEST_F(FrameFiles, OpenFileTakesOnlyOwnFormatsOnLocalPaths) {
  SFrameHost host;
  // A second sheet makes the count 2, which tells the untouched document from a fresh one with a
  // single sheet.
  host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/tmp/report.doc", "暂不能打开此类文件：“report.doc”。"},
      {"/tmp/letter.RTF", "暂不能打开此类文件：“letter.RTF”。"},
      {"http://host/a.kdc", "暂不能打开远程文件：“a.kdc”。"},
      {"ftp://host/b.vxf", "暂不能打开远程文件：“b.vxf”。"},
  };
  for (const auto& c : cases) {
    ScriptedUiRunner ui;
    ui.ExpectMessage(c.message);
    // The first two paths are refused for their extension, in either case of letters. The last two
    // have extensions of the program's own, so it is the URL scheme that stops them.
    EXPECT_EQ(host.frame.OpenFile(c.path, "", false, false), 0) << c.path;
    EXPECT_EQ(host.Doc().GetWorkFormCount(), 2) << c.path;
  }
  // The extension is in capitals, so the comparison must ignore case here as well.
  const std::string own = SavedTwoSheets("UPPER.VXF");
  // The inserted sheet left the document modified. Without this reset the open would first ask
  // whether to save, and no answer is queued.
  host.Doc().SetModified(0);
  EXPECT_EQ(host.frame.OpenFile(own, "", false, false), 1);
}

TEST_F(FrameFiles, TheOpensSavePromptStopsOnCancelOrAFailedSave) {
  const std::string other = SavedTwoSheets("other.kdc");
  SFrameHost host;
  host.Doc().SetModified(1);
  ScriptedUiRunner ui;
  ui.ExpectMessage(kSavePrompt, IDCANCEL);
  EXPECT_EQ(host.frame.OpenDocument(other, "", false, false), 0);
  // Yes leads to a save, and a document without a path asks for one. An empty answer stands for a
  // cancelled file dialog, which must stop the open too.
  ui.ExpectMessage(kSavePrompt, IDYES);
  ui.ExpectFileDialog("");  // the unnamed document's save is cancelled
  EXPECT_EQ(host.frame.OpenDocument(other, "", false, false), 0);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
  // No discards the changes, so the open goes ahead without a file dialog.
  ui.ExpectMessage(kSavePrompt, IDNO);
  EXPECT_EQ(host.frame.OpenDocument(other, "", false, false), 1);
}

TEST_F(FrameFiles, NewWithAFailingSaveKeepsTheDocument) {
  SFrameHost host;
  host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  const std::string path = PathOf("kept.kdc");
  ASSERT_EQ(host.frame.SaveDocument(path), 1);
  // Made read-only after the first save. The save behind the prompt then has a path and asks for
  // none, but cannot write.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  host.Doc().SetModified(1);
  ScriptedUiRunner ui;
  ui.ExpectMessage(kSavePrompt, IDYES);
  ui.ExpectMessage("文件“kept.kdc”是只读的，或没有写入的权限。");
  EXPECT_EQ(host.frame.NewDocument(), 0);
  // Both sheets and the path must survive, since going on after the failed save would lose the
  // changes.
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 2);
  EXPECT_EQ(host.Doc().GetPathName(), path);
  EXPECT_EQ(ui.Messages().at(0).flags & MB_ICONMASK, MB_ICONQUESTION);
}

TEST_F(FrameFiles, NewLeavesOneSheetAndOneViewEvenWithSheetsNeverShown) {
  auto doc = std::make_unique<CVexelData>();
  doc->NewDocument();
  // These sheets are added to the document directly, so no view exists for them until they are
  // activated.
  doc->CreateWorkForm(kFirstWorkFormId + 1, "b");
  doc->CreateWorkForm(kFirstWorkFormId + 2, "c");
  SFrameHost host(CSize(640, 480), std::move(doc));
  host.frame.ActivateWorkForm(1);
  // Three sheets but only two views: the third was never shown, and starting anew has to remove it
  // all the same.
  ASSERT_EQ(host.frame.GetViewCount(), 2);
  EXPECT_EQ(host.frame.NewDocument(), 1);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
  EXPECT_EQ(host.frame.GetViewCount(), 1);
  EXPECT_EQ(host.Doc().GetPathName(), "");
  // The default name continues from the single new sheet, so the numbering takes no account of the
  // sheets removed.
  EXPECT_EQ(Gb2312ToUtf8(host.frame.InsertWorkForm(SheetPosition::kLast, nullptr)), "工作表2");
  ExpectFrameInvariants(host.frame);
}

TEST_F(FrameFiles, TheOpenCommandOpensOnlyThePendingFile) {
  const std::string path = SavedTwoSheets("pending.kdc");
  SFrameHost host;
  ScriptedUiRunner ui;  // nothing may be asked
  // With no pending file the command does nothing. It does not fall back to a file dialog.
  host.Command(ID_FILE_OPEN);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
  // A command button names the file through its view.
  host.View().SetFrameOpenPath(path);
  host.Command(ID_FILE_OPEN);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 2);
  // Brings the count back to 1, so a second open of the same file would be noticed.
  host.Command(ID_FILE_NEW);
  host.Command(ID_FILE_OPEN);  // cleared after use
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
}

TEST_F(FrameFiles, PageBitmapsAreNumberedOnlyForSeveralPages) {
  SFrameHost host;
  ScriptedUiRunner ui;
  // With one page the chosen name is used as it stands, without a number.
  ui.ExpectFileDialog(PathOf("single.bmp"));
  host.Command(ID_EXPORT_PAGE_BITMAPS);
  EXPECT_EQ(ui.FileDialogs().at(0).defaultExt, "bmp");
  EXPECT_TRUE(FileExists(PathOf("single.bmp")));
  EXPECT_FALSE(FileExists(PathOf("single1.bmp")));
  host.View().AppendPage();
  host.View().AppendPage();
  // Now there are three pages. The number goes before the extension, starting at 1, and no file
  // gets the bare name.
  ui.ExpectFileDialog(PathOf("report.bmp"));
  host.Command(ID_EXPORT_PAGE_BITMAPS);
  for (const char* name : {"report1.bmp", "report2.bmp", "report3.bmp"}) EXPECT_TRUE(FileExists(PathOf(name))) << name;
  EXPECT_FALSE(FileExists(PathOf("report.bmp")));
  CDib first;
  std::string error;
  ASSERT_TRUE(first.ReadBmp(Bytes(PathOf("report1.bmp")), &error)) << error;
  // The width 2100 is in tenths of a millimetre and an inch has 254 of them: 2100 * 96 / 254 is
  // about 793.7, so 794 pixels, with one pixel of tolerance.
  EXPECT_NEAR(first.Width(), MulDiv(2100, 96, 254), 1);  // A4 at 100 %
}

TEST_F(FrameFiles, RemovingProtectionNeedsItsPassword) {
  SFrameHost host;
  host.Doc().m_nProtectMode = kProtectFormFill;
  host.Doc().m_strProtectPassword = "pw";
  ScriptedUiRunner ui;
  // The wrong password closes this dialog and brings the message. The protection must still be in
  // force afterwards.
  ui.ExpectDialog("VEXEL_IDD_INPUT_MODIFY_PASSWORD_DLG").SetText(1018, "wrong").Click(IDOK);
  ui.ExpectMessage("错误的密码，不能撤消保护!");
  host.Command(ID_PROTECT_DOCUMENT);
  EXPECT_EQ(host.Doc().m_nProtectMode, kProtectFormFill);
  ui.ExpectDialog("VEXEL_IDD_INPUT_MODIFY_PASSWORD_DLG").SetText(1018, "pw").Click(IDOK);
  // Opens only after the right password, with the current mode checked and the password already in
  // both edits.
  ui.ExpectDialog("VEXEL_IDD_MODIFY_POWER_DLG")
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(1345), 1);
        EXPECT_EQ(d.GetDlgItemText(1018), "pw");
        EXPECT_EQ(d.GetDlgItemText(1019), "pw");
      })
      .Click(3);
  host.Command(ID_PROTECT_DOCUMENT);
  EXPECT_EQ(host.Doc().m_nProtectMode, kProtectNone);
  // Removing the protection also clears its password and counts as a change to the document.
  EXPECT_EQ(host.Doc().m_strProtectPassword, "");
  EXPECT_EQ(host.Doc().IsModified(), 1);
}

}  // namespace
