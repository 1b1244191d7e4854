/*
 * Runs an object's property sheet as a modal dialog and, once it is confirmed, applies the result
 * as one recorded edit; a refused view, a missing interface or a cancelled sheet leaves the object
 * untouched.
 */
#include "graphics/ObjectProperties.h"

#include <memory>

#include "model/BasicObj.h"
#include "model/UndoRecorder.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/StringTable.h"

void AppendPropertiesItem(CMenuData& menu, int captionStringId) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(captionStringId) + "(&O)...", MF_STRING, {}});
}

void ShowObjectProperties(CViewServices* view, CBasicObj& obj, ObjectSheetKind kind) {
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return;
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const SObjectSheet& composition = ObjectSheetFor(kind);
  const std::unique_ptr<IObjectPropertySheet> sheet = ui->MakeObjectPropertySheet(composition, obj);
  if (!sheet->DoModal() || !sheet->GetLastPage()) return;
  // Recorded before anything is applied, so that undo gets the old attributes.
  if (CUndoRecorder* undo = view->GetUndoManager()) undo->RecordAttributes(UndoMode::NewEdit, {&obj});
  // Invalidated on both sides of the change, since applying a page may alter the area the object
  // covers.
  obj.Invalidate(view, 0);
  sheet->ApplyLastPage(view);
  if (composition.marksWhicheverPage) sheet->ApplyEndMarks(view);
  obj.Invalidate(view, 0);
  view->SetModified();
}
