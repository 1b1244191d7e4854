// Printing a sheet through the view's print command: the PDF it writes (page
// count, paper, orientation), a page as pdftoppm sees it beside the page's
// own bitmap, the settings dialogs and the scales they give, big pages, the
// status's Cancel, and a job through a local PDF printer queue.

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <cstdlib>
#include <thread>

#include "dialogs/PrintDialogs.h"
#include "dialogs/PrintSettingDialogs.h"
#include "model/TablePage.h"
#include "platform/Gb2312.h"
#include "platform/PrintInfo.h"
#include "platform/PrinterDC.h"
#include "platform/PrinterSelection.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/PrintOutput.h"
#include "tests/view/ViewHost.h"
#include "tests/support/SheetSettings.h"

namespace {

struct SPrintHost : SViewHost {
  explicit SPrintHost(int pages = 3) : SViewHost(CSize(600, 700), pages, 1, 10) {
    host.SetWindowText("report");
    PrinterSelection() = SPrinterSelection();
  }
  // Types the text into the body of the page (0-based), clicking it first.
  void TypeOnPage(int index, const char* text) {
    CTablePage* page = Sheet()->GetPage(index);
    const CPoint layout = view.GetLayoutOrigin();
    const CPoint origin = view.GetPageOrigin(page);
    const CPoint at(layout.x + origin.x + view.GetPageSizePx().cx / 2,
                    layout.y + origin.y + view.GetPageSizePx().cy / 4);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    for (const char* p = text; *p != 0; ++p) view.SendMessage(WM_CHAR, uint8_t(*p));
  }
  // The print dialog answered with printing to that file.
  static void ExpectPrintToFile(ScriptedUiRunner& ui, const std::string& path) {
    ui.ExpectDialog(CPrintDlg::kTemplateName).SetCheck(CPrintDlg::kPrintToFileCheck, 1).Click(IDOK);
    ui.ExpectFileDialog(path);
  }
  void SetPage(int width, int height, int orientation) {
    EditPageSetup(*Sheet(), [&](SPageSetup& s) {
      s.width = width;
      s.height = height;
      s.orientation = orientation;
    });
  }
};

TEST(Printing, PdfHasTheSheetsPagesOnItsPaper) {
  struct SCase {
    const char* name;
    int width, height, orientation;
    double widthMm, heightMm;
  };
  const SCase cases[] = {
      {"A4 portrait", 2100, 2970, 1, 210, 297},
      {"A4 landscape", 2970, 2100, 2, 297, 210},
      {"B5 (code 13) is the 182 x 257 mm paper", 1820, 2570, 1, 182, 257},
      {"a size of its own", 1000, 1500, 1, 100, 150},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SPrintHost h;
    h.SetPage(c.width, c.height, c.orientation);
    CPrintFolder folder;
    const std::string path = folder.File("sheet.pdf");
    {
      ScriptedUiRunner ui;
      SPrintHost::ExpectPrintToFile(ui, path);
      h.view.SendMessage(WM_COMMAND, 57607);
    }
    const SPdfInfo info = ReadPdfInfo(path);
    EXPECT_EQ(info.pages, 3);
    EXPECT_NEAR(info.WidthMm(), c.widthMm, 0.5);
    EXPECT_NEAR(info.HeightMm(), c.heightMm, 0.5);
    EXPECT_FALSE(h.view.IsPrinting());
    EXPECT_EQ(h.view.GetResolution(), 96);
  }
  EXPECT_EQ(PrinterSelection().paperCode, kPaperUserDefined);
}

TEST(Printing, PaperCodesFollowTheSheet) {
  SPrintHost h(1);
  CPrintInfo info;
  info.m_bPreview = true;
  h.SetPage(1820, 2570, 1);
  ASSERT_TRUE(h.view.OnPreparePrinting(&info));
  EXPECT_EQ(PrinterSelection().paperCode, kPaperB5);
  // A landscape sheet goes to the printer upright and turned.
  h.SetPage(4200, 2970, 2);
  ASSERT_TRUE(h.view.OnPreparePrinting(&info));
  EXPECT_EQ(PrinterSelection().paperCode, kPaperA3);
  EXPECT_EQ(PrinterSelection().paperWidthTenthMm, 2970);
  EXPECT_EQ(PrinterSelection().orientation, PrintOrientation::kLandscape);
  EXPECT_EQ(PrinterSelection().SheetTenthMm(), CSize(4200, 2970));
}

TEST(Printing, PageTwoInThePdfLinesUpWithItsBitmap) {
  SPrintHost h(1);
  // A small page, so that a few rows run onto a second one.
  h.SetPage(1000, 700, 1);
  h.Sheet()->Repaginate(&h.view);
  h.view.SetZoom(1, 100);
  h.TypeOnPage(0, std::string(150, 'H').c_str());
  ASSERT_GE(h.Sheet()->GetPageCount(), 2);
  CPrintFolder folder;
  const std::string path = folder.File("page2.pdf");
  {
    ScriptedUiRunner ui;
    SPrintHost::ExpectPrintToFile(ui, path);
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  const CDib printed = RasterisePdfPage(path, 2, 96);
  ASSERT_FALSE(printed.IsEmpty());
  const std::unique_ptr<CDib> bitmap = h.Sheet()->GetPage(1)->CreateBitmap(&h.view, 100, false, true);
  ASSERT_TRUE(bitmap);
  EXPECT_NEAR(printed.Width(), bitmap->Width(), 1);
  EXPECT_NEAR(printed.Height(), bitmap->Height(), 1);
  const auto printedRows = DarkRowRuns(printed);
  const auto bitmapRows = DarkRowRuns(*bitmap);
  ASSERT_GE(bitmapRows.size(), 2u);
  ASSERT_EQ(printedRows.size(), bitmapRows.size());
  for (size_t i = 0; i < bitmapRows.size(); ++i) {
    EXPECT_NEAR(printedRows[i].first, bitmapRows[i].first, 1) << "row " << i;
    // The screen face's small-size glyphs stand a little taller than its
    // outlines, so the bottoms of the letters may differ more.
    EXPECT_NEAR(printedRows[i].second, bitmapRows[i].second, 3) << "row " << i;
  }
}

TEST(Printing, CancelAndRefusalsEndTheJobCleanly) {
  SPrintHost h;
  CPrintFolder folder;
  const std::string path = folder.File("cancelled.pdf");
  {
    // Cancel in the print dialog: nothing printed, nothing asked.
    ScriptedUiRunner ui;
    ui.ExpectDialog(CPrintDlg::kTemplateName).Click(IDCANCEL);
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  {
    // Cancel in the file dialog gives up the job before anything is made.
    ScriptedUiRunner ui;
    SPrintHost::ExpectPrintToFile(ui, "");
    h.view.SendMessage(WM_COMMAND, 57607);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(h.view.IsPrinting());
  }
  {
    // Pages out of the range are refused in the dialog.
    ScriptedUiRunner ui;
    ui.ExpectDialog(CPrintDlg::kTemplateName)
        .Click(CPrintDlg::kPagesRadio)
        .SetText(CPrintDlg::kFromEdit, "2")
        .SetText(CPrintDlg::kToEdit, "4")
        .Click(IDOK)
        .ExpectMessage("请输入一个介于 2 和 3 之间的整数。")
        .Click(IDCANCEL);
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  {
    // The status's Cancel after the first page stops the job there.
    ScriptedUiRunner ui;
    SPrintHost::ExpectPrintToFile(ui, path);
    ui.ExpectDialog(CPrintingDlg::kTemplateName).Click(IDCANCEL);
    h.view.SendMessage(WM_COMMAND, 57607);
    ASSERT_EQ(ui.Dialogs().size(), 2u);
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
  }
  EXPECT_LE(ReadPdfInfo(path).pages, 1);
  EXPECT_FALSE(h.view.IsPrinting());
  {
    // A file that cannot be made fails to start.
    ScriptedUiRunner ui;
    SPrintHost::ExpectPrintToFile(ui, folder.File("no/such/folder/x.pdf"));
    ui.ExpectMessage("无法开始打印。");
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  EXPECT_FALSE(h.view.IsPrinting());
}

TEST(Printing, RangeAndCopiesPickThePages) {
  SPrintHost h;
  CPrintFolder folder;
  const std::string path = folder.File("range.pdf");
  ScriptedUiRunner ui;
  ui.ExpectDialog(CPrintDlg::kTemplateName)
      .SetCheck(CPrintDlg::kPrintToFileCheck, 1)
      .SetText(CPrintDlg::kFromEdit, "2")
      .SetText(CPrintDlg::kToEdit, "3")
      .SetText(CPrintDlg::kCopiesEdit, "2")
      .Click(IDOK);
  ui.ExpectFileDialog(path);
  h.view.SendMessage(WM_COMMAND, 57607);
  EXPECT_EQ(ReadPdfInfo(path).pages, 4);
  // The path comes from a save dialog that offers PDF files.
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(ui.FileDialogs()[0].open);
  EXPECT_EQ(ui.FileDialogs()[0].defaultExt, "pdf");
  EXPECT_EQ(Gb2312ToUtf8(ui.FileDialogs()[0].filter), "PDF文件(*.pdf)|*.pdf||");
}

// ---- settings ----

// Runs the preparation of a preview job (no print dialog) with the settings
// dialog scripted by the caller.
bool PrepareWithSettings(SPrintHost& h, CPrintInfo& info) {
  info.m_bPreview = true;
  h.view.SetShowPrintSettings(true);
  return h.view.OnPreparePrinting(&info);
}

TEST(Printing, PaperTypeScalingAndTheScaleEdit) {
  struct SCase {
    const char* name;
    int paperIndex;  // -1: the scale edit
    const char* scale;
    int expected;
  };
  const SCase cases[] = {
      {"A4 paper for an A3 sheet", 2, nullptr, 71},
      {"no scaling", 0, nullptr, 100},
      {"A3 paper for an A3 sheet", 1, nullptr, 100},
      {"typed scale", -1, "250", 250},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SPrintHost h(1);
    h.SetPage(2970, 4200, 1);
    ScriptedUiRunner ui;
    auto& dialog = ui.ExpectDialog(CMyPrintSetDlg::kTemplateName);
    if (c.paperIndex >= 0) dialog.Select(CMyPrintSetDlg::kPaperList, c.paperIndex);
    else dialog.SetText(CMyPrintSetDlg::kScaleEdit, c.scale);
    dialog.Click(IDOK);
    CPrintInfo info;
    ASSERT_TRUE(PrepareWithSettings(h, info));
    EXPECT_EQ(h.view.PrintSettings().scale, c.expected);
  }
}

TEST(Printing, SettingsDialogRefusesAndCancels) {
  SPrintHost h(1);
  CPrintInfo info;
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName)
        .SetText(CMyPrintSetDlg::kScaleEdit, "401")
        .Click(IDOK)
        .ExpectMessage("请输入一个介于 10 和 400 之间的整数。")
        .Click(IDCANCEL);
    EXPECT_FALSE(PrepareWithSettings(h, info));
  }
  {
    // Tiled printing asks for its gaps and keeps the big page button off.
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName)
        .Click(CMyPrintSetDlg::kTiledCheck)
        .ExpectDialog(CTiledPrintDlg::kTemplateName,
                      ScriptedDialog()
                          .SetText(CTiledPrintDlg::kGapXEdit, "5")
                          .SetText(CTiledPrintDlg::kGapYEdit, "7")
                          .Click(CTiledPrintDlg::kGapMarksCheck)
                          .Click(IDOK))
        .Inspect([](CDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(CMyPrintSetDlg::kBigPageButton)); })
        .Click(IDOK);
    ASSERT_TRUE(PrepareWithSettings(h, info));
    const SPrintSettings& s = h.view.PrintSettings();
    EXPECT_TRUE(s.tiled);
    EXPECT_EQ(s.gapXMm, 5);
    EXPECT_EQ(s.gapYMm, 7);
    EXPECT_FALSE(s.gapMarks);
  }
  {
    // Cancel in the big page dialog cancels the job.
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName)
        .Click(CMyPrintSetDlg::kTiledCheck)
        .ExpectDialog(CTiledPrintDlg::kTemplateName, ScriptedDialog().Click(IDCANCEL))
        .Click(CMyPrintSetDlg::kTiledCheck)
        .Click(CMyPrintSetDlg::kBigPageButton);
    ui.ExpectDialog(CBigPagePrnDlg::kTemplateName).Click(IDCANCEL);
    EXPECT_FALSE(PrepareWithSettings(h, info));
  }
}

