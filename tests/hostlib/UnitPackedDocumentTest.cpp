// The document as packed text through the unit: a copy of what a save
// writes, and back through the unit's open without a path to save to.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Base64Codec.h"
#include "base/ZipFile.h"
#include "exchange/PackedDocument.h"
#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the comparisons need. A file that cannot be
// opened reads as empty, so callers first assert that it was written.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test starts from a document with one text frame, already saved to a path, so that a
// changed path or a lost object shows. The folder member must stay ahead of the original path,
// which is built from it.
struct SUnitPacked : testing::Test {
  void SetUp() override {
    fs::create_directories(folder);
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CTableView* view = unit->GetActiveView();
    auto frame = std::make_unique<CTextFrame>(unit->GetDocData(), CRect(100, 100, 2000, 400));
    frame->SetFieldName("Name");
    view->GetCurrentWorkForm()->GetPage(0)->AddObject(view, std::move(frame), true);
    ASSERT_TRUE(unit->SaveFile(original));
    // Creation and the save may have raised events; they are dropped so that a test sees only
    // those of its own calls.
    host.events.clear();
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
    fs::remove_all(folder);
  }
  size_t Objects() { return unit->GetDocData()->GetWorkForm(0)->GetPage(0)->Objects().size(); }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("vexel-unit-packed-" + std::to_string(::getpid()));
  std::string original = (folder / "report.kdc").string();
};

TEST_F(SUnitPacked, PackingIsACopyOfTheSavedFile) {
  // Set by hand, so that packing which cleared the flag as a save does would be noticed.
  unit->GetDocData()->SetModified(1);
  const std::string packed = unit->GetPackedDocument();
  ASSERT_FALSE(packed.empty());
  EXPECT_TRUE(host.EventIndices().empty());
  EXPECT_EQ(unit->GetDocData()->GetPathName(), original);
  EXPECT_EQ(unit->GetDocData()->IsModified(), 1);

  // Unpacked by hand it is the file a save writes, byte for byte.
  std::vector<uint8_t> zip;
  ASSERT_TRUE(Base64DecodeChecked(packed, zip));
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // unzip reads the file.
  std::ofstream(folder / "packed.zip", std::ios::binary).write(reinterpret_cast<const char*>(zip.data()),
                                                                std::streamsize(zip.size()));
  ASSERT_EQ(UnzipFirstFile((folder / "packed.zip").string(), (folder / "unpacked.kdc").string()), 1);
  ASSERT_TRUE(unit->SaveAs((folder / "direct.kdc").string()));
  EXPECT_EQ(ReadAll(folder / "unpacked.kdc"), ReadAll(folder / "direct.kdc"));

  // A save afterwards goes to the document's own file.
  ASSERT_TRUE(unit->SaveFile(unit->GetDocData()->GetPathName()));
  EXPECT_EQ(ReadAll(original), ReadAll(folder / "direct.kdc"));
}

TEST_F(SUnitPacked, PackedTextOpensWithoutAPath) {
  const std::string packed = unit->GetPackedDocument();
  // The document is emptied after packing, so the one object counted later can only have come from
  // the packed text.
  ASSERT_TRUE(unit->NewFile());
  ASSERT_EQ(Objects(), 0u);
  // Wrapped as hosts wrap Base64.
  std::string wrapped;
  // Each piece of 64 characters, the shorter last one included, ends in a line break that the
  // decoder has to skip.
  for (size_t i = 0; i < packed.size(); i += 64) wrapped += packed.substr(i, 64) + "\r\n";
  ASSERT_TRUE(unit->OpenPackedDocument(wrapped));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_EQ(Objects(), 1u);
  EXPECT_EQ(unit->GetDocData()->GetPathName(), "");
  EXPECT_EQ(unit->GetDocData()->IsModified(), 0);
}

TEST_F(SUnitPacked, DamagedPackedTextLeavesTheDocument) {
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件格式有误，解压文件失败！");
    const std::string notZip = "not a zip archive";
    // This is valid Base64, so it passes the decoding and fails at the unzip, which is the step
    // that shows the message.
    EXPECT_FALSE(unit->OpenPackedDocument(Base64Encode(reinterpret_cast<const uint8_t*>(notZip.data()), notZip.size())));
  }
  const std::string packed = unit->GetPackedDocument();
  // These two fail in the decoding itself: one has a character outside the alphabet, the other
  // lacks its last character and so breaks the groups of four. No message is scripted for them.
  EXPECT_FALSE(unit->OpenPackedDocument(packed.substr(0, 10) + "#" + packed.substr(10)));
  EXPECT_FALSE(unit->OpenPackedDocument(packed.substr(0, packed.size() - 1)));
  EXPECT_TRUE(host.EventIndices().empty());
  EXPECT_EQ(unit->GetDocData()->GetPathName(), original);
  EXPECT_EQ(Objects(), 1u);

  // An archive whose entry is larger than the limit never reaches the open.
  ScriptedUiRunner ui;
  ui.ExpectMessage("文件格式有误，解压文件失败！");
  bool opened = false;
  // The free function is called directly to pass a limit of 16 bytes. The callback would set the
  // flag, so a false flag proves it never ran.
  EXPECT_FALSE(OpenPackedDocument(packed, [&](const std::string&) { return opened = true; }, 16));
  EXPECT_FALSE(opened);
}

}  // namespace
