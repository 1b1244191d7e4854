/*
 * Lays out a small box with a multi-line edit, OK and Cancel; DoDataExchange ties the edit to
 * m_strNote, which a caller sets before showing and reads afterwards.
 */
#include "dialogs/NoteDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CNoteDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "表元批注";
  t.size = CSize(200, 110);
  t.controls = {
      DlgEdit(kNoteEdit, DlgRect(7, 7, 186, 74), 0, DlgControlKind::kMultiLineEdit),
      DlgDefButton(IDOK, "确定", DlgRect(40, 89, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(110, 89, 50, 14)),
  };
  return t;
}

CNoteDlg::CNoteDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CNoteDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, kNoteEdit, m_strNote); }
