// Tables poured in from an ODBC data source: the SQLite ODBC driver on a file
// made by the database layer, registered in a private configuration.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/InputDataDlg.h"
#include "dialogs/NewDatabaseDlg.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "platform/Database.h"
#include "platform/Gb2312.h"
#include "platform/Odbc.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/GbText.h"
#include "tests/support/OdbcSource.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/GridRows.h"
#include "tests/view/ViewHost.h"
#include "view/DataImportCommands.h"
#include "view/ViewCommandIds.h"

namespace {

// The source file is made once and shared by the whole suite, while the connection and the view
// are new for each test. A test that adds tables drops them again, because others rely on which
// tables are listed and in what order.
class DataImport : public testing::Test {
 protected:
  // Patients is made before Wide, and the dialogs show it first. Its records carry the awkward
  // values: a line feed and a TAB in the first, a null in the last.
  static void SetUpTestSuite() {
    source = new COdbcTestSource("view");
    CDatabase db;
    db.Create(source->Database());
    db.CreateTable("Patients", {"name", "note"});
    db.AddRecord("Patients", {Gb("张三"), std::string("a\nb\tc")});
    db.AddRecord("Patients", {Gb("李四"), std::string("x")});
    db.AddRecord("Patients", {Gb("王五"), std::nullopt});
    db.CreateTable("Wide", {"a", "b", "c", "d"});
    db.AddRecord("Wide", {std::string("1"), std::string("2"), std::string("3"), std::string("4")});
  }
  static void TearDownTestSuite() {
    delete source;
    source = nullptr;
  }
  // The skip is decided for each test, before connecting. A skipped test never runs its body, so
  // the closed connection is not used.
  void SetUp() override {
    if (COdbcTestSource::SqliteDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    connection.Open("VexelLab");
  }
  // The caller owns the records. Passed on as *Rows(...), they live until the end of that
  // statement, which covers the whole import.
  std::unique_ptr<COdbcRows> Rows(const std::string& table) { return connection.SelectAll(SOdbcTable{"", table}); }
  CTableFrame* TableOnPage() const {
    for (const auto& obj : h.Sheet()->GetPage(0)->Objects())
      if (auto* table = dynamic_cast<CTableFrame*>(obj.get())) return table;
    return nullptr;
  }
  // The diagnostic the driver gives for this source, as the dialogs show it.
  std::string DiagnosticOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const COdbcException& e) {
      return Gb2312ToUtf8(e.what());
    }
    ADD_FAILURE() << "no driver error";
    return {};
  }
  static std::string Folder() { return std::filesystem::path(source->Database()).parent_path().string(); }
  // A missing cell reads as "(none)", so it cannot pass for one that is there but empty.
  static std::string Text(const CTableFrame& table, int row, int col) {
    const CTableCell* cell = table.GetCell(row, col);
    return cell != nullptr ? cell->GetText() : "(none)";
  }

  static COdbcTestSource* source;
  COdbcConnection connection;
  SViewHost h{CSize(800, 600)};
};
COdbcTestSource* DataImport::source = nullptr;

TEST_F(DataImport, WithNoTableSelectedANewOneTakesTheNamesAndEveryRecord) {
  ImportRecordsetIntoTable(h.view, *Rows("Patients"));
  CTableFrame* table = TableOnPage();
  ASSERT_NE(table, nullptr);
  // The header, three records and the new table's empty last row.
  EXPECT_EQ(table->GetRowCount(), 5);
  EXPECT_EQ(table->GetColCount(), 2);
  EXPECT_EQ(Text(*table, 0, 0), "name");
  EXPECT_EQ(Text(*table, 1, 0), Gb("张三"));
  EXPECT_EQ(Text(*table, 1, 1), "ab\tc") << "a line feed goes, a TAB stays";
  // The null note of the third record becomes an empty cell.
  EXPECT_EQ(Text(*table, 3, 1), "");
  EXPECT_EQ(Text(*table, 4, 0), "");
}

