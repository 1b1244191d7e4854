// The unit's print commands as a host calls them: the logical the print
// leaves in its result record (a host marks a report printed on it), the
// PrintSetupDlg flag it sets, and the next job's orientation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "dialogs/PrintDialogs.h"
#include "dialogs/PrintSettingDialogs.h"
#include "hostlib/CommandTable.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/PrinterDC.h"
#include "platform/PrinterSelection.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/PrintOutput.h"
#include "view/TableView.h"

namespace {

// The values are slots in CommandFunctionTable(). The first test also indexes the table with
// kPrint directly, so they have to stay in step with it.
enum Command { kPrint = 273, kSetPrintOrient = 276 };

// Gives each test a unit of its own whose current sheet has had one page added. A finished print
// of it is therefore expected to hold 2 pages, and the page counts below depend on that addition.
struct SPrint : testing::Test {
  void SetUp() override {
    // The selection is reached through a free function and does not belong to the fixture, so a
    // printer or orientation chosen by one test would otherwise reach the next.
    PrinterSelection() = SPrinterSelection();
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CWorkForm* sheet = unit->GetActiveView()->GetCurrentWorkForm();
    sheet->AddPage(std::make_unique<CTablePage>(unit->GetDocData(), CRect()));
    unit->GetActiveView()->LayoutPages(false);
  }
  void TearDown() override {
    // Google Test runs TearDown even when an ASSERT in SetUp failed, so the unit may still be null
    // here.
    if (unit != nullptr) unit->DestroyWindow();
  }

  SHostArg Run(int command, std::vector<SHostArg> args = {}) { return RunUnitCommand(command, std::move(args)); }
  // The print dialog answered with printing to that file.
  static void ExpectPrintToFile(ScriptedUiRunner& ui, const std::string& path) {
    // The script follows the order of the dialogs: print dialog with its file check set, then the
    // file dialog. An empty path plays a file dialog that was cancelled.
    ui.ExpectDialog(CPrintDlg::kTemplateName).SetCheck(CPrintDlg::kPrintToFileCheck, 1).Click(IDOK);
    ui.ExpectFileDialog(path);
  }

  // Declared before host, so the configuration folder is in place before the host is built and
  // goes away after it.
  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CPrintFolder folder;
};

TEST_F(SPrint, TheResultIsOneOnlyWhenTheDocumentEnded) {
  const std::string done = folder.File("done.pdf");
  const struct {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so the fixture comes in as
    // a parameter for the scripts that need its folder.
    void (*script)(ScriptedUiRunner&, const SPrint&);
    int64_t result;
  } cases[] = {
      {"a finished PDF", [](ScriptedUiRunner& ui, const SPrint& t) { ExpectPrintToFile(ui, t.folder.File("done.pdf")); },
       1},
      {"a cancelled print dialog",
       [](ScriptedUiRunner& ui, const SPrint&) { ui.ExpectDialog(CPrintDlg::kTemplateName).Click(IDCANCEL); }, 0},
      {"a cancelled file dialog", [](ScriptedUiRunner& ui, const SPrint&) { ExpectPrintToFile(ui, ""); }, 0},
      {"the status's Cancel",
       [](ScriptedUiRunner& ui, const SPrint& t) {
         ExpectPrintToFile(ui, t.folder.File("stopped.pdf"));
         // The job has already started when the status dialog is answered, so a chosen file alone
         // is not enough for a 1.
         ui.ExpectDialog(CPrintingDlg::kTemplateName).Click(IDCANCEL);
       },
       0},
      {"a file that cannot be made",
       [](ScriptedUiRunner& ui, const SPrint& t) {
         // The parent folders do not exist, so the job fails at its start, with a message and
         // without a status dialog.
         ExpectPrintToFile(ui, t.folder.File("no/such/folder/x.pdf"));
         ui.ExpectMessage("无法开始打印。");
       },
       0},
  };
  for (const auto& c : cases) {
    // A runner for each case keeps one case's answers from serving another's dialogs.
    ScriptedUiRunner ui;
    c.script(ui, *this);
    EXPECT_EQ(Run(kPrint).m_int64, c.result) << c.what;
  }
  // Read after the failing cases have run: they must leave the finished file whole.
  EXPECT_EQ(ReadPdfInfo(done).pages, 2);
  // A job that never started after a finished one reads as not printed.
  {
    ScriptedUiRunner ui;
    ExpectPrintToFile(ui, done);
    // An ASSERT, because the cancelled job below proves nothing about a stale 1 unless this job
    // really ended with 1.
    ASSERT_EQ(Run(kPrint).m_int64, 1);
  }
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CPrintDlg::kTemplateName).Click(IDCANCEL);
    EXPECT_EQ(Run(kPrint).m_int64, 0);
  }
  // No unit: nothing to print.
  SHostArg result{};
  result.m_int64 = -1;
  SHostArg stranger = CTestHost::UnitArg(9);
  // The result starts at -1, so the 0 checked next must have been written by the command and is
  // not a leftover.
  CommandFunctionTable()[kPrint](&result, 1, &stranger);
  EXPECT_EQ(result.m_int64, 0);
}

