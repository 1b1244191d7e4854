// Plain text files through the view: a dictated file inserted at the caret
// as one undo step, and the body text saved as a file that a failed write
// leaves as it was.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/File.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/TextTool.h"

namespace {

struct STextFileView : SViewHost {
  STextFileView() : SViewHost(CSize(900, 700)) {
    std::filesystem::create_directory(folder);
    // A click into the body puts the caret there, and the insertions need one.
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  }
  std::string DocText() { return static_cast<CTextTool*>(view.GetTextTool())->GetDocText(&view); }
  std::string Path(const char* name) const { return (folder / name).string(); }
  void WriteFile(const char* name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const char* name) const {
    const std::vector<uint8_t> bytes = ReadFileBytes(Path(name));
    return {bytes.begin(), bytes.end()};
  }

  CScopedConfigFolder config;
  // Declared after config because its initial value uses that folder's path.
  std::filesystem::path folder = std::filesystem::path(config.Path()) / "files";
};

TEST(TextFiles, AFileIsInsertedAtTheCaretAsOneUndoStep) {
  STextFileView h;
  const std::string before = h.DocText();
  h.WriteFile("dictated.txt", std::string(600, 'a') + "\r\nb");
  EXPECT_EQ(h.view.InsertTextFile(h.Path("dictated.txt")), 1);
  // The file's two-byte line break becomes one character, so the text is 600 + 2 = 602 long.
  // Asking for 603 also shows that nothing follows the b.
  EXPECT_EQ(h.DocText().substr(0, 603), std::string(600, 'a') + "\rb") << "the line break is a paragraph";
  h.view.UndoManager().Undo();
  EXPECT_EQ(h.DocText(), before);
}

TEST(TextFiles, AMissingPathIsSilentAndAnUnreadableOneSaysSo) {
  ScriptedUiRunner ui;
  STextFileView h;
  EXPECT_EQ(h.view.InsertTextFile(h.Path("missing.txt")), 0);
  // A folder with a file's name exists but can't be read as one, which sets it apart from the
  // missing path above.
  std::filesystem::create_directory(h.folder / "folder.txt");
  ui.ExpectMessage(41550);
  EXPECT_EQ(h.view.InsertTextFile(h.Path("folder.txt")), 0);
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
}

TEST(TextFiles, SavingWritesPairsAndAFailedWriteLeavesTheOldFile) {
  ScriptedUiRunner ui;
  STextFileView h;
  h.view.InsertTextAtCaret("a\nb");
  ASSERT_EQ(h.view.SaveAsTextFile(h.Path("saved.txt")), 1);
  const std::string saved = h.ReadFile("saved.txt");
  EXPECT_EQ(saved, "a\r\nb");

  // The write stops at the file-size limit, halfway through the new text.
  h.view.InsertTextAtCaret(std::string(20 * 1024, 'x'));
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // the view can handle.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, since a process may raise that again up to the hard limit. 8
  // KB is well short of the 20 KB text.
  small.rlim_cur = 8 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = h.view.SaveAsTextFile(h.Path("saved.txt"));
  // Limit and signal are put back before the checks, so that a failure report or a later test can
  // still write files.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(h.ReadFile("saved.txt"), saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.folder), {}), 1) << "no temporary file left";
}

TEST(TextFiles, NothingIsInsertedWithoutACaretObject) {
  STextFileView h;
  h.view.SetCurrentWorkForm(nullptr);
  EXPECT_EQ(h.view.InsertTextAtCaret("a"), 0);
  // The form is set again so that the host is torn down in its usual state.
  h.view.SetCurrentWorkForm(h.Sheet());
}

}  // namespace