TEST_F(DataImport, TheViewRepaintsOnceWhenTheRecordsAreInAndNotWhileTheHostHoldsRepaints) {
  // Pending painting is done first, so the region checked afterwards comes from the import alone.
  h.view.UpdateWindow();
  ASSERT_TRUE(h.view.GetUpdateRgn().IsEmpty());
  ImportRecordsetIntoTable(h.view, *Rows("Patients"));
  EXPECT_TRUE(h.view.IsInvalidationEnabled());
  CRect repainted;
  h.view.GetUpdateRgn().GetRgnBox(repainted);
  EXPECT_EQ(repainted, h.view.GetClientRect());

  h.view.UpdateWindow();
  // The host's hold is on before the import starts. The import has to put back the state it found,
  // false here, and not simply switch repainting on at its end.
  h.view.SetInvalidationEnabled(false);
  ImportRecordsetIntoTable(h.view, *Rows("Wide"));
  EXPECT_FALSE(h.view.IsInvalidationEnabled());
  EXPECT_TRUE(h.view.GetUpdateRgn().IsEmpty());
  h.view.SetInvalidationEnabled(true);
}

TEST_F(DataImport, ASelectedTableBeingEditedWidensFromItsCurrentCellAndKeepsNoUndo) {
  // The insert leaves an undo step, asserted below; without it the last check, that no undo is
  // left, would prove nothing.
  CTableFrame* table = h.view.InsertTable(2, 2, 80, 200);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(h.view.UndoManager().CanUndo());
  h.view.Select(table, false);
  table->Activate(&h.view);
  table->SetCurrentCell(&h.view, table->GetCell(1, 1));
  ImportRecordsetIntoTable(h.view, *Rows("Wide"));
  // Pouring starts at cell (1, 1), counted from 0. Four names fill columns 1 to 4, which makes 5
  // columns; they take row 1 and the one record row 2, which makes 3 rows. No empty last row is
  // added to an existing table.
  EXPECT_EQ(table->GetColCount(), 5);
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(Text(*table, 1, 1), "a");
  EXPECT_EQ(Text(*table, 1, 4), "d");
  EXPECT_EQ(Text(*table, 2, 4), "4");
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
}

// The import is called directly and not through the command, so it is the import itself that must
// refuse.
TEST_F(DataImport, ADocumentThatAllowsNoEditsIsLeftAsItIs) {
  h.document->m_nProtectMode = kProtectReadOnly;
  ImportRecordsetIntoTable(h.view, *Rows("Patients"));
  EXPECT_EQ(TableOnPage(), nullptr);
}

// The user's way in: the command opens the dialog, the source is picked, the
// first table is previewed, and OK pours it in.
TEST_F(DataImport, TheCommandPicksASourcePreviewsItsTableAndPoursItIn) {
  ScriptedUiRunner ui;
  // The steps run in order, inside the command sent below. The click that opens the source dialog
  // is followed by the script for that dialog, and the inspection sees the preview as it is once
  // the source has been accepted.
  ui.ExpectDialog(CInputDataDlg::kTemplateName)
      .Click(CInputDataDlg::kChooseSource)
      .ExpectDialog(CDataSourceDlg::kTemplateName,
                    ScriptedDialog().SetText(CDataSourceDlg::kConnectionEdit, "DSN=VexelLab;").Click(IDOK))
      .Inspect([](CDialog& d) {
        const auto& dialog = static_cast<CInputDataDlg&>(d);
        ASSERT_EQ(dialog.Grid().GetRowCount(), 4);  // the names, then three records
        EXPECT_EQ(dialog.Grid().GetItemText(0, 1), "note");
        EXPECT_EQ(dialog.Grid().GetItemText(2, 0), Gb("李四"));
      })
      .Click(IDOK);
  h.view.SendMessage(WM_COMMAND, ID_DATA_IMPORT);
  CTableFrame* table = TableOnPage();
  ASSERT_NE(table, nullptr);
  // Row 0 holds the names, so the third record lands in row 3.
  EXPECT_EQ(Text(*table, 3, 0), Gb("王五"));
}

