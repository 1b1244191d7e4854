/*
 * Lays out the fill series dialog and loads its list once, as the window opens, from a run of
 * consecutive string resources.
 */
#include "dialogs/FillSerialDlg.h"

#include "platform/StringTable.h"
#include "table/TableFill.h"

SDialogTemplate CFillSerialDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "填充序列";
  t.size = CSize(290, 183);
  SDlgControl add = DlgButton(kAddButton, "增加", DlgRect(237, 20, 45, 14));
  SDlgControl remove = DlgButton(kDeleteButton, "删除", DlgRect(237, 41, 45, 14));
  SDlgControl edit = DlgButton(kEditButton, "编辑", DlgRect(237, 62, 45, 14));
  add.hidden = remove.hidden = edit.hidden = true;
  t.controls = {
      DlgStatic("填充序列:", DlgRect(7, 8, 46, 8)),
      DlgList(DlgControlKind::kListBox, kSerialList, DlgRect(8, 20, 220, 151)),
      DlgDefButton(kCloseButton, "关闭", DlgRect(237, 157, 45, 14)),
      add,
      remove,
      edit,
  };
  return t;
}

CFillSerialDlg::CFillSerialDlg(CWnd* parent) : CDialog(Template(), parent) {}

bool CFillSerialDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The ids form one unbroken range with both ends included, so the entries stand in the order of
  // their ids and the date fill's text comes last.
  for (int id = kFirstFillListId; id <= kDateFillTextId; ++id) AddString(kSerialList, LoadStringRes(id));
  return true;
}