TEST(Printing, SelectedOnlyAndPendingOrientationLastOneJob) {
  SPrintHost h(1);
  h.view.SetShowPrintSettings(true);
  CPrintFolder folder;
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName).Click(CMyPrintSetDlg::kSelectedOnlyCheck).Click(IDOK);
    SPrintHost::ExpectPrintToFile(ui, folder.File("1.pdf"));
    SetPendingPrintOrientation(2);
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  EXPECT_FALSE(h.view.PrintSettings().selectedOnly);
  EXPECT_GT(ReadPdfInfo(folder.File("1.pdf")).widthPt, ReadPdfInfo(folder.File("1.pdf")).heightPt);
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName)
        .Inspect([](CDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(CMyPrintSetDlg::kSelectedOnlyCheck), 0); })
        .Click(IDOK);
    SPrintHost::ExpectPrintToFile(ui, folder.File("2.pdf"));
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  EXPECT_LT(ReadPdfInfo(folder.File("2.pdf")).widthPt, ReadPdfInfo(folder.File("2.pdf")).heightPt);
}

// ---- big pages ----

struct SBigPageCase {
  const char* name;
  int radio;
  int edit;
  const char* value;
  bool screenBase;
  int scale;  // expected; 0: the page spans the sheets exactly
  int across, down;
};

