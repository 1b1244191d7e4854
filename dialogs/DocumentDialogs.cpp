/*
 * Answers the document's requests for input with modal dialogs: most calls build a dialog, fill
 * its members, run it and turn the outcome into a return value. The object property sheet differs,
 * as it is only created here and the caller owns it. InstallDialogs makes one shared object
 * available to the document side.
 */
#include "dialogs/DocumentDialogs.h"

#include "dialogs/CellProSheet.h"
#include "dialogs/DocInfoPage.h"
#include "dialogs/InputRotateCharDlg.h"
#include "dialogs/InputPasswordDlg.h"
#include "dialogs/ObjectPropertySheet.h"
#include "dialogs/SetFilePasswordDlg.h"
#include "model/DocInfo.h"
#include "model/UpperServices.h"

namespace {
constexpr int IDS_DOC_INFO_SHEET = 41713;  // the document-information sheet

// The fields the sheet shows, between the document info and its page, which
// name them alike.
template <class From, class To>
void CopyDocInfoFields(const From& from, To& to) {
  // Serves both directions, so a field missing here would neither be shown nor saved.
  to.m_strTitle = from.m_strTitle;
  to.m_strAuthor = from.m_strAuthor;
  to.m_strCompany = from.m_strCompany;
  to.m_strLastModifiedBy = from.m_strLastModifiedBy;
  to.m_strCategory = from.m_strCategory;
  to.m_strKeywords = from.m_strKeywords;
  to.m_strComments = from.m_strComments;
  to.m_fVersion = from.m_fVersion;
}
}  // namespace

bool CDocumentDialogs::PromptForPassword(const std::string& caption, const std::string& expected) {
  CInputPasswordDlg dlg(nullptr, caption);
  // The dialog gets the expected text and only its result is read; nothing is compared here.
  dlg.m_strExpected = expected;
  return dlg.DoModal() == IDOK;
}

std::optional<std::string> CDocumentDialogs::AskNewPassword(const std::string& caption, const std::string& current) {
  CSetFilePasswordDlg dlg(nullptr, caption);
  dlg.m_strPassword = current;
  if (dlg.DoModal() != IDOK) return std::nullopt;
  // Callers can tell three answers apart: nullopt when the dialog did not end with OK, an empty
  // string to clear the password, otherwise the password entered.
  return dlg.m_bClear ? std::string() : dlg.m_strPassword;
}

bool CDocumentDialogs::EditDocInfo(CDocInfo& info) {
  CDocInfoPage page;
  // Must come before DoModal, as the page sets its version range from the copied value.
  CopyDocInfoFields(info, page);
  CCellProSheet sheet(IDS_DOC_INFO_SHEET);
  // Leaves out the Apply button, so changes reach `info` only through OK.
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The sheet gets the page's address; the page is declared first and so outlives it.
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return false;
  CopyDocInfoFields(page, info);
  return true;
}

std::unique_ptr<IObjectPropertySheet> CDocumentDialogs::MakeObjectPropertySheet(const SObjectSheet& sheet,
                                                                                CBasicObj& obj) {
  return std::make_unique<CObjectPropertySheet>(sheet, obj);
}

std::optional<std::string> CDocumentDialogs::AskRotateChar(const std::string& current) {
  CInputRotateCharDlg dlg;
  dlg.m_strText = current;
  if (dlg.DoModal() != IDOK) return std::nullopt;
  return dlg.m_strText;
}

void InstallDialogs(SUpperServices& services) {
  // Stateless, so one serves every document of the process.
  static CDocumentDialogs dialogs;
  // Stores only an address, which the static lifetime keeps valid.
  services.ui = &dialogs;
}
