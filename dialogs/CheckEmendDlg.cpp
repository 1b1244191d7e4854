/*
 * Turns each button of the revision dialog into one call on the view that the constructor was
 * given. Finding, accepting and rejecting go to the view's text tool, while undo goes to the
 * view's undo manager. The dialog keeps no revision state of its own, so the handlers can run in
 * whatever order the user clicks.
 */
#include "dialogs/CheckEmendDlg.h"

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/DataExchange.h"
#include "text/TextTool.h"
#include "text/TextUndoActions.h"

// Static, because the constructor hands the result to CDialog before any member of this class
// exists.
SDialogTemplate CCheckEmendDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "接受或拒绝修订";
  t.size = CSize(240, 87);
  t.fontFace = "宋体";
  t.fontPointSize = 9;
  // Find next is the default button, so Enter steps forward through the revisions.
  t.controls = {
      DlgGroupBox("修订", DlgRect(7, 2, 224, 36)),
      DlgStatic("尚未选定修订之处，请使用“查找按钮”。", DlgRect(12, 13, 212, 17), kEmendLabel),
      DlgButton(kFindPrev, "<- 查找(&I)", DlgRect(7, 45, 50, 14)),
      DlgButton(kAccept, "接受(&A)", DlgRect(65, 45, 50, 14)),
      DlgButton(kAcceptAll, "全部接受(&C)", DlgRect(123, 45, 50, 14)),
      DlgButton(kUndo, "撤消(&U)", DlgRect(181, 45, 50, 14)),
      DlgDefButton(kFindNext, "-> 查找(&F)", DlgRect(7, 64, 50, 14)),
      DlgButton(kReject, "拒绝(&R)", DlgRect(65, 64, 50, 14)),
      DlgButton(kRejectAll, "全部拒绝(&J)", DlgRect(123, 64, 50, 14)),
      DlgButton(IDCANCEL, "关闭", DlgRect(181, 64, 50, 14)),
  };
  return t;
}

// The buttons act on the view's body text through its text tool.
CCheckEmendDlg::CCheckEmendDlg(CViewServices* view) : CDialog(Template()), m_pView(view) {
  MapCommand(kFindPrev, &CCheckEmendDlg::OnFindPrev);
  MapCommand(kFindNext, &CCheckEmendDlg::OnFindNext);
  MapCommand(kAccept, &CCheckEmendDlg::OnAccept);
  MapCommand(kAcceptAll, &CCheckEmendDlg::OnAcceptAll);
  MapCommand(kReject, &CCheckEmendDlg::OnReject);
  MapCommand(kRejectAll, &CCheckEmendDlg::OnRejectAll);
  MapCommand(kUndo, &CCheckEmendDlg::OnUndo);
}

void CCheckEmendDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, kEmendLabel, m_strEmendText); }

// The close button has the id IDCANCEL, so it ends up here just as Esc does.
void CCheckEmendDlg::OnCancel() { EndDialog(IDCANCEL); }

// Like the other tool handlers, this looks the tool up at each click instead of keeping a pointer,
// and does nothing when the view has none.
void CCheckEmendDlg::OnFindPrev() {
  if (CTextTool* tool = TextToolOfView(m_pView)) tool->FindPrevEmend(m_pView);
}
void CCheckEmendDlg::OnFindNext() {
  if (CTextTool* tool = TextToolOfView(m_pView)) tool->FindNextEmend(m_pView);
}
void CCheckEmendDlg::OnAccept() {
  if (CTextTool* tool = TextToolOfView(m_pView)) tool->AcceptEmend(m_pView);
}
void CCheckEmendDlg::OnAcceptAll() {
  if (CTextTool* tool = TextToolOfView(m_pView)) tool->AcceptAllEmends(m_pView);
}
void CCheckEmendDlg::OnReject() {
  if (CTextTool* tool = TextToolOfView(m_pView)) tool->RejectEmend(m_pView);
}
void CCheckEmendDlg::OnRejectAll() {
  if (CTextTool* tool = TextToolOfView(m_pView)) tool->RejectAllEmends(m_pView);
}
// The step taken back is the view's latest, which need not come from this dialog.
void CCheckEmendDlg::OnUndo() {
  if (m_pView != nullptr) m_pView->UndoManager().Undo();
}