TEST(Printing, BigPagesSpreadOverSheets) {
  const SBigPageCase cases[] = {
      {"two sheets across on printer paper", CBigPagePrnDlg::kAcrossRadio, CBigPagePrnDlg::kAcrossEdit, "2", false, 0,
       2, 2},
      {"three sheets down on printer paper", CBigPagePrnDlg::kDownRadio, CBigPagePrnDlg::kDownEdit, "3", false, 0, 3,
       3},
      // The chosen scale prints as chosen.
      {"scale 250", CBigPagePrnDlg::kScaleRadio, CBigPagePrnDlg::kScaleEdit, "250", false, 250, 3, 3},
      {"two sheets across on the screen's page", CBigPagePrnDlg::kAcrossRadio, CBigPagePrnDlg::kAcrossEdit, "2", true,
       200, 2, 2},
  };
  for (const SBigPageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SPrintHost h(1);
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName).Click(CMyPrintSetDlg::kBigPageButton);
    auto& big = ui.ExpectDialog(CBigPagePrnDlg::kTemplateName);
    big.SetText(c.edit, c.value);
    if (c.screenBase)
      big.Click(CBigPagePrnDlg::kOptionsButton)
          .ExpectDialog(CBigPrnOptionDlg::kTemplateName,
                        ScriptedDialog().Click(CBigPrnOptionDlg::kScreenPageRadio).Click(IDOK));
    big.Click(IDOK);
    CPrintInfo info;
    ASSERT_TRUE(PrepareWithSettings(h, info));
    EXPECT_EQ(info.m_nMinPage, 1);
    EXPECT_EQ(info.m_nMaxPage, 1);

    CPrintFolder folder;
    auto dc = CPrinterDC::CreatePdf(folder.File("big.pdf"), 2100, 2970, 600);
    h.view.OnBeginPrinting(dc.get(), &info);
    const SPrintSettings& s = h.view.PrintSettings();
    const CSize printable(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    const int pageWidthPx = MulDiv(2100, s.scale * 600, 25400);
    const int pageHeightPx = MulDiv(2970, s.scale * 600, 25400);
    if (c.scale != 0) {
      EXPECT_EQ(s.scale, c.scale);
    } else if (c.radio == CBigPagePrnDlg::kAcrossRadio) {
      EXPECT_NEAR(pageWidthPx, 2 * printable.cx, 60);
    } else {
      EXPECT_NEAR(pageHeightPx, 3 * printable.cy, 60);
    }
    EXPECT_EQ(s.bigColumns, c.across);
    EXPECT_EQ(s.bigRows, c.down);
    EXPECT_EQ(info.m_nMaxPage, c.across * c.down);
    // Sheet n shows the part of the page at its column and row.
    info.m_nCurPage = c.across + 2;
    h.view.OnPreparePrinterDC(dc.get(), &info);
    EXPECT_EQ(dc->GetViewportOrg(), CPoint(-printable.cx, -printable.cy));
    h.view.OnEndPrinting(dc.get(), &info);
    EXPECT_FALSE(h.view.PrintSettings().bigPage);
  }
}

