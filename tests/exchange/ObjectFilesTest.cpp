// The selection as an object file and as packed text, and back onto the
// page: placement, seals' passwords, undo, and files from outside that must
// insert nothing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Base64Codec.h"
#include "exchange/ObjectFiles.h"
#include "graphics/Line.h"
#include "graphics/Seal.h"
#include "model/DrawTool.h"
#include "model/ObjectList.h"
#include "model/ObjectClipboard.h"
#include "table/TableFrame.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"

namespace fs = std::filesystem;

namespace {

// Sends a selection of page objects out as a file or as Base64 text and brings it back onto the
// page, checking position, selection, undo steps and the password question for seals. The fixture
// supplies a view with a page and a temporary folder; PutThree fills both the page and the
// selection. Both ways out carry the same bytes, so the damaged inputs are tried through both ways
// in. A refused import must leave the object count as it was.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds the view under test and a folder that exists only for the duration of one test.
class ObjectFiles : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before its path is handed on.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  CTablePage& Page() { return *view.Form()->GetPage(0); }
  size_t ObjectCount() { return Page().Objects().size(); }

  // A line, a table and a seal with a use password, selected.
  void PutThree() {
    auto line = std::make_unique<CLine>(&view.document, CRect(300, 400, 700, 400));
    auto table = std::make_unique<CTableFrame>(&view.document, CRect(500, 600, 1500, 900), 2, 2);
    auto seal = std::make_unique<CSeal>(&view.document, CRect(800, 1000, 1200, 1400));
    seal->SetPassword("use");
    // The selection takes raw pointers while the unique_ptrs still hold the objects; after the
    // moves below, line, table and seal are null. The order line, table, seal is what later checks
    // on selection indices rely on.
    for (auto* obj : {static_cast<CBasicObj*>(line.get()), static_cast<CBasicObj*>(table.get()),
                      static_cast<CBasicObj*>(seal.get())})
      view.Selection().push_back(obj);
    Page().AddObject(&view, std::move(line), false);
    Page().AddObject(&view, std::move(table), false);
    Page().AddObject(&view, std::move(seal), false);
  }

  // Declared ahead of the view, so it is built before the view and destroyed after it.
  CScopedConfigFolder config;
  CUndoTestView view;
  // The process number keeps test programs running at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("vexel-object-files-" + std::to_string(::getpid()));
};

TEST_F(ObjectFiles, TheFileOfALineIsTheObjectListByteForByte) {
  // The end point lies above and to the left of the start, so the fixture also pins down that the
  // direction of a line is written as it is.
  auto line = std::make_unique<CLine>(&view.document, CRect(500, 300, 100, 100));
  line->SetLineStyle(nullptr, kLineDot, 0);
  line->SetLineColor(nullptr, RGB(255, 0, 0), 0);
  line->SetLineWidth(nullptr, 3, 0);
  line->SetNoPrint(1);
  view.Selection().push_back(line.get());
  Page().AddObject(&view, std::move(line), false);
  ASSERT_TRUE(ExportSelectionToFile(view, Path("line.sbj")));
  const std::vector<uint8_t> want = LoadHexFixture("exchange/object-file-line.hex");
  // Compares raw bytes, so a change in field order, width or count shows here even if reading and
  // writing still agree with each other.
  EXPECT_EQ(ReadAll(Path("line.sbj")), std::string(want.begin(), want.end()));
}

TEST_F(ObjectFiles, ObjectsComeInMovedAndSelectedAsOneUndoStep) {
  PutThree();
  ASSERT_TRUE(ExportSelectionToFile(view, Path("three.sbj")));
  const std::string packed = GetPackedSelection(view);
  // The packed text is the Base64 form of exactly the file's bytes, without line breaks.
  EXPECT_EQ(packed, Base64Encode(reinterpret_cast<const uint8_t*>(ReadAll(Path("three.sbj")).data()),
                                 ReadAll(Path("three.sbj")).size()));
  const int stepsBefore = view.Undo().GetUndoCount();

  {
    CFakeDocumentUi ui;
    ui.promptAnswers = {true};
    ASSERT_TRUE(ImportObjectsFromFile(view, Path("three.sbj"), false, 2000, 3000));
    // Of the three objects only the seal has a password, so exactly one question is asked.
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].password, "use");
  }
  EXPECT_EQ(ObjectCount(), 6u);
  ASSERT_EQ(view.Selection().size(), 3u);
  // The group moves as a whole: the upper left corner of its common bounds lands on the given
  // point, not each object's own corner.
  EXPECT_EQ(GetObjectsBounds(view.Selection()).TopLeft(), CPoint(2000, 3000));
  EXPECT_NE(dynamic_cast<CSeal*>(view.Selection()[2]), nullptr);
  EXPECT_EQ(CDrawTool::s_nKind, CDrawTool::kSelectTool);
  // Three insertions count as one step, so a single undo takes the page from 6 objects back to 3.
  EXPECT_EQ(view.Undo().GetUndoCount(), stepsBefore + 1);
  view.Undo().Undo();
  EXPECT_EQ(ObjectCount(), 3u);

  // A seal whose password is not given stays out; the rest come in. Packed
  // text that a host wrapped in lines comes in the same way.
  std::string wrapped;
  // Cuts the text into lines of 76 characters ending in CR LF; the reader has to skip these
  // breaks.
  for (size_t i = 0; i < packed.size(); i += 76) wrapped += packed.substr(i, 76) + "\r\n";
  CFakeDocumentUi ui;
  ui.promptAnswers = {false};
  ASSERT_TRUE(InsertPackedObjects(view, wrapped, false, 0, 0));
  // Three objects are left after the undo, and the line and the table join them. Refusing the
  // password drops the seal without failing the import.
  EXPECT_EQ(ObjectCount(), 5u);
  ASSERT_EQ(view.Selection().size(), 2u);
  EXPECT_EQ(dynamic_cast<CSeal*>(view.Selection()[1]), nullptr);
}