// A failed connect tells why, without the password, and leaves nothing to
// choose; a table dropped after it was listed is named by the driver at OK,
// and the selected table keeps its text and its undo.
TEST_F(DataImport, DriverErrorsAreShownAndTheTargetStaysAsItWas) {
  // The word stands both as driver name and as password, so an error that quoted either part would
  // give it away.
  const std::string secret = "DRIVER=s3cret-word;PWD={s3cret-word};";
  const std::string refused = DiagnosticOf([&] { COdbcConnection().Open(secret); });
  // Taken before the table is made, when the driver gives the same error as it will once the table
  // is dropped. After the block below this call would succeed.
  const std::string missing = DiagnosticOf([&] { connection.SelectAll(SOdbcTable{"", "Zdrop"}); });
  {
    CDatabase db;
    db.Open(source->Database());
    db.CreateTable("Zdrop", {"v"});
  }
  // The insert gives the history a step, which must still be there after both driver errors.
  CTableFrame* table = h.view.InsertTable(2, 2, 80, 200);
  ASSERT_NE(table, nullptr);
  table->GetCell(0, 0)->SetText(&h.view, "kept");
  h.view.Select(table, false);
  auto disabled = [](CDialog& d) {
    EXPECT_FALSE(d.IsDlgItemEnabled(CInputDataDlg::kTableList));
    EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
  };
  ScriptedUiRunner ui;
  // Three tries at a source: one cancelled, one refused by the driver, one accepted as the dialog
  // offers it. The list then holds Patients, Wide and Zdrop, so row 2 is Zdrop. It is dropped
  // after being listed but before OK; the failed OK leaves the dialog open, and the last cancel
  // closes it.
  ui.ExpectDialog(CInputDataDlg::kTemplateName)
      .Click(CInputDataDlg::kChooseSource)
      .ExpectDialog(CDataSourceDlg::kTemplateName, ScriptedDialog().Click(IDCANCEL))
      .Inspect(disabled)
      .Click(CInputDataDlg::kChooseSource)
      .ExpectDialog(CDataSourceDlg::kTemplateName, ScriptedDialog().SetText(CDataSourceDlg::kConnectionEdit, secret).Click(IDOK))
      .ExpectMessage(refused)
      .Inspect(disabled)
      .Click(CInputDataDlg::kChooseSource)
      .ExpectDialog(CDataSourceDlg::kTemplateName, ScriptedDialog().Click(IDOK))
      .Select(CInputDataDlg::kTableList, 2)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetLBText(CInputDataDlg::kTableList, 2), "[Zdrop]"); })
      .Inspect([](CDialog&) {
        CDatabase db;
        db.Open(source->Database());
        db.DropTable("Zdrop");
      })
      .Click(IDOK)
      .ExpectMessage(missing)
      .Click(IDCANCEL);
  h.view.SendMessage(WM_COMMAND, ID_DATA_IMPORT);
  // The word is already gone from the exception's own text, before a dialog shows it.
  EXPECT_EQ(refused.find("s3cret-word"), std::string::npos);
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(table->GetColCount(), 2);
  EXPECT_EQ(Text(*table, 0, 0), "kept");
  EXPECT_TRUE(h.view.UndoManager().CanUndo());
}