TEST(Printing, ABigPageJobPrintsEverySheetOfThePage) {
  SPrintHost h(1);
  h.view.SetShowPrintSettings(true);
  CPrintFolder folder;
  const std::string path = folder.File("big.pdf");
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName).Click(CMyPrintSetDlg::kBigPageButton);
    ui.ExpectDialog(CBigPagePrnDlg::kTemplateName).SetText(CBigPagePrnDlg::kAcrossEdit, "2").Click(IDOK);
    SPrintHost::ExpectPrintToFile(ui, path);
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  // Two sheets across, and as many down as the page then needs.
  EXPECT_EQ(ReadPdfInfo(path).pages, 4);
  EXPECT_FALSE(h.view.PrintSettings().bigPage);
}

TEST(Printing, MirroredPagesAt600DpiStayUnderTheBitmapCap) {
  SPrintHost h(1);
  h.TypeOnPage(0, "HHHH");
  h.view.PrintSettings().mirror = true;
  h.view.PrintSettings().scale = 400;
  CPrintFolder folder;
  {
    ScriptedUiRunner ui;  // "反片打印失败!" would be unexpected
    SPrintHost::ExpectPrintToFile(ui, folder.File("mirror.pdf"));
    h.view.SendMessage(WM_COMMAND, 57607);
  }
  EXPECT_EQ(ReadPdfInfo(folder.File("mirror.pdf")).pages, 1);
}

