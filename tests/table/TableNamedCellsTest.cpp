// Named cells as the host fills and reads them: text, numbers in formats,
// pictures from files and over HTTP, the field walks and the status text.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "graphics/Image.h"
#include "platform/File.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/table/TableEditFixture.h"

namespace {

const std::string kPicture = std::string(VEXEL_FIXTURES) + "/bmp/rgb24_3x2.bmp";

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// TMPDIR pointed at a folder of its own below a new root for the test's
// life; the root goes afterwards.
class CScopedTmpDir {
 public:
  CScopedTmpDir(const std::string& name, const std::filesystem::path& below)
      : root(std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))) {
    std::filesystem::create_directories(root / below);
    const char* old = getenv("TMPDIR");
    m_bHadOld = old != nullptr;
    if (m_bHadOld) m_old = old;
    setenv("TMPDIR", (root / below).c_str(), 1);
  }
  ~CScopedTmpDir() {
    if (m_bHadOld) setenv("TMPDIR", m_old.c_str(), 1);
    else unsetenv("TMPDIR");
    std::filesystem::remove_all(root);
  }
  CScopedTmpDir(const CScopedTmpDir&) = delete;
  CScopedTmpDir& operator=(const CScopedTmpDir&) = delete;
  const std::filesystem::path root;

 private:
  bool m_bHadOld = false;
  std::string m_old;
};

class NamedCells : public TableEdit {
 protected:
  void SetUp() override { Place(3, 3); }
  void Name(int row, int col, const std::string& name) { Cell(row, col)->SetFieldName(name); }
  void Fill(const std::string& name, const std::string& value) { table->SetFieldValue(&view, name, value); }
  const CImage* Picture(int row, int col) const { return dynamic_cast<const CImage*>(Cell(row, col)->GetFillImage()); }
};

TEST_F(NamedCells, TextValuesReachEveryCellOfTheName) {
  struct Case {
    const char* name;
    const char* value;
    const char* a1;  // the cell named "Name"
    const char* b2;  // the cell named "NAME"
    const char* c3;  // the cell without a name
  } cases[] = {
      {"name", "Li", "Li", "Li", "old"},
      {"", "x", "old", "old", "old"},
      {"Other", "x", "old", "old", "old"},
      {"Name", "", "", "", "old"},
      {"Name", "image:c.bmp", "image:c.bmp", "image:c.bmp", "old"},
  };
  for (const Case& c : cases) {
    for (auto [row, col] : {std::pair{0, 0}, {1, 1}, {2, 2}}) Type(row, col, "old");
    Name(0, 0, "Name");
    Name(1, 1, "NAME");
    Fill(c.name, c.value);
    EXPECT_EQ(Text(0, 0), c.a1) << c.name << " " << c.value;
    EXPECT_EQ(Text(1, 1), c.b2) << c.name << " " << c.value;
    EXPECT_EQ(Text(2, 2), c.c3) << c.name << " " << c.value;
  }
}

TEST_F(NamedCells, NoCellVarTakesEveryNameAway) {
  Name(0, 0, "A");
  Name(1, 0, "B");
  Type(0, 0, "keep");
  Fill("nocellvar", "x");  // an ordinary name in small letters
  EXPECT_EQ(Cell(0, 0)->GetFieldName(), "A");
  Fill("NoCellVar", "x");
  EXPECT_EQ(Cell(0, 0)->GetFieldName(), "");
  EXPECT_EQ(Cell(1, 0)->GetFieldName(), "");
  EXPECT_EQ(Text(0, 0), "keep");
}

TEST_F(NamedCells, NumbersKeepTheirRawValueAndRecomputeDependents) {
  Name(0, 0, "Fee");
  Cell(0, 0)->SetNumberFormat(&view, std::make_unique<CAttrib_Money>(kSymbolYuan, 2, kNegativePlain));
  Cell(0, 1)->SetFormula("=A1*2");
  Fill("Fee", "12.5");
  EXPECT_EQ(Cell(0, 0)->GetNumberFormat()->GetRawText(), "12.5");
  EXPECT_NE(Text(0, 0), "12.5");
  EXPECT_NE(Text(0, 0).find("12.50"), std::string::npos);
  EXPECT_EQ(Text(0, 1), "25");
}

TEST_F(NamedCells, UndoRestoresEachCell) {
  Name(0, 0, "N");
  Name(2, 0, "N");
  Type(0, 0, "a");
  Type(2, 0, "b");
  Fill("N", "new");
  view.Undo().Undo();
  EXPECT_EQ(Text(2, 0), "b");
  EXPECT_EQ(Text(0, 0), "new");
  view.Undo().Undo();
  EXPECT_EQ(Text(0, 0), "a");
}

