/*
 * Describes the controls of the document-information page and carries their contents to and from
 * the members. The opener must set m_fVersion before the page is shown, because OnInitPage takes
 * the lower end of the spinner's range from it.
 */
#include "dialogs/DocInfoPage.h"

#include <algorithm>

#include "dialogs/controls/FloatEdit.h"
#include "platform/DataExchange.h"

std::vector<SDlgControl> CDocInfoPage::Controls() const {
  std::vector<SDlgControl> controls = {
      DlgStatic("&T.标题:", DlgRect(7, 9, 60, 8)),
      DlgEdit(kTitleEdit, DlgRect(70, 7, 153, 13)),
      DlgStatic("&A.作者:", DlgRect(7, 27, 60, 8)),
      DlgEdit(kAuthorEdit, DlgRect(70, 25, 153, 13)),
      DlgStatic("&C.公司:", DlgRect(7, 45, 60, 8)),
      DlgEdit(kCompanyEdit, DlgRect(70, 43, 153, 13)),
      DlgStatic("&K.关键词:", DlgRect(7, 63, 60, 8)),
      DlgEdit(kKeywordsEdit, DlgRect(70, 61, 153, 13)),
      DlgStatic("&D.备注:", DlgRect(7, 81, 60, 8)),
      DlgEdit(kCommentsEdit, DlgRect(70, 79, 153, 32), 0, DlgControlKind::kMultiLineEdit),
      DlgStatic("&O.上次修改者:", DlgRect(7, 119, 60, 8)),
      DlgEdit(kLastModifiedByEdit, DlgRect(70, 117, 153, 13)),
      DlgStatic("&G.文档    类别:", DlgRect(7, 137, 60, 8)),
      DlgList(DlgControlKind::kComboBox, kCategoryCombo, DlgRect(70, 135, 153, 60)),
      DlgStatic("&V.文件    版本:", DlgRect(7, 155, 60, 8)),
  };
  // The version's edit and spinner are appended last, directly after their label, so that the
  // label's mnemonic V leads to the edit.
  for (SDlgControl& version : DlgFloatEditWithSpin(kVersionEdit, kVersionSpin, DlgRect(70, 153, 50, 13)))
    controls.push_back(std::move(version));
  return controls;
}

// The version may rise, not fall below what the document has; a document
// already past the usual top keeps its own as the top, so its page can still
// be closed with OK.
void CDocInfoPage::OnInitPage() {
  // Version 3 gives the range 3 to 100; version 120 gives 120 to 120, which leaves a single value.
  SetFloatSpinRange(*Dialog(), Item(kVersionSpin), m_fVersion, std::max(kMaxVersion, m_fVersion));
}

void CDocInfoPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kTitleEdit, m_strTitle);
  DDX_Text(dx, kAuthorEdit, m_strAuthor);
  DDX_Text(dx, kCompanyEdit, m_strCompany);
  DDX_Text(dx, kKeywordsEdit, m_strKeywords);
  DDX_Text(dx, kCommentsEdit, m_strComments);
  DDX_Text(dx, kLastModifiedByEdit, m_strLastModifiedBy);
  // The template gives this combo no entries, so the category travels as text and not as an index.
  DDX_CBString(dx, kCategoryCombo, m_strCategory);
  DDX_FloatValue(dx, kVersionEdit, m_fVersion);
}