// The job's name is the frame's title, else the document's file title, else
// the name an unsaved document's window shows; the PDF keeps it as its title.
TEST(Printing, AJobIsNamedAsItsDocumentsWindowShowsIt) {
  struct SCase {
    const char* name;
    const char* frameTitle;
    const char* path;
    const char* expected;
  } const cases[] = {
      {"the frame's title", "report", "/srv/reports/chest.kdc", "report"},
      {"a frame without one", "", "/srv/reports/chest.kdc", "chest"},
      {"a document never saved", "", "", "无标题"},
  };
  for (const SCase& c : cases) {
    SPrintHost h(1);
    h.host.SetWindowText(c.frameTitle);
    h.document->SetPathName(c.path);
    CPrintFolder folder;
    {
      ScriptedUiRunner ui;
      SPrintHost::ExpectPrintToFile(ui, folder.File("job.pdf"));
      h.view.SendMessage(WM_COMMAND, 57607);
    }
    EXPECT_EQ(ReadPdfInfo(folder.File("job.pdf")).title, c.expected) << c.name;
  }
}

// ---- a printer queue ----

// The queue .ci/run adds; a machine without it skips.
std::string PdfQueue() {
  const char* name = std::getenv("VEXEL_CUPS_PDF_QUEUE");
  return name != nullptr && *name != 0 ? name : "VexelPDF";
}

