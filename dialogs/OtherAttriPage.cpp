/*
 * Edits an object's lock, no-print flag and name, and the quick-input menu of objects that offer
 * text box properties. ReadFrom copies the object's values into the members, DoDataExchange moves
 * them to and from the controls, and WriteTo puts them back. ReadFrom also decides whether the
 * quick-input group shows, so it has to run before Controls() builds the list and before
 * OnInitPage selects the menu type.
 */
#include "dialogs/OtherAttriPage.h"

#include "model/BasicObj.h"
#include "model/TextBoxProperties.h"
#include "text/FormFillProfiles.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"

namespace {
// Only the exact value kShow (5) makes a control visible; any other value hides it. The control is
// still created, so the exchange can address it either way.
SDlgControl Shown(SDlgControl c, int show) {
  c.hidden = show != COtherAttriPage::kShow;
  return c;
}
}  // namespace

std::vector<SDlgControl> COtherAttriPage::Controls() const {
  // Hidden, and never applied: it shows which of the menu file's types the
  // object names.
  SDlgControl menuType = DlgList(DlgControlKind::kDropList, kMenuTypeEdit, DlgRect(120, 7, 99, 60));
  menuType.hidden = true;
  return {
      DlgCheckBox(kNoPrintCheck, "&R.不打印", DlgRect(7, 7, 50, 10)),
      DlgCheckBox(kLockCheck, "&P.保护", DlgRect(64, 7, 50, 10)),
      menuType,
      Shown(DlgStatic("表格名称:", DlgRect(7, 25, 40, 8), kTableNameLabel), m_nShowTableName),
      Shown(DlgEdit(kTableNameEdit, DlgRect(50, 23, 169, 13)), m_nShowTableName),
      Shown(DlgStatic("对象名称:", DlgRect(7, 43, 40, 8), kObjectNameLabel), m_nShowObjectName),
      Shown(DlgEdit(kObjectNameEdit, DlgRect(50, 41, 169, 13)), m_nShowObjectName),
      Shown(DlgCheckBox(kEnterToNextCheck, "光标在最后一行，按回车将跳到下一个表元。", DlgRect(7, 59, 212, 10)),
            m_nShowEnterToNext),
      Shown(DlgStatic("快速输入菜单:", DlgRect(7, 75, 60, 8), kDropListLabel), m_nShowDropList),
      Shown(DlgEdit(kDropListEdit, DlgRect(7, 86, 212, 50), 0, DlgControlKind::kMultiLineEdit), m_nShowDropList),
      Shown(DlgStatic("注：请用“|”间隔每个菜单子项，如“|开发部|市场部|财务部|”。", DlgRect(7, 139, 212, 18),
                      kDropListNote),
            m_nShowDropList),
      Shown(DlgRadioButton(kReplaceRadio, "输入内容替换原来的内容", DlgRect(7, 160, 212, 10), true), m_nShowDropList),
      Shown(DlgRadioButton(kAppendRadio, "输入内容增加到原来内容的后面", DlgRect(7, 174, 212, 10)), m_nShowDropList),
  };
}

void COtherAttriPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kNoPrintCheck, m_nNoPrint);
  DDX_Check(dx, kLockCheck, m_nLock);
  DDX_CBString(dx, kMenuTypeEdit, m_strMenuType);
  DDX_Text(dx, kTableNameEdit, m_strTableName);
  DDX_Text(dx, kObjectNameEdit, m_strObjectName);
  DDX_Check(dx, kEnterToNextCheck, m_nEnterToNext);
  DDX_Text(dx, kDropListEdit, m_strDropList);
  // The replace button is the group's first.
  int choice = m_nReplaceMode != 0 ? 0 : 1;
  DDX_Radio(dx, kReplaceRadio, choice);
  // Storing on the saving pass alone keeps a mere display from changing the member.
  if (dx.IsSaving()) m_nReplaceMode = int16_t(choice == 0 ? 1 : 0);
}

void COtherAttriPage::OnInitPage() {
  CDialog& d = *Dialog();
  d.ResetContent(Item(kMenuTypeEdit));
  for (const std::string& type : ReadQuickInputTypes()) d.AddString(Item(kMenuTypeEdit), type);
  // The selection is made here because the entries exist only now. A type missing from the list
  // leaves nothing selected.
  d.SetCurSel(Item(kMenuTypeEdit), d.FindStringExact(Item(kMenuTypeEdit), m_strMenuType));
}

void COtherAttriPage::ReadFrom(const CBasicObj& obj) {
  m_nLock = obj.GetLock();
  m_nNoPrint = obj.IsNoPrint();
  if (m_nShowObjectName == kShow) m_strObjectName = obj.GetFieldName();
  // An object without text box properties gives null; the group's members and its show value then
  // stay as they are.
  if (const ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    m_strMenuType = box->GetQuickMenuType();
    m_strDropList = box->GetDropString();
    m_nReplaceMode = box->GetReplaceMode();
    m_nShowDropList = kShow;
  }
}

void COtherAttriPage::WriteTo(CBasicObj& obj, CViewServices*) {
  obj.SetLock(m_nLock);
  obj.SetNoPrint(m_nNoPrint);
  // A name that is not shown was not read either, so writing it would replace the object's own
  // name with whatever the member holds.
  if (m_nShowObjectName == kShow) obj.SetFieldName(m_strObjectName);
  // The menu type is shown but stays as it was.
  if (ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    box->SetDropString(m_strDropList);
    box->SetReplaceMode(m_nReplaceMode);
  }
}
