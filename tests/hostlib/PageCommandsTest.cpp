// The page interface as a host drives it: commands by their index, arguments
// and results in the host's records, the sheet's page read back.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/CommandTable.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "dialogs/PrintDialogs.h"
#include "dialogs/PrintSettingDialogs.h"
#include "graphics/Image.h"
#include "platform/Dib.h"
#include "platform/MessageLoop.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/PrintOutput.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/Sentence.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// Indices into the same kind of command table as the object interface uses; they must keep step
// with it. Commands that are not called here are left out.
enum Command {
  kGetSize = 27,
  kSetSize = 28,
  kGetMargin = 29,
  kSetMargin = 30,
  kGetOrient = 31,
  kSetOrient = 32,
  kGetPageHeader = 36,
  kSetPageHeader = 37,
  kGetPageFooter = 38,
  kSetPageFooter = 39,
  kDelPageHeader = 40,
  kCanDelCurPage = 44,
  kGetPageCount = 45,
  kSetCurPage = 46,
  kSetPageCaretPos = 47,
  kSetPageBkColor = 48,
  kSetPageImage = 49,
  kExportPageImage = 50,
};

// Opened as binary so that line ends are not converted and the comparison is byte for byte. A file
// that cannot be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PageCommands : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    sheet = unit->GetActiveWorkForm();
    ASSERT_NE(sheet, nullptr);
    objPtr = unit;
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }

  // Runs the command on the page interface; the host's result record.
  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  // Copies the margin out of the block the result points to, so the tests hold a plain value that
  // a later call cannot change.
  SHostPageMargin GetMargin() {
    SHostPageMargin margin{};
    std::memcpy(&margin, Call(kGetMargin).m_pBlock, sizeof margin);
    return margin;
  }

  CScopedConfigFolder config;
  CTestHost host;
  // Not owned through this pointer: TearDown ends the unit with DestroyWindow. The sheet is the
  // unit's active one, taken once in SetUp.
  CUnitWnd* unit = nullptr;
  CWorkForm* sheet = nullptr;
  void* objPtr = nullptr;
};

TEST_F(PageCommands, SetSizeTakesSizesAndPaperCodesAndRefusesPagesThatCannotBe) {
  struct SCase {
    const char* name;
    // A list shorter than two leaves out the arguments at its end; kOmitted holds the place of a
    // width left out before a given height. A width of -1 makes the second argument a paper code.
    std::vector<SHostArg> args;
    CSize expected;
  };
  // Each case starts from a 2000 x 2800 page with margins of 200.
  const SCase cases[] = {
      {"both given", {Int(1500), Int(2000)}, {1500, 2000}},
      {"the height omitted keeps it", {Int(1500)}, {1500, 2800}},
      {"the width omitted keeps it", {kOmitted, Int(1000)}, {2000, 1000}},
      {"both omitted", {}, {2000, 2800}},
      {"paper code 2", {Int(-1), Int(2)}, {2100, 2970}},
      {"paper code 5, the report's", {Int(-1), Int(5)}, {1820, 2570}},
      {"paper code 15, turned", {Int(-1), Int(15)}, {4320, 2790}},
      {"an unknown paper code", {Int(-1), Int(99)}, {2000, 2800}},
      {"a width of 0", {Int(0), Int(2970)}, {2000, 2800}},
      {"a negative height", {Int(2100), Int(-5)}, {2000, 2800}},
      {"a width of -1 alone", {Int(-1)}, {2000, 2800}},
      {"9 left between the margins", {Int(409), Int(2970)}, {2000, 2800}},
      {"10 left between the margins", {Int(410), Int(2970)}, {410, 2970}},
  };
  // The order matters at the end: the last case leaves the page 410 wide, and the check after the
  // loop expects the column to end at 410 - 200 = 210.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(unit->SetPageSize(2000, 2800));
    // Setting the starting size may itself mark the document as modified, so the flag is cleared
    // just before the command under test.
    unit->GetDocData()->SetModified(0);
    Call(kSetSize, c.args);
    EXPECT_EQ(sheet->GetPageSize(), c.expected);
    // Covers refused sizes and calls that ask for no change alike: where the size stays, the
    // document must not count as modified.
    if (c.expected == CSize(2000, 2800)) {
      EXPECT_EQ(unit->GetDocData()->IsModified(), 0);
    }
  }
  // A new page is laid out at once.
  EXPECT_EQ(sheet->GetPage(0)->GetColumn(0)->GetRect().right, 410 - 200);
}

