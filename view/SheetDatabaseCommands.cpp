// The view's sheet database commands. Moving through the records is quiet
// when the database refuses; adding, saving and deleting say why, and the
// record shown stays.

#include "view/SheetDatabaseCommands.h"

#include <memory>

#include "dialogs/DatabaseDialogs.h"
#include "dialogs/NewDatabaseDlg.h"
#include "model/TablePage.h"
#include "model/TextFrameObject.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "view/FrameMessages.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr int IDS_SAVE_FIRST = 41675;  // 请先保存文件！
// 数据库操作失败！
constexpr char kOperationFailed[] = "\xCA\xFD\xBE\xDD\xBF\xE2\xB2\xD9\xD7\xF7\xCA\xA7\xB0\xDC\xA3\xA1";
// 数据库中没有当前记录，请先加新记录。
constexpr char kNoCurrentRecord[] =
    "\xCA\xFD\xBE\xDD\xBF\xE2\xD6\xD0\xC3\xBB\xD3\xD0\xB5\xB1\xC7\xB0\xBC\xC7\xC2\xBC\xA3\xAC\xC7\xEB\xCF\xC8\xBC\xD3"
    "\xD0\xC2\xBC\xC7\xC2\xBC\xA1\xA3";
// The new sheet goes after the others.
constexpr WPARAM kInsertLast = 2;

// The run of records to put out: first and last, both included.
struct SRecordRun {
  int first = 0;
  // The default run from 0 to -1 is empty, by the same first > last test that OnOutputToNewSheet
  // uses.
  int last = -1;
};

// The wait cursor for as long as the command runs.
class CWaitCursor {
 public:
  // Tied to the object's lifetime, so each early return and any exception in the command puts the
  // arrow back.
  explicit CWaitCursor(CTableView& view) : m_view(view) { m_view.SetCursor(CCursorId::System(IDC_WAIT)); }
  ~CWaitCursor() { m_view.SetCursor(CCursorId::System(IDC_ARROW)); }
  // A copy would restore the arrow at its own end, while the command is still running.
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  CTableView& m_view;
};

// Trims the dialog's numbers to existing records. With 10 records, -3 to 50 becomes 0 to 9, while
// 8 to 3 stays reversed and counts as empty. With no records, "all" gives 0 to -1, also empty.
SRecordRun RunToOutput(const COutputDataOptionDlg& options, int count) {
  if (options.m_nAll != 0) return {0, count - 1};
  return {std::max(options.m_nStart, 0), std::min(options.m_nEnd, count - 1)};
}

}  // namespace