TEST_F(NamedCells, LocalPictureShowsCentredAndTextRemovesIt) {
  Name(0, 0, "Photo");
  Name(1, 2, "photo");
  Type(0, 0, "was");
  // The path keeps its case.
  Fill("Photo", "Image:" + kPicture);
  ASSERT_NE(Picture(0, 0), nullptr);
  ASSERT_NE(Picture(1, 2), nullptr);
  EXPECT_EQ(Picture(0, 0)->GetDisplayMode(), CImage::kCentred);
  EXPECT_EQ(Text(0, 0), "");
  // Nothing to undo for a picture.
  EXPECT_FALSE(view.Undo().CanUndo());

  Fill("Photo", "text");
  EXPECT_EQ(Picture(0, 0), nullptr);
  EXPECT_EQ(Text(0, 0), "text");
  // A file that is no picture, or none at all, gives no picture and leaves
  // the cell as it was.
  Fill("Photo", "Image:" + std::string(VEXEL_FIXTURES) + "/bmp/missing.bmp");
  EXPECT_EQ(Picture(0, 0), nullptr);
  EXPECT_EQ(Text(0, 0), "text");
}

TEST_F(NamedCells, HttpPictureIsFetchedOnceIntoAPrivateFolder) {
  const CScopedTmpDir tmp("vexel-test-", std::filesystem::path("a") / "b");
  const std::filesystem::path& temp = tmp.root;

  CLocalHttpServer server;
  server.Put("/Pics/Photo.BMP", {200, FileText(kPicture)});
  server.Put("/note.txt", {200, "no picture"});
  // Names that must never become paths.
  Name(0, 0, "../../x");
  Name(2, 1, "../../X");
  Name(1, 1, "a/b");
  Fill("../../x", "Image:" + server.Url("/Pics/Photo.BMP"));
  EXPECT_NE(Picture(0, 0), nullptr);
  EXPECT_NE(Picture(2, 1), nullptr);
  EXPECT_EQ(server.Requests("/Pics/Photo.BMP"), 1);
  Fill("a/b", "Image:" + server.Url("/note.txt"));
  EXPECT_EQ(Picture(1, 1), nullptr);

  // Nothing stays behind, here or where the names point.
  EXPECT_TRUE(std::filesystem::is_empty(temp / "a" / "b"));
  EXPECT_FALSE(std::filesystem::exists(temp / "x"));
  EXPECT_FALSE(std::filesystem::exists(temp / "a" / "b" / "a"));

  // A failed download says so once and leaves every cell of the name as it was.
  Name(0, 2, "Lost");
  Name(1, 2, "Lost");
  Type(1, 2, "old");
  {
    ScriptedUiRunner ui;
    // A not-found status, whatever page comes with it.
    ui.ExpectMessage("文件打不开或不存在！");
    Fill("Lost", "Image:" + server.Url("/none.bmp"));
  }
  EXPECT_EQ(Text(1, 2), "old");
  EXPECT_EQ(Picture(1, 2), nullptr);
}

