#include "graphics/ObjectProperties.h"

#include "model/BasicObj.h"
#include "model/DocumentUi.h"
#include "model/UndoRecorder.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/StringTable.h"

void AppendPropertiesItem(CMenuData& menu, int captionStringId) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(captionStringId) + "(&O)...", MF_STRING, {}});
}

void ShowObjectProperties(CViewServices* view, CBasicObj& obj, int captionStringId) {
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  const std::unique_ptr<IObjectPropertySheet> sheet = ui->MakeObjectPropertySheet(
      captionStringId, {ObjectPropertyPage::kPosition, ObjectPropertyPage::kOutlook, ObjectPropertyPage::kOther}, obj);
  if (!sheet->DoModal() || !sheet->GetLastPage()) return;
  if (CUndoRecorder* undo = view->GetUndoManager()) undo->RecordAttributes(UndoMode::NewEdit, {&obj});
  view->InvalidateObject(&obj, 0);
  sheet->ApplyLastPage(view);
  view->InvalidateObject(&obj, 0);
  view->SetModified();
}
