// The view's revision commands: revision marking on and off, and the
// modeless review dialog, of which the view keeps at most one.

#include "view/RevisionCommands.h"

#include "model/VexelData.h"
#include "platform/CmdTarget.h"
#include "text/RevisionMarking.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

BEGIN_MESSAGE_MAP(CRevisionCommands, CViewCommandGroup)
  ON_COMMAND(ID_TRACK_REVISIONS, &CRevisionCommands::OnTrackRevisions)
  ON_UPDATE_COMMAND_UI(ID_TRACK_REVISIONS, &CRevisionCommands::OnUpdateTrackRevisions)
  ON_COMMAND(ID_CHECK_EMENDS, &CRevisionCommands::OnCheckEmends)
END_MESSAGE_MAP()

void CRevisionCommands::OnTrackRevisions() {
  if (m_view.GetDocData() == nullptr) return;
  m_view.GetDocData()->SetTrackRevisions(IsTrackingRevisionsIn(&m_view) ? 0 : 1);
}

void CRevisionCommands::OnUpdateTrackRevisions(CCmdUI* cmdUi) {
  cmdUi->SetCheck(IsTrackingRevisionsIn(&m_view) ? 1 : 0);
}

void CRevisionCommands::OnCheckEmends() {
  if (m_checkEmendDlg.Get() != nullptr) return;
  m_checkEmendDlg.Open(&m_view);
}