TEST_F(PageCommands, GetSizeWritesOnlyTheVariablesGiven) {
  Call(kSetSize, {Int(-1), Int(5)});
  // No page can have a size of -7, so a variable the command has not written is easy to tell.
  int32_t width = -7;
  int32_t height = -7;
  // With the width left out the command still fills in the height, 2570 for paper code 5.
  Call(kGetSize, {kOmitted, IntVariable(&height)});
  EXPECT_EQ(width, -7);
  EXPECT_EQ(height, 2570);
  Call(kGetSize, {IntVariable(&width), IntVariable(&height)});
  EXPECT_EQ(width, 1820);
}

TEST_F(PageCommands, MarginsTravelAsAPageMarginAndRefusedOnesChangeNothing) {
  SHostPageMargin wanted{150, 250, 350, 450};
  Call(kSetMargin, {Margin(&wanted)});
  const SHostPageMargin read = GetMargin();
  EXPECT_EQ(std::memcmp(&read, &wanted, sizeof read), 0);
  // The order is left, top, right, bottom on a page of 2100 x 2970. The first has a negative side.
  // The second leaves 2970 - 1500 - 1461 = 9 between top and bottom, the third 2100 - 1000 - 1091
  // = 9 between left and right, one short of the 10 that are needed.
  SHostPageMargin refused[] = {{-10, 200, 200, 200}, {200, 1500, 200, 1461}, {1000, 200, 1091, 200}};
  for (SHostPageMargin& margin : refused) {
    Call(kSetMargin, {Margin(&margin)});
    // Compared with the margins accepted earlier, so a refused set must not be taken over in part
    // either.
    const SHostPageMargin after = GetMargin();
    EXPECT_EQ(std::memcmp(&after, &wanted, sizeof after), 0) << margin.m_nLeft << " " << margin.m_nTop;
  }
  // The margins are the document's: a save and a new open keep them.
  const std::string path = testing::TempDir() + "/page-margins.kdc";
  ASSERT_TRUE(unit->SaveFile(path));
  ASSERT_TRUE(unit->OpenFile(path, "", false, false));
  CMessageLoop::Get().RunPending();
  const SHostPageMargin reopened = GetMargin();
  EXPECT_EQ(std::memcmp(&reopened, &wanted, sizeof reopened), 0);
}

TEST_F(PageCommands, TurningThePageExchangesItsSidesOnce) {
  Call(kSetSize, {Int(-1), Int(2)});
  EXPECT_EQ(Call(kGetOrient).m_int, 1);
  // False asks for the page lying on its side, so 2100 x 2970 becomes 2970 x 2100.
  Call(kSetOrient, {Logical(false)});
  EXPECT_EQ(sheet->GetPageSize(), CSize(2970, 2100));
  EXPECT_EQ(Call(kGetOrient).m_int, 0);
  // Asking again for the orientation the page already has must not swap the sides back: the
  // command sets a state and does not toggle it.
  Call(kSetOrient, {Logical(false)});
  EXPECT_EQ(sheet->GetPageSize(), CSize(2970, 2100));
  Call(kSetOrient);  // upright by default
  EXPECT_EQ(sheet->GetPageSize(), CSize(2100, 2970));
}

TEST_F(PageCommands, AHeaderSetOnASheetWithoutOneIsOneUndoStep) {
  const std::string before = testing::TempDir() + "/page-header-before.vxl";
  const std::string after = testing::TempDir() + "/page-header-after.vxl";
  // Saved before anything is changed, as the measure for the file written after the undo.
  ASSERT_TRUE(unit->SaveFile(before));
  const std::string text = Gb("市立医院 CT 报告");
  // Alignments 1 and 2 are accepted below; 3 is refused as a whole, so not even the text creates a
  // band.
  Call(kSetPageHeader, {Text(text), Int(3)});  // no such alignment
  EXPECT_EQ(sheet->GetHeader(), nullptr);

  Call(kSetPageHeader, {Text(text), Int(1)});
  ASSERT_NE(sheet->GetHeader(), nullptr);
  EXPECT_EQ(ResultText(Call(kGetPageHeader)), text);
  EXPECT_EQ(sheet->GetHeader()->GetAlignment(), 1);
  EXPECT_NE(unit->GetDocData()->IsModified(), 0);
  // The band spans the printable width.
  EXPECT_EQ(sheet->GetHeader()->GetRect().left, sheet->GetPrintRect().left);
  EXPECT_EQ(sheet->GetHeader()->GetRect().right, sheet->GetPrintRect().right);

  // A second call changes the band in place.
  Call(kSetPageHeader, {Text(Gb("影像科")), Int(2)});
  EXPECT_EQ(ResultText(Call(kGetPageHeader)), Gb("影像科"));
  EXPECT_EQ(sheet->GetHeader()->GetAlignment(), 2);

  // Two calls have changed the header by now, yet a single undo takes the band away altogether.
  unit->GetActiveView()->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ(sheet->GetHeader(), nullptr);
  EXPECT_EQ(ResultText(Call(kGetPageHeader)), "");
  ASSERT_TRUE(unit->SaveFile(after));
  // The undo has to restore the document down to the byte, with no empty band or other trace left
  // in the saved file.
  EXPECT_EQ(FileBytes(after), FileBytes(before));
}