BEGIN_MESSAGE_MAP(CSheetDatabaseCommands, CViewCommandGroup)
  ON_COMMAND(ID_BUILD_DATABASE, &CSheetDatabaseCommands::OnBuildDatabase)
  ON_UPDATE_COMMAND_UI(ID_BUILD_DATABASE, &CSheetDatabaseCommands::OnUpdateAlways)
  ON_COMMAND(ID_FIRST_RECORD, &CSheetDatabaseCommands::OnFirstRecord)
  ON_UPDATE_COMMAND_UI(ID_FIRST_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_PREV_RECORD, &CSheetDatabaseCommands::OnPrevRecord)
  ON_UPDATE_COMMAND_UI(ID_PREV_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_NEXT_RECORD, &CSheetDatabaseCommands::OnNextRecord)
  ON_UPDATE_COMMAND_UI(ID_NEXT_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_LAST_RECORD, &CSheetDatabaseCommands::OnLastRecord)
  ON_UPDATE_COMMAND_UI(ID_LAST_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_ADD_RECORD, &CSheetDatabaseCommands::OnAddRecord)
  ON_UPDATE_COMMAND_UI(ID_ADD_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_SAVE_RECORD, &CSheetDatabaseCommands::OnSaveRecord)
  ON_UPDATE_COMMAND_UI(ID_SAVE_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_DELETE_RECORD, &CSheetDatabaseCommands::OnDeleteRecord)
  ON_UPDATE_COMMAND_UI(ID_DELETE_RECORD, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_OUTPUT_TO_NEW_SHEET, &CSheetDatabaseCommands::OnOutputToNewSheet)
  ON_UPDATE_COMMAND_UI(ID_OUTPUT_TO_NEW_SHEET, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_FIND_IN_DATABASE, &CSheetDatabaseCommands::OnFindInDatabase)
  ON_UPDATE_COMMAND_UI(ID_FIND_IN_DATABASE, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_UPDATE_COMMAND_UI(ID_DATABASE_RESERVED, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FIELD_NAME_FIRST, ID_FIELD_NAME_LAST, &CSheetDatabaseCommands::OnUpdateHasDatabase)
  ON_COMMAND(ID_FIELD_NAME_NONE, &CSheetDatabaseCommands::OnFieldNameNone)
  ON_UPDATE_COMMAND_UI(ID_FIELD_NAME_NONE, &CSheetDatabaseCommands::OnUpdateFieldNameNone)
END_MESSAGE_MAP()

void CSheetDatabaseCommands::OnUpdateAlways(CCmdUI* ui) { ui->Enable(true); }

// Shared by most entries of the map: the commands are greyed without a current sheet or when that
// sheet has no database.
void CSheetDatabaseCommands::OnUpdateHasDatabase(CCmdUI* ui) {
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  ui->Enable(sheet != nullptr && sheet->HasDatabase());
}

// Checked when the first selected object, or the current cell of the table
// being edited, is bound to no field.
void CSheetDatabaseCommands::OnUpdateFieldNameNone(CCmdUI* ui) {
  CBasicObj* first = m_view.GetFirstSelected();
  bool unnamed = false;
  // A text frame carries the field name itself, a table carries it in its cells. With no selection
  // both branches fail and the item stays unchecked.
  if (first != nullptr && AsTextFrame(first) != nullptr) {
    unnamed = first->GetFieldName().empty();
  } else if (const auto* table = dynamic_cast<CTableFrame*>(first)) {
    // Null when no cell is being edited; the item is then unchecked rather than taken as unbound.
    const CTableCell* cell = table->CellSelection().GetEditedCurrentCell();
    unnamed = cell != nullptr && cell->GetFieldName().empty();
  }
  ui->Enable(true);
  ui->SetCheck(unnamed ? 1 : 0);
}

// The index is handed on without a range check: stepping back from record 0 passes -1, and how to
// treat that is up to the sheet. The view is repainted whether or not another record came up.
void CSheetDatabaseCommands::ShowRecord(int index) {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return;
  sheet->ShowRecord(index);
  m_view.InvalidateClientRect(nullptr, true);
}

void CSheetDatabaseCommands::OnFirstRecord() { ShowRecord(0); }

// Starts from the sheet's own current record at each call, so no position is kept here that could
// drift from it.
void CSheetDatabaseCommands::OnPrevRecord() {
  if (const CWorkForm* sheet = m_view.GetCurrentWorkForm()) ShowRecord(sheet->GetCurrentRecord() - 1);
}

void CSheetDatabaseCommands::OnNextRecord() {
  if (const CWorkForm* sheet = m_view.GetCurrentWorkForm()) ShowRecord(sheet->GetCurrentRecord() + 1);
}

// The sheet's marker for the last record saves reading the count here.
void CSheetDatabaseCommands::OnLastRecord() { ShowRecord(CWorkForm::kLastRecord); }

// Stands outside the class and is declared in the header, so other dialogs and commands can report
// in the same form. The reason goes on a line of its own below the fixed text.
void ReportDatabaseFailure(const std::string& reason) {
  AfxMessageBox(std::string(kOperationFailed) + "\n" + reason, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

// A failure is caught and reported here, so no database exception leaves the command handler.
void CSheetDatabaseCommands::OnAddRecord() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return;
  try {
    sheet->AddRecord();
  } catch (const CDatabaseException& e) {
    ReportDatabaseFailure(e.what());
  }
  // Reached after a failure too, so the view shows whatever state the sheet is in then.
  m_view.InvalidateClientRect(nullptr, true);
}

// Has three outcomes: a missing current record brings a notice, a database exception the failure
// message, and a successful save is silent. The view is not repainted.
void CSheetDatabaseCommands::OnSaveRecord() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return;
  try {
    if (sheet->SaveRecord() == CWorkForm::RecordSave::kNoRecord)
      AfxMessageBox(kNoCurrentRecord, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  } catch (const CDatabaseException& e) {
    ReportDatabaseFailure(e.what());
  }
}

// Same pattern as OnAddRecord: an exception is reported and the repaint follows in either case.
void CSheetDatabaseCommands::OnDeleteRecord() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return;
  try {
    sheet->DeleteRecord();
  } catch (const CDatabaseException& e) {
    ReportDatabaseFailure(e.what());
  }
  m_view.InvalidateClientRect(nullptr, true);
}

void CSheetDatabaseCommands::OnBuildDatabase() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  const CVexelData* document = m_view.GetDocData();
  // Stays empty without a sheet. The test below rejects an empty path, so past it the sheet is
  // known to exist and is used without another check.
  const std::string path = sheet != nullptr ? sheet->GetDatabasePath() : std::string();
  if (document == nullptr || document->GetPathName().empty() || path.empty()) {
    AfxMessageBox(LoadStringRes(IDS_SAVE_FIRST), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  // The database lives in a folder of its own beside the document.
  if (!CreateFolder(path.substr(0, path.rfind('/')))) {
    // There is no exception text to show here, so the path stands in as the reason.
    ReportDatabaseFailure(path);
    return;
  }
  // The path has to be set before DoModal. The dialog's result is not looked at: the record id is
  // forgotten however it closes.
  CNewDatabaseDlg dlg(&m_view);
  dlg.m_strDatabasePath = path;
  dlg.DoModal();
  // The editor may have rewritten every record: the next save finds its
  // record by its place again.
  sheet->ForgetRecordId();
}

void CSheetDatabaseCommands::OnFindInDatabase() {
  if (m_view.GetCurrentWorkForm() == nullptr) return;
  CFindInDatabaseDlg dlg(m_view);
  dlg.DoModal();
}

// Moves the live sheet through the records and copies what it shows. The first record gives a
// clone of the whole sheet, each later one adds copies of the pages to that clone: records 2 to 5
// of a three-page sheet make 3 + 3 * 3 = 12 pages.
void CSheetDatabaseCommands::OnOutputToNewSheet() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // The menu entry is greyed by the same test, but the handler does not rely on that.
  if (sheet == nullptr || !sheet->HasDatabase()) return;
  const CWaitCursor wait(m_view);
  const int count = sheet->GetRecordCount();
  COutputDataOptionDlg options;
  // The dialog opens on "all", with the full range filled in; for an empty database the end is -1.
  options.m_nAll = 1;
  options.m_nStart = 0;
  options.m_nEnd = count - 1;
  if (options.DoModal() != IDOK) return;
  // A run without records makes no sheet: its pages would show a record
  // that is not in it.
  const SRecordRun run = RunToOutput(options, count);
  if (run.first > run.last) return;
  // Has to come before Clone, which copies the sheet as it stands. The source sheet is left on the
  // last record of the run.
  sheet->ShowRecord(run.first);
  std::unique_ptr<CWorkForm> output = sheet->Clone();
  if (output == nullptr) return;
  // Starts one further on, since the clone already holds the first record's pages.
  for (int record = run.first + 1; record <= run.last; ++record) {
    sheet->ShowRecord(record);
    // Counts the source's pages, not the output's, which grow inside this loop.
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      std::unique_ptr<CBasicObj> copy = sheet->GetPage(i)->Clone();
      auto* page = dynamic_cast<CTablePage*>(copy.get());
      if (page == nullptr) break;
      // Released only after the cast has succeeded: on the break above, copy still owns the object
      // and frees it. Ownership passes to the new unique_ptr on the next line.
      copy.release();
      output->AddPage(std::unique_ptr<CTablePage>(page));
    }
  }
  // Done once, when all pages are in place.
  output->RenumberColumns();
  m_view.InvalidateClientRect(nullptr, true);
  CWnd* frame = m_view.GetParent();
  // Without a frame the unique_ptr still owns the new sheet and deletes it on return.
  if (frame == nullptr) return;
  // The frame takes the sheet.
  frame->SendMessage(kMessageInsertWorkForm, kInsertLast, reinterpret_cast<LPARAM>(output.release()));
}
