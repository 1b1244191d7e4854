#include "dialogs/OtherAttriPage.h"

#include "model/BasicObj.h"
#include "model/TextBoxProperties.h"
#include "platform/DataExchange.h"

std::vector<SDlgControl> COtherAttriPage::Controls() const {
  return {
      DlgCheckBox(kLockCheck, "锁定(&L)", DlgRect(7, 4, 80, 10)),
      DlgCheckBox(kNoPrintCheck, "不打印(&P)", DlgRect(93, 4, 80, 10)),
      DlgStatic("快速输入类型:", DlgRect(7, 22, 60, 8)),
      DlgEdit(kMenuTypeEdit, DlgRect(70, 20, 103, 13)),
      DlgStatic("下拉列表:", DlgRect(7, 40, 60, 8)),
      DlgEdit(kDropListEdit, DlgRect(70, 38, 103, 13)),
      DlgCheckBox(kReplaceModeCheck, "替换原有文字(&R)", DlgRect(7, 58, 120, 10)),
  };
}

void COtherAttriPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kLockCheck, m_nLock);
  DDX_Check(dx, kNoPrintCheck, m_nNoPrint);
  DDX_Text(dx, kMenuTypeEdit, m_strMenuType);
  DDX_Text(dx, kDropListEdit, m_strDropList);
  int replace = m_nReplaceMode;
  DDX_Check(dx, kReplaceModeCheck, replace);
  m_nReplaceMode = int16_t(replace);
}

void COtherAttriPage::ReadFrom(const CBasicObj& obj) {
  m_nLock = obj.GetLock();
  m_nNoPrint = obj.IsNoPrint();
  if (const ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    m_strMenuType = box->GetQuickMenuType();
    m_strDropList = box->GetDropString();
    m_nReplaceMode = box->GetReplaceMode();
  }
}

void COtherAttriPage::WriteTo(CBasicObj& obj, CViewServices*) {
  obj.SetLock(m_nLock);
  obj.SetNoPrint(m_nNoPrint);
  // The menu type is shown but stays as it was.
  if (ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    box->SetDropString(m_strDropList);
    box->SetReplaceMode(m_nReplaceMode);
  }
}