TEST_F(PageCommands, AFooterComesAndGoesWithoutTouchingTheHeader) {
  // Lines end in CR LF or in LF alone; either is a paragraph.
  Call(kSetPageFooter, {Text("1\r\n2\n3")});
  ASSERT_NE(sheet->GetFooter(), nullptr);
  EXPECT_EQ(sheet->GetHeader(), nullptr);
  // The text is put together from the paragraphs again, with CR LF between them, whichever line
  // end came in.
  EXPECT_EQ(ResultText(Call(kGetPageFooter)), "1\r\n2\r\n3");
  // The alignment may be left out.
  Call(kSetPageHeader, {Text("H")});
  Call(kDelPageHeader);
  EXPECT_EQ(sheet->GetHeader(), nullptr);
  // Deleting the header must leave the footer in place, just as setting the footer created no
  // header.
  EXPECT_NE(sheet->GetFooter(), nullptr);
  // Undo brings the deleted header back.
  unit->GetActiveView()->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  ASSERT_NE(sheet->GetHeader(), nullptr);
  EXPECT_EQ(ResultText(Call(kGetPageHeader)), "H");
}

TEST_F(PageCommands, SetCurPageGoesOnlyToPagesThatExist) {
  CTableView* view = unit->GetActiveView();
  sheet->AppendPage(view);
  sheet->AppendPage(view);
  ASSERT_EQ(Call(kGetPageCount).m_int, 3);
  EXPECT_EQ(Call(kCanDelCurPage).m_int, 1);
  // The valid number comes first and moves the view to the second page; 0, 4 and -1 must then
  // leave it there. The command counts pages from 1 and GetPage from 0, so page 2 is GetPage(1).
  for (int number : {2, 0, 4, -1}) {
    Call(kSetCurPage, {Int(number)});
    EXPECT_EQ(view->GetCurrentPage(), sheet->GetPage(1)) << number;
  }
  Call(kSetCurPage, {Int(3)});
  EXPECT_EQ(view->GetCurrentPage(), sheet->GetPage(2));
}

