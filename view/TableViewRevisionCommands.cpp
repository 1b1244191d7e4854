// The view's revision commands: revision marking on and off, and the
// modeless review dialog, of which the view keeps at most one.

#include "model/VexelData.h"
#include "platform/CmdTarget.h"
#include "text/RevisionMarking.h"
#include "view/TableView.h"

void CTableView::OnTrackRevisions() {
  if (m_pDocument == nullptr) return;
  m_pDocument->SetTrackRevisions(IsTrackingRevisionsIn(this) ? 0 : 1);
}

void CTableView::OnUpdateTrackRevisions(CCmdUI* cmdUi) { cmdUi->SetCheck(IsTrackingRevisionsIn(this) ? 1 : 0); }

void CTableView::OnCheckEmends() {
  if (m_checkEmendDlg.Get() != nullptr) return;
  m_checkEmendDlg.Open(this);
}
