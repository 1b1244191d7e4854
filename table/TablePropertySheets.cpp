// The table's property sheets.

#include "graphics/SelectTool.h"
#include "model/ObjectSheets.h"
#include "model/UndoObjectActions.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/CellContentsSnapshot.h"
#include "table/CellUndoSuspension.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TablePropertySheets.h"

namespace {

constexpr int IDS_PROTECTED_TABLE = 42087;   // 文档已设置了只读保护或填表式保护，不能修改表格属性。

// The table's attribute operations take no undo copies of their own while
// the cell sheet applies: its one record holds the cells.
class CCellUndoSuspended {
 public:
  CCellUndoSuspended() { g_bCellUndoSuspended = true; }
  ~CCellUndoSuspended() { g_bCellUndoSuspended = false; }
  CCellUndoSuspended(const CCellUndoSuspended&) = delete;
  CCellUndoSuspended& operator=(const CCellUndoSuspended&) = delete;
};

// Kept before the page applies and filed only when the page changed the
// lock or the print mode, so that OK on an unchanged page is no edit.
void ApplyLockAndPrint(CViewServices* view, CTableFrame& table, IObjectPropertySheet& sheet) {
  auto record = std::make_unique<CUndoLockAction>(view->UndoManager());
  record->Init({&table});  // holds the table: it is never null
  sheet.ApplyLastPage(view);
  if (!record->DiffersFromObjects()) return;
  view->UndoManager().File(UndoMode::NewEdit, std::move(record));
  view->InvalidateObject(&table, 0);
  view->SetModified();
}

}  // namespace

void CTablePropertySheets::ShowProperties(CViewServices* view) {
  if (!m_table.IsActive() || CSelectTool::s_bFrameRightClick != 0) {
    ShowTableProperties(view);
    return;
  }
  for (CTableCell* cell : m_table.CellSelection().Cells()) cell->Deactivate(view);
  ShowCellProperties(view);
}

void CTablePropertySheets::ShowTableProperties(CViewServices* view) {
  if (view == nullptr) return;
  if (view->GetProtectMode() != kProtectNone) {
    AfxMessageBox(LoadStringRes(IDS_PROTECTED_TABLE), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const std::unique_ptr<IObjectPropertySheet> sheet =
      ui->MakeObjectPropertySheet(ObjectSheetFor(ObjectSheetKind::kTable), m_table);
  if (!sheet->DoModal()) return;
  const std::optional<ObjectPropertyPage> page = sheet->GetLastPage();
  if (page == ObjectPropertyPage::kOtherTable) {
    ApplyLockAndPrint(view, m_table, *sheet);
    return;
  }
  CUndoManager& undo = view->UndoManager();
  if (page == ObjectPropertyPage::kTableOutlook) undo.RecordTableFormat(UndoMode::NewEdit, &m_table);
  const CPoint before = m_table.GetRect().TopLeft();
  sheet->ApplyLastPage(view);
  const CPoint after = m_table.GetRect().TopLeft();
  // A move is recorded by its offset, once it is known.
  if (page == ObjectPropertyPage::kTablePosition && after != before)
    undo.RecordMove(UndoMode::NewEdit, {&m_table}, before.x - after.x, before.y - after.y, 0, 0);
  view->InvalidateObject(&m_table, 0);
  view->SetModified();
}

void CTablePropertySheets::ShowCellProperties(CViewServices* view) {
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return;
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const std::unique_ptr<IObjectPropertySheet> sheet =
      ui->MakeObjectPropertySheet(ObjectSheetFor(ObjectSheetKind::kCells), m_table);
  if (!sheet->DoModal()) return;
  // A cell that cannot be copied ends the record there; the page still
  // reaches every selected cell.
  CCellContentsSnapshot snapshot;
  for (CTableCell* cell : m_table.CellSelection().Cells())
    if (!snapshot.Keep(*cell)) break;
  snapshot.Record(view, CCellContentsSnapshot::kKeepDependents);
  {
    CCellUndoSuspended suspended;
    sheet->ApplyLastPage(view);
  }
  for (CTableCell* cell : m_table.CellSelection().Cells()) view->InvalidateObject(cell, 0);
  view->SetModified();
}