TEST_F(PageCommands, SetPageCaretPosCountsColumnsInCharactersOfTheRow) {
  CTableView* view = unit->GetActiveView();
  auto* tool = dynamic_cast<CTextTool*>(view->GetTextTool());
  ASSERT_NE(tool, nullptr);
  // Two paragraphs: five double-byte characters, which are 10 bytes, and then two single-byte
  // letters.
  tool->AppendDocText(view, Gb("肺纹理清晰\r\nab"), nullptr, nullptr);
  view->SetCurrentTool(nullptr);
  auto* body = dynamic_cast<CTextObj*>(sheet->GetPage(0)->GetColumn(0));
  ASSERT_NE(body, nullptr);
  ASSERT_GE(body->GetRowCount(), 2);
  const int id = body->GetChainId();
  struct SCase {
    const char* name;
    std::vector<SHostArg> args;
    // The characters before the caret in its row, or -1 for "not moved".
    int before;
    int row;
  };
  // The arguments are page, box, row and column, counted from 1. A column is two bytes wide, so
  // column 3 of the first row has two characters before it, and column 2 of "ab" lies behind both
  // letters. A column past the end stops at the row's end, while a page, box or row that does not
  // exist leaves the caret alone.
  const SCase cases[] = {
      {"the row's first place", {Int(1), Int(1), Int(1), Int(1)}, 0, 0},
      {"inside double-byte text", {Int(1), Int(1), Int(1), Int(3)}, 2, 0},
      {"a second paragraph", {Int(1), Int(1), Int(2), Int(2)}, 1, 1},
      {"past the row's end", {Int(1), Int(1), Int(1), Int(40)}, 5, 0},
      {"no such page", {Int(2), Int(1), Int(1), Int(1)}, -1, 0},
      {"no such box", {Int(1), Int(2), Int(1), Int(1)}, -1, 0},
      {"no such row", {Int(1), Int(1), Int(9), Int(1)}, -1, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the caret at the start of "ab", a place that none of the moving cases expects, so a
    // command that did nothing would fail them.
    tool->SetCaret(view, ChainPos{id, TextPos{1, 0, 2}});
    const ChainPos was = tool->Caret();
    Call(kSetPageCaretPos, c.args);
    EXPECT_TRUE(view->IsTextMode());
    if (c.before < 0) {
      EXPECT_EQ(tool->Caret(), was);
      continue;
    }
    const ChainPos at = tool->Caret();
    // Fatal, because the row index is used below to fetch a row from this very text object.
    ASSERT_EQ(at.id, id);
    ASSERT_EQ(at.pos.row, c.row);
    // Bytes before the caret in the row, less a leading paragraph mark.
    const CTextRow* row = body->GetRow(at.pos.row);
    // The offset counts within its run, so the lengths of the runs before it are added. A row that
    // starts a paragraph also has two bytes of paragraph mark in front. For column 3 of the first
    // row, 4 bytes remain, which makes 2 characters.
    int bytes = at.pos.offset;
    for (int run = 0; run < at.pos.run; ++run) bytes += row->GetSentence(run)->GetSenLength();
    if (row->StartsParagraph()) bytes -= 2;
    EXPECT_EQ(bytes / 2, c.before);
  }
}

TEST_F(PageCommands, SetBkImgMakesTheFilesPictureTheSheetsBackground) {
  const std::string path = testing::TempDir() + "/page-background.bmp";
  ASSERT_TRUE(CDib(4, 3, RGB(200, 10, 10)).WriteBmpFile(path, nullptr));
  // A colour is there first, so the picture has to be set on a sheet that already has a background
  // colour.
  Call(kSetPageBkColor, {Int(0x00FFEEDD)});
  EXPECT_EQ(Call(kSetPageImage, {Text(path), Short(1)}).m_int, 1);
  const auto* picture = dynamic_cast<const CImage*>(sheet->GetBackground());
  ASSERT_NE(picture, nullptr);
  // The 1 passed as the second argument selects tiling, and the 4 x 3 picture is given the
  // rectangle of the entire page.
  EXPECT_EQ(picture->GetDisplayMode(), CImage::kTiled);
  EXPECT_EQ(picture->GetRect(), CRect(0, 0, 2100, 2970));
  // The command must not leave the view with its invalidation switched off, or later changes would
  // not be repainted.
  EXPECT_TRUE(unit->GetActiveView()->IsInvalidationEnabled());

  // A file that gives no picture leaves the one there.
  const std::string notAPicture = testing::TempDir() + "/page-background.txt";
  std::ofstream(notAPicture) << "not a picture";
  // A file that is no image, a file that does not exist and an empty name. The same picture object
  // must still be there after each, not a copy or a new one.
  for (const std::string& bad : {notAPicture, testing::TempDir() + "/missing.bmp", std::string()}) {
    EXPECT_EQ(Call(kSetPageImage, {Text(bad), Short(0)}).m_int, 0) << bad;
    EXPECT_EQ(sheet->GetBackground(), picture);
  }
  // A colour afterwards removes the picture.
  Call(kSetPageBkColor, {Int(0x00FFEEDD)});
  EXPECT_EQ(sheet->GetBackground(), nullptr);
}

TEST_F(PageCommands, TheBackgroundColourIsStoredAsGiven) {
  Call(kSetPageBkColor, {Int(0x7F123456)});
  // The high byte, 0x7F, is kept too; the value is not cut down to its 24 bits of colour.
  EXPECT_EQ(sheet->GetBackgroundColor(), COLORREF(0x7F123456));
  EXPECT_EQ(sheet->GetBackground(), nullptr);
}

TEST_F(PageCommands, ExportPageImageWritesTheClampedScaleAndSaysWhenItCannot) {
  const std::string folder = testing::TempDir() + "/page-export";
  std::filesystem::create_directories(folder);
  CTableView* view = unit->GetActiveView();
  struct SCase {
    int scale;
    int rendered;
  };
  // Scales are held between 10 and 400: 5 is drawn at 10 and 1000 at 400, while 100 goes through
  // as it is. The file has to equal, byte for byte, the page's own bitmap at the scale in the
  // second column.
  for (const SCase c : {SCase{5, 10}, SCase{100, 100}, SCase{1000, 400}}) {
    const std::string path = folder + "/p" + std::to_string(c.scale) + ".bmp";
    EXPECT_EQ(Call(kExportPageImage, {Text(path), Int(1), Int(c.scale)}).m_int, 1) << c.scale;
    const std::unique_ptr<CDib> expected = sheet->GetPage(0)->CreateBitmap(view, c.rendered, false, false);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(FileBytes(path), expected->WriteBmp()) << c.scale;
  }
  // An empty page at a tenth, as committed: what a host's image reader got before.
  const std::string tenth = folder + "/p-tenth.bmp";
  ASSERT_EQ(Call(kExportPageImage, {Text(tenth), Int(1), Int(10)}).m_int, 1);
  EXPECT_EQ(FileBytes(tenth), FileBytes(std::string(VEXEL_FIXTURES) + "/hostlib/empty-a4-page-at-10.bmp"));
  // No file name, no such page: false and nothing written.
  EXPECT_EQ(Call(kExportPageImage, {Text(""), Int(1)}).m_int, 0);
  // Pages count from 1 and the sheet has one, so 0 and 2 lie just outside on either side.
  for (int page : {0, 2}) {
    const std::string path = folder + "/none" + std::to_string(page) + ".bmp";
    EXPECT_EQ(Call(kExportPageImage, {Text(path), Int(page)}).m_int, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  // A write that fails is told, answered false, and leaves no file.
  const std::string unwritable = folder + "/missing/p.bmp";
  // The folder "missing" is not created, so the file cannot be opened for writing. The message
  // names the full path before its fixed text.
  ScriptedUiRunner ui;
  ui.ExpectMessage(unwritable + " : Write file error!");
  EXPECT_EQ(Call(kExportPageImage, {Text(unwritable), Int(1)}).m_int, 0);
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// The band's rectangle of a page rasterised at 96 dpi.
CDib CropBand(const CDib& page, const CRect& tenthsMm) {
  // Coordinates are tenths of a millimetre and 254 of them make an inch, which is 96 pixels. The
  // division drops the remainder: 200 gives 19200 / 254 = 75.
  const auto px = [](int tenths) { return tenths * 96 / 254; };
  const CRect r(px(tenthsMm.left), px(tenthsMm.top), px(tenthsMm.right), px(tenthsMm.bottom));
  CDib band(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) band.SetPixel(x, y, page.GetPixel(r.left + x, r.top + y));
  return band;
}

TEST_F(PageCommands, AReportPagePrintsOnItsPaperWithTheHeaderOnEveryPageAsItsGolden) {
  // Paper code 5 is 1820 x 2570 tenths of a millimetre, the 182 x 257 mm that the printed page is
  // checked for below.
  Call(kSetSize, {Int(-1), Int(5)});
  Call(kSetPageHeader, {Text(Gb("市立医院CT检查报告单")), Int(1)});
  Call(kSetPageFooter, {Text(Gb("地址：人民路1号  电话：0571-1234567")), Int(1)});
  sheet->AppendPage(unit->GetActiveView());
  ASSERT_EQ(Call(kGetPageCount).m_int, 2);
  CPrintFolder folder;
  const std::string path = folder.File("report.pdf");
  {
    ScriptedUiRunner ui;
    // The expectations stand in the order in which printing opens the dialogs: the print settings,
    // the print dialog with printing to a file ticked, then the name of that file.
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName).Click(IDOK);
    ui.ExpectDialog(CPrintDlg::kTemplateName).SetCheck(CPrintDlg::kPrintToFileCheck, 1).Click(IDOK);
    ui.ExpectFileDialog(path);
    unit->Print(true);
  }
  const SPdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 2);
  EXPECT_NEAR(info.WidthMm(), 182, 0.5);
  EXPECT_NEAR(info.HeightMm(), 257, 0.5);
  const CRect header = sheet->GetHeader()->GetRect();
  const CDib first = CropBand(RasterisePdfPage(path, 1, 96), header);
  // Fatal if the page could not be rasterised, so that an empty picture is not compared with the
  // golden one.
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_TRUE(MatchesGolden(first, "host-report-header"));
  CPoint at;
  // The second page is compared with the first and not with a golden image of its own. The place
  // of the first difference is stored in the point for the message.
  EXPECT_FALSE(FirstDifference(CropBand(RasterisePdfPage(path, 2, 96), header), first, &at))
      << "the second page's header differs at " << at.x << "," << at.y;
}

TEST_F(PageCommands, AnEmptyInterfaceIsToldAndAnswersNothing) {
  objPtr = nullptr;
  SHostArg result = Call(kGetPageCount);
  // The full 64 bits of the result are checked, not just the part that holds an int.
  EXPECT_EQ(result.m_int64, 0);
  Call(kSetSize, {Int(1000), Int(1000)});
  EXPECT_EQ(sheet->GetPageSize(), CSize(2100, 2970));
  // One message for each of the two calls, and the size that was asked for has not reached the
  // sheet.
  EXPECT_EQ(host.errors, std::vector<std::string>(2, Gb("指定的接口为空!")));
}

}  // namespace