// The database editor takes the same steps: a source picked, its first table
// shown, another chosen, and OK keeps that one as the sheet's table.
TEST_F(DataImport, TheDatabaseEditorFillsItsGridFromAChosenTableAndOkWritesIt) {
  CNewDatabaseDlg editor;
  editor.m_strDatabasePath = Folder() + "/S1.mdb";
  // Gives each grid row as one line with its cells joined by a bar; a null shows as nothing after
  // the bar.
  auto cells = [](CDialog& d) { return GridRows(static_cast<CNewDatabaseDlg&>(d).m_grid); };
  using Lines = std::vector<std::string>;
  ScriptedUiRunner ui;
  // Cancelling the source leaves the combo disabled and the grid with its single empty row. After
  // a source is taken the grid shows Patients, line feed included, which the import into a table
  // would drop. Choosing entry 1 replaces those rows with Wide's.
  ui.ExpectDialog("VEXEL_IDD_NEW_DATABASE")
      .Click(CNewDatabaseDlg::kImport)
      .ExpectDialog(CDataSourceDlg::kTemplateName, ScriptedDialog().Click(IDCANCEL))
      .Inspect([&](CDialog& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(CNewDatabaseDlg::kTableCombo));
        EXPECT_EQ(cells(d), Lines{""});
      })
      .Click(CNewDatabaseDlg::kImport)
      .ExpectDialog(CDataSourceDlg::kTemplateName, ScriptedDialog().Click(IDOK))
      .Inspect([&](CDialog& d) {
        EXPECT_TRUE(d.IsDlgItemEnabled(CNewDatabaseDlg::kTableCombo));
        EXPECT_EQ(cells(d), (Lines{"name|note", "张三|a\nb\tc", "李四|x", "王五|"}));
      })
      .Select(CNewDatabaseDlg::kTableCombo, 1)
      .Inspect([&](CDialog& d) { EXPECT_EQ(cells(d), (Lines{"a|b|c|d", "1|2|3|4"})); })
      .Click(IDOK);
  // The script must be complete by now, for DoModal returns only when the dialog has closed.
  EXPECT_EQ(editor.DoModal(), IDOK);
  CDatabase db;
  db.Open(editor.m_strDatabasePath);
  EXPECT_EQ(db.GetFirstTableName(), "FirstTable");
  // The grid's first row has become the field names and the second the one record. The table is
  // called FirstTable, not Wide as in the source.
  EXPECT_EQ(db.GetFieldNames("FirstTable"), (Lines{"a", "b", "c", "d"}));
  // An assert, since the next line reads through the record's pointer and must not run without a
  // record.
  ASSERT_EQ(db.CountRecords("FirstTable"), 1);
  EXPECT_EQ(db.GetRecordAt("FirstTable", 0)->values, (Lines{"1", "2", "3", "4"}));
}

// A table grows only so far: the records past its last possible row are
// counted and named, the rows it has keep their height, and columns that do
// not fit leave every cell empty.
TEST_F(DataImport, WhatATableCannotHoldIsNamedAndTheRestStaysInShape) {
  {
    CDatabase db;
    db.Open(source->Database());
    db.CreateTable("Tall", {"n"});
    // The 400 records go in as one transaction, committed before they are read back over ODBC.
    CDatabaseTransaction transaction(db);
    for (int k = 1; k <= 400; ++k) db.AddRecord("Tall", {std::to_string(k)});
    transaction.Commit();
    std::vector<std::string> wide;
    for (int c = 0; c < 160; ++c) wide.push_back("c" + std::to_string(c));
    db.CreateTable("Broad", wide);
    db.AddRecord("Broad", {std::string("x")});
  }
  const struct {
    const char* table;
    const char* message;
    std::function<void(const CTableFrame&)> check;
  } cases[] = {
      {"Tall", "表格不能再增加行：已灌入373条记录，其余27条记录未能灌入。",
       [](const CTableFrame& table) {
         // One row of names and 373 records make 374 rows, so 400 - 373 = 27 records stay out, as
         // the message says. Row 373 therefore holds record 373, and every row keeps its height of
         // 80.
         EXPECT_EQ(table.GetRowCount(), 374);
         EXPECT_EQ(Text(table, 373, 0), "373");
         EXPECT_EQ(table.GetRect().Height(), 374 * 80);
       }},
      {"Broad", "表格不能再增加列，数据未能灌入。",
       [](const CTableFrame& table) {
         // The table stopped short of the 160 columns needed, and then not even the names are
         // written.
         EXPECT_LT(table.GetColCount(), 160);
         EXPECT_EQ(Text(table, 0, 0), "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // A new host for each case, so that the import makes a table of its own and does not pour into
    // the one left selected by the case before.
    SViewHost fresh{CSize(800, 600)};
    ScriptedUiRunner ui;
    ui.ExpectMessage(c.message);
    ImportRecordsetIntoTable(fresh.view, *Rows(c.table));
    // The import leaves its new table selected, which is how it is found here.
    const auto* table = dynamic_cast<const CTableFrame*>(fresh.view.GetFirstSelected());
    ASSERT_NE(table, nullptr);
    c.check(*table);
  }
  // The file is shared by the suite, and another test expects its own table at row 2 of the list.
  CDatabase db;
  db.Open(source->Database());
  db.DropTable("Tall");
  db.DropTable("Broad");
}

}  // namespace