// A picture bigger than the download limit is refused as any failed
// download is, whether its answer says so first or only runs on past it;
// the cells keep their pictures and texts, and the private folder stays
// empty. One within the limit shows.
TEST_F(NamedCells, HttpPicturePastTheDownloadLimitIsRefusedAndChangesNothing) {
  const CScopedTmpDir tmp("vexel-limit-", {});
  const std::filesystem::path& temp = tmp.root;

  CLocalHttpServer server;
  const std::string picture = FileText(kPicture);
  server.Put("/within.bmp", {200, picture});
  CLocalHttpServer::SAnswer declared(200, picture, "Content-Length: " + std::to_string((size_t(64) << 20) + 1) + "\r\n");
  declared.endless = true;
  server.Put("/declared.bmp", declared);
  // Sent in large pieces, so that running past the limit ends soon.
  std::string pieces;
  while (pieces.size() < (size_t(1) << 20)) pieces += picture;
  CLocalHttpServer::SAnswer endless(200, pieces);
  endless.endless = true;
  server.Put("/endless.bmp", endless);

  Name(0, 0, "Photo");
  Name(1, 1, "Note");
  Type(1, 1, "kept");
  Fill("Photo", "Image:" + server.Url("/within.bmp"));
  const CImage* shown = Picture(0, 0);
  ASSERT_NE(shown, nullptr);
  for (const char* path : {"/declared.bmp", "/endless.bmp"}) {
    ScriptedUiRunner ui;
    ui.ExpectMessage("文件打不开或不存在！");
    ui.ExpectMessage("文件打不开或不存在！");
    Fill("Photo", "Image:" + server.Url(path));
    Fill("Note", "Image:" + server.Url(path));
    EXPECT_EQ(ui.Pending(), 0u) << path;
    EXPECT_EQ(Picture(0, 0), shown) << path;
    EXPECT_EQ(Picture(1, 1), nullptr) << path;
    EXPECT_EQ(Text(1, 1), "kept") << path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

TEST_F(NamedCells, ReadingAndFinding) {
  Cell(0, 0)->SetKind(kCellCheckBox);
  Cell(0, 0)->SetCheckState(1);
  Name(0, 0, "Ok");
  Name(1, 0, "Ok");
  Type(1, 0, "text");
  EXPECT_EQ(table->GetFieldValue("ok"), "1");
  EXPECT_EQ(table->GetFieldValue("none"), "");

  table->SetTableNo(1);
  EXPECT_EQ(table->FindField("tab1"), table);
  EXPECT_EQ(table->FindField("OK"), Cell(0, 0));
  EXPECT_EQ(table->FindCellByFieldName(""), Cell(0, 1));
}

// A table answers to its stored name, else to "Tab" and its number, in any
// case of the letters and with no other digits.
TEST_F(NamedCells, TableAnswersToItsNameOrNumber) {
  const struct {
    const char* stored;
    int number;
    const char* asked;
    bool found;
  } cases[] = {
      {"", 12, "Tab12", true},       {"", 12, "tAB12", true},       {"", 12, "Tab1", false},
      {"", 12, "Tab120", false},     {"", 12, "Tab012", false},     {"", 12, "12", false},
      {"", 12, "Tab", false},        {"", 0, "Tab0", true},         {"", 65535, "TAB65535", true},
      {"Big", 12, "bIG", true},      {"Big", 12, "Tab12", false},   {"Big", 12, "Bi", false},
      {"\xB4\xF3\xB1\xED", 3, "\xB4\xF3\xB1\xED", true}, {"\xB4\xF3\xB1\xED", 3, "\xB4\xF3", false},
  };
  for (const auto& c : cases) {
    table->SetFieldName(c.stored);
    table->SetTableNo(c.number);
    EXPECT_EQ(table->FindField(c.asked) == table, c.found) << c.stored << " " << c.number << " " << c.asked;
  }
}

TEST_F(NamedCells, StatusTextOfTheCurrentCell) {
  Type(0, 1, "5");
  Type(1, 1, "7.5");
  CTableCell* b3 = Cell(2, 1);
  b3->SetFormula("SUM(B1:B2)");
  table->Activate(&view);
  table->SetCurrentCell(&view, b3);
  table->SelectCell(&view, b3, true);
  EXPECT_EQ(table->GetStatusText(), "B3\xB9\xAB\xCA\xBD: SUM(B1:B2)");
  b3->SetFormula({});
  Type(2, 1, "12.50");
  EXPECT_EQ(table->GetStatusText(), "B3 = 12.50");
  table->CellSelection().AppendToSelection(&view, Cell(0, 0));
  EXPECT_EQ(table->GetStatusText(), table->CBasicObj::GetStatusText() + "  ");
}

class CAnsweringView : public CUndoTestView {
 public:
  std::string QueryFieldValue(const std::string& fieldName, const std::string& current) override {
    auto it = answers.find(fieldName);
    return it != answers.end() ? it->second : current;
  }
  std::map<std::string, std::string> answers;
};

TEST(NamedCellsRefresh, UnansweredCellsKeepTheirText) {
  CScopedConfigFolder config;
  CAnsweringView view;
  auto made = std::make_unique<CTableFrame>(&view.document, CRect(0, 0, 400, 80), 1, 2);
  CTableFrame* table = made.get();
  view.Form()->GetPage(0)->AddObject(&view, std::move(made), true);
  table->GetCell(0, 0)->SetFieldName("Asked");
  table->GetCell(0, 1)->SetFieldName("Silent");
  table->GetCell(0, 1)->SetText(&view, "mine");
  view.answers["Asked"] = "answer";
  table->RefreshFields(&view);
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "answer");
  EXPECT_EQ(table->GetCell(0, 1)->GetText(), "mine");
}

}  // namespace