TEST_F(ObjectFiles, AtTheCaretWithTheSelectToolMeansThePagesCorner) {
  PutThree();
  ASSERT_TRUE(ExportSelectionToFile(view, Path("three.sbj")));
  CFakeDocumentUi ui;
  ui.promptAnswers = {true};
  // The flag asks for the caret's position. With the select tool the point (2000, 3000) is ignored
  // and the group goes to (0, 0).
  ASSERT_TRUE(ImportObjectsFromFile(view, Path("three.sbj"), true, 2000, 3000));
  EXPECT_EQ(GetObjectsBounds(view.Selection()).TopLeft(), CPoint(0, 0));
}

TEST_F(ObjectFiles, NothingSelectedExportsNothing) {
  ScriptedUiRunner ui;
  // One message for each of the two calls below: the file export and the packed text both report
  // an empty selection.
  ui.ExpectMessage("请选中对象后再导出。");
  ui.ExpectMessage("请选中对象后再导出。");
  EXPECT_FALSE(ExportSelectionToFile(view, Path("none.sbj")));
  EXPECT_FALSE(fs::exists(Path("none.sbj")));
  EXPECT_EQ(GetPackedSelection(view), "");
}

TEST_F(ObjectFiles, FilesFromOutsideThatAreNotPageObjectsInsertNothing) {
  const std::vector<uint8_t> line = LoadHexFixture("exchange/object-file-line.hex");
  const std::string good(line.begin(), line.end());
  // A page can be written by the same routine as a line but must not be placed on another page, so
  // a block that contains one is refused.
  CTablePage page(&view.document, CRect(0, 0, 2100, 2970));
  const std::string withPage = WriteObjectBlock({&page});
  std::string lineThenPage = good;
  // The block starts with a two-byte count, low byte first. Raising it to 2 and appending the
  // second block without its own count gives a well-formed list of a line followed by a page, so a
  // valid first object must not slip in alone.
  lineThenPage[0] = 2;
  lineThenPage += withPage.substr(2);
  // Lines as far off the page as the coordinates go, and farther than any
  // paper, which moving them onto the page would take past the range.
  CLine lowest(&view.document, CRect(INT_MIN, INT_MIN, INT_MIN + 400, INT_MIN));
  CLine far(&view.document, CRect(1 << 30, 0, (1 << 30) + 400, 0));
  std::vector<std::string> bad = {withPage, lineThenPage, std::string(10, '\xFF'), "\x05",
                                  WriteObjectBlock({&lowest}), WriteObjectBlock({&far})};
  // Cuts the good file at every fifth length, from 1 byte upwards, to end it inside different
  // fields.
  for (size_t cut = 1; cut < good.size(); cut += 5) bad.push_back(good.substr(0, cut));

  // The intact file goes in first, which shows that the refusals below come from the content and
  // leaves a count of 1 to compare with.
  ASSERT_TRUE(ImportObjectsFromFile(view, Write("good.sbj", good), false, 0, 0));
  ASSERT_EQ(ObjectCount(), 1u);
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(ImportObjectsFromFile(view, Write("bad.sbj", bad[i]), false, 0, 0)) << i;
    EXPECT_FALSE(InsertPackedObjects(view, Base64Encode(reinterpret_cast<const uint8_t*>(bad[i].data()),
                                                        bad[i].size()), false, 0, 0)) << i;
    EXPECT_EQ(ObjectCount(), 1u) << i;
  }
  EXPECT_FALSE(ImportObjectsFromFile(view, Path("missing.sbj"), false, 0, 0));
  // So does a place far off the page for a good file.
  EXPECT_FALSE(ImportObjectsFromFile(view, Path("good.sbj"), false, INT_MAX, 0));
  // The bytes are good here, but the target lies at the end of the int range, so moving the
  // objects there would overflow.
  EXPECT_FALSE(InsertPackedObjects(view, Base64Encode(line.data(), line.size()), false, 0, INT_MIN));
  EXPECT_EQ(ObjectCount(), 1u);
  // A foreign character in packed text refuses it whole.
  const std::string packed = Base64Encode(line.data(), line.size());
  // The character goes in after 8 others, on a boundary between Base64 groups of four, so a
  // decoder that stopped there would still have two whole groups.
  EXPECT_FALSE(InsertPackedObjects(view, packed.substr(0, 8) + "*" + packed.substr(8), false, 0, 0));
  EXPECT_EQ(ObjectCount(), 1u);
}

}  // namespace