TEST_F(SPrint, TheArgumentSetsPrintSetupDlgAndOmittedItShowsNoSettings) {
  {
    // Given true: the settings dialog comes first, and its Cancel ends the job.
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName).Click(IDCANCEL);
    EXPECT_EQ(Run(kPrint, {Logical(true)}).m_int64, 0);
    // The flag stays true although the job was cancelled: it is set from the argument and not
    // undone with the job.
    EXPECT_TRUE(unit->GetPrintSetupDlg());
  }
  // Omitted: the print dialog alone (the scripted runner fails on any other).
  const std::string path = folder.File("plain.pdf");
  {
    ScriptedUiRunner ui;
    ExpectPrintToFile(ui, path);
    EXPECT_EQ(Run(kPrint, {kOmitted}).m_int64, 1);
    // The file dialog is not in this count, so 1 stands for the print dialog alone.
    EXPECT_EQ(ui.Dialogs().size(), 1u);
  }
  // The run before left the flag true, so false here shows that an omitted argument writes false
  // and does not keep the old value.
  EXPECT_FALSE(unit->GetPrintSetupDlg());
  EXPECT_EQ(ReadPdfInfo(path).pages, 2);
}

TEST_F(SPrint, TheOrientationSetsTheNextJobOnly) {
  const struct {
    const char* what;
    // An omitted orientation counts as true, unlike the omitted argument of the print command,
    // which counts as false.
    std::vector<SHostArg> args;
    bool landscape;
  } cases[] = {
      {"true", {Logical(true)}, true},
      {"omitted", {kOmitted}, true},
      {"false", {Logical(false)}, false},
  };
  for (const auto& c : cases) {
    Run(kSetPrintOrient, c.args);
    const std::string path = folder.File(std::string(c.what) + ".pdf");
    {
      ScriptedUiRunner ui;
      ExpectPrintToFile(ui, path);
      ASSERT_EQ(Run(kPrint).m_int64, 1) << c.what;
    }
    const SPdfInfo pdf = ReadPdfInfo(path);
    // Landscape is read from the page itself: wider than high. The false case must give a page
    // that is not.
    EXPECT_EQ(pdf.widthPt > pdf.heightPt, c.landscape) << c.what;
  }
  // Taken once: the sheet's own portrait again.
  Run(kSetPrintOrient, {Logical(true)});
  // One orientation command, two jobs: the first takes the landscape, and the second finds nothing
  // left to take.
  for (const char* name : {"first.pdf", "second.pdf"}) {
    ScriptedUiRunner ui;
    ExpectPrintToFile(ui, folder.File(name));
    ASSERT_EQ(Run(kPrint).m_int64, 1);
  }
  EXPECT_GT(ReadPdfInfo(folder.File("first.pdf")).widthPt, ReadPdfInfo(folder.File("first.pdf")).heightPt);
  EXPECT_LT(ReadPdfInfo(folder.File("second.pdf")).widthPt, ReadPdfInfo(folder.File("second.pdf")).heightPt);
}

// ---- printer queues that print nothing now (.ci/run adds them) ----

std::optional<int> QueueIndex(const std::string& name) {
  const std::vector<std::string> queues = ListPrinterQueues();
  const auto found = std::find(queues.begin(), queues.end(), name);
  // A missing queue is an empty optional and not an index, since 0 is a real position.
  if (found == queues.end()) return std::nullopt;
  // The position is used to select in the print dialog's printer list, so that list has to keep
  // the order of ListPrinterQueues().
  return int(found - queues.begin());
}

TEST_F(SPrint, AStoppedOrRejectingQueueGivesZero) {
  for (const char* queue : {"VexelStopped", "VexelRejecting"}) {
    const std::optional<int> index = QueueIndex(queue);
    // The skip leaves the whole test, so when the first queue is missing the second is not tried
    // either.
    if (!index) GTEST_SKIP() << "no printer queue \"" << queue << "\" (.ci/run adds it as root with cupsd running)";
    ScriptedUiRunner ui;
    // The file check is left alone and no file dialog is scripted: this job goes to the queue
    // itself.
    ui.ExpectDialog(CPrintDlg::kTemplateName).Select(CPrintDlg::kPrinterList, *index).Click(IDOK);
    ui.ExpectMessage("无法开始打印。");
    EXPECT_EQ(Run(kPrint).m_int64, 0) << queue;
  }
}

}  // namespace