std::filesystem::path CupsPdfOutputFolder() {
  std::ifstream conf("/etc/cups/cups-pdf.conf");
  std::string line, out = "${HOME}/PDF";
  while (std::getline(conf, line))
    if (line.rfind("Out ", 0) == 0) out = line.substr(4);
  const char* home = std::getenv("HOME");
  if (const size_t at = out.find("${HOME}"); at != std::string::npos) out.replace(at, 7, home ? home : "");
  return out;
}

// The queue's place in the print dialog's list; none on a machine without it.
std::optional<int> PdfQueueIndex() {
  const std::vector<std::string> queues = ListPrinterQueues();
  const auto found = std::find(queues.begin(), queues.end(), PdfQueue());
  if (found == queues.end()) return std::nullopt;
  return int(found - queues.begin());
}
#define SKIP_WITHOUT_PDF_QUEUE(index)                                                                    \
  if (!(index))                                                                                          \
  GTEST_SKIP() << "no printer queue \"" << PdfQueue() << "\": start cupsd and add a cups-pdf queue of that " \
               << "name (.ci/run does so as root)"

// A name of its own for each run, short enough that cups-pdf files it as it
// stands.
std::string UniqueJobName() {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name = "vx";
  for (unsigned long long n = std::hash<long long>()(ticks) ^ getpid(); name.size() < 7; n /= 36) name += kDigits[n % 36];
  return name;
}

TEST(Printing, AJobToAPdfQueueHasTheSheetsPagesUnderTheDocumentsTitle) {
  const std::optional<int> queueIndex = PdfQueueIndex();
  SKIP_WITHOUT_PDF_QUEUE(queueIndex);
  const std::filesystem::path outFolder = CupsPdfOutputFolder();
  std::set<std::filesystem::path> before;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(outFolder, ignored)) before.insert(entry.path());

  // The frame has no title of its own, as in the program: the job takes the
  // document's.
  SPrintHost h(2);
  h.host.SetWindowText("");
  const std::string title = UniqueJobName();
  h.document->SetPathName("/srv/reports/" + title + ".kdc");
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CPrintDlg::kTemplateName).Select(CPrintDlg::kPrinterList, *queueIndex).Click(IDOK);
    h.view.SendMessage(WM_COMMAND, 57607);
    EXPECT_TRUE(ui.Messages().empty());
  }
  std::filesystem::path made;
  for (int wait = 0; wait < 300 && made.empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const auto& entry : std::filesystem::directory_iterator(outFolder, ignored))
      if (!before.count(entry.path()) && entry.path().extension() == ".pdf" && ReadPdfInfo(entry.path().string()).pages > 0)
        made = entry.path();
  }
  ASSERT_FALSE(made.empty()) << "the queue wrote no PDF into " << outFolder;
  EXPECT_EQ(ReadPdfInfo(made.string()).pages, 2);
  EXPECT_EQ(made.filename(), title + ".pdf");
  std::filesystem::remove(made, ignored);
}

TEST(Printing, AJobTheSpoolerDoesNotTakeIsAFailedPrint) {
  const std::optional<int> queueIndex = PdfQueueIndex();
  SKIP_WITHOUT_PDF_QUEUE(queueIndex);
  SPrintHost h(2);
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CPrintDlg::kTemplateName).Select(CPrintDlg::kPrinterList, *queueIndex).Click(IDOK);
    // The spooler goes away while the pages are drawn.
    ui.ExpectDialog(CPrintingDlg::kTemplateName).Inspect([](CDialog&) { cupsSetServer("localhost:1"); });
    ui.ExpectMessage("无法开始打印。");
    h.view.SendMessage(WM_COMMAND, 57607);
    cupsSetServer(nullptr);
  }
  EXPECT_FALSE(h.view.IsPrinting());
}

}  // namespace
