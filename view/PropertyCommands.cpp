/*
 * Opens property sheets and the colour dialog for the view's selection and brings the results back
 * under undo. The selection decides the path: a single object shows its own sheet, a chart can
 * pass the request on to its selected part, and several objects share one sheet built on the
 * first. Where several objects may change, their attributes are recorded before the first change.
 * The update handlers read the same selection to enable the menu items.
 */
#include "view/PropertyCommands.h"

#include "chart/TableChart.h"
#include "graphics/ObjectProperties.h"
#include "model/BasicObj.h"
#include "model/ObjectSheets.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "platform/ColourDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/TableFrame.h"
#include "view/SelectionFormat.h"
#include "view/TableView.h"
#include "view/UnchangedStep.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int IDS_NOT_DONE = 41548;             // 此功能还没有完成!
}  // namespace

BEGIN_MESSAGE_MAP(CPropertyCommands, CViewCommandGroup)
  ON_COMMAND(ID_OBJECT_PROPERTIES, &CPropertyCommands::OnObjectProperties)
  ON_COMMAND(ID_OPEN_PROPERTY_DIALOG, &CPropertyCommands::OnOpenPropertyDialog)
  ON_COMMAND(ID_FILL_COLOR, &CPropertyCommands::OnFillColor)
  ON_COMMAND(ID_NOT_DONE, &CPropertyCommands::OnNotDone)
  ON_UPDATE_COMMAND_UI(ID_OBJECT_PROPERTIES, &CPropertyCommands::OnUpdateOneSelected)
  ON_UPDATE_COMMAND_UI(ID_OPEN_PROPERTY_DIALOG, &CPropertyCommands::OnUpdateAnySelected)
  ON_UPDATE_COMMAND_UI(ID_FILL_COLOR, &CPropertyCommands::OnUpdateFillColor)
  ON_UPDATE_COMMAND_UI(ID_TABLE_AUTO_FORMAT, &CPropertyCommands::OnUpdateTableAutoFormat)
END_MESSAGE_MAP()

void CPropertyCommands::OnObjectProperties() {
  CBasicObj* obj = m_view.GetFirstSelected();
  if (m_view.GetProtectMode() != 0 || obj == nullptr || m_view.Selection().size() != 1) return;
  if (auto* chart = dynamic_cast<CTableChart*>(obj)) {
    CBasicObj* part = chart->GetSelChild();
    // A chart without a selected part shows nothing here; it does not fall back to a sheet of its
    // own.
    if (part == nullptr) return;
    std::vector<CBasicObj*> parts;
    // All children are recorded, not just the selected part, so the undo step covers the whole
    // chart.
    for (const auto& child : chart->Children()) parts.push_back(child.get());
    // The text-box sheet records nothing itself: the chart's parts are recorded here.
    RunDroppingUnchangedStep(m_view.UndoManager(), parts, [&] {
      m_view.UndoManager().RecordAttributes(UndoMode::NewEdit, parts);
      ShowObjectProperties(&m_view, *part, ObjectSheetKind::kChartPart);
    });
    return;
  }
  // The object's own sheet records on OK (a table records its own edits).
  RunDroppingUnchangedStep(m_view.UndoManager(), {obj}, [&] { obj->ShowProperties(&m_view); });
}

void CPropertyCommands::OnOpenPropertyDialog() {
  CBasicObj* first = m_view.GetFirstSelected();
  if (first == nullptr) return;
  if (m_view.Selection().size() == 1) {
    RunDroppingUnchangedStep(m_view.UndoManager(), {first}, [&] { first->ShowProperties(&m_view); });
    return;
  }
  ShowSharedSettings();
}

void CPropertyCommands::ShowSharedSettings() {
  IDocumentUi* ui = UpperServices().ui;
  CBasicObj* first = m_view.GetFirstSelected();
  if (ui == nullptr || first == nullptr) return;
  const std::unique_ptr<IObjectPropertySheet> sheet =
      ui->MakeObjectPropertySheet(ObjectSheetFor(ObjectSheetKind::kBase), *first);
  // Nothing is spread unless the sheet was confirmed, the view is unprotected and the sheet was
  // closed on the kOther page.
  if (!sheet->DoModal() || m_view.GetProtectMode() != 0 || sheet->GetLastPage() != ObjectPropertyPage::kOther) return;
  const std::vector<CBasicObj*> objects = m_view.Selection();
  RunDroppingUnchangedStep(m_view.UndoManager(), objects, [&] {
    m_view.UndoManager().RecordAttributes(UndoMode::NewEdit, objects);
    // Must run before the loop: the sheet was built on the first object, whose lock and no-print
    // values the loop then copies to the whole selection.
    sheet->ApplyLastPage(&m_view);
    for (CBasicObj* obj : objects) {
      obj->SetLock(first->GetLock());
      obj->SetNoPrint(first->GetNoPrint());
      m_view.InvalidateObject(obj, 0);
    }
  });
  m_view.SetModified();
}

void CPropertyCommands::OnFillColor() {
  CBasicObj* first = m_view.GetFirstSelected();
  if (first == nullptr || RefusesFormat(m_view)) return;
  CColorDialog dialog(first->GetFillColor(), 0, &m_view);
  if (dialog.DoModal() != IDOK) return;
  const std::vector<CBasicObj*> objects = m_view.Selection();
  // Recorded only after OK, so a cancelled dialog leaves no undo step, and before the loop, while
  // the objects still have their old colours.
  m_view.UndoManager().RecordAttributes(UndoMode::NewEdit, objects);
  for (CBasicObj* obj : objects) obj->SetFillColor(&m_view, dialog.GetColor());
  m_view.SetModified();
}

void CPropertyCommands::OnNotDone() { AfxMessageBox(LoadStringRes(IDS_NOT_DONE), MB_ICONINFORMATION); }

void CPropertyCommands::OnUpdateOneSelected(CCmdUI* cmdUI) { cmdUI->Enable(m_view.Selection().size() == 1); }

void CPropertyCommands::OnUpdateAnySelected(CCmdUI* cmdUI) { cmdUI->Enable(!m_view.Selection().empty()); }

void CPropertyCommands::OnUpdateFillColor(CCmdUI* cmdUI) {
  // Only the first object decides, the one whose colour the dialog starts with; the rest of the
  // selection is not asked.
  const CBasicObj* first = m_view.GetFirstSelected();
  cmdUI->Enable(first != nullptr && first->CanFill());
}

void CPropertyCommands::OnUpdateTableAutoFormat(CCmdUI* cmdUI) {
  // The size test keeps the item off for several objects even when the first is a table; the cast
  // yields null for other kinds of object.
  cmdUI->Enable(m_view.Selection().size() == 1 && dynamic_cast<CTableFrame*>(m_view.GetFirstSelected()) != nullptr);
}

