/*
 * Lets the seal services open modal dialogs through an interface, without depending on the dialog
 * classes.
 */
#include "dialogs/SealDialogs.h"

#include "dialogs/InputSealPasswordDlg.h"
#include "dialogs/SealDlg.h"

bool CSealDialogs::AskSealPassword(const std::string& expected, int number) {
  CInputSealPasswordDlg dlg;
  dlg.m_strExpected = expected;
  dlg.m_nNumber = number;
  return dlg.DoModal() == IDOK;
}

void CSealDialogs::RunSealDialog(CViewServices* view, CSeal& seal, const SSealDialogValues& values) {
  CSealDlg dlg(view, seal, values);
  dlg.DoModal();
}

void InstallSealDialogs(SSealServices& services) {
  // Stateless, so one serves every seal of the process.
  static CSealDialogs dialogs;
  // The services keep only a pointer, so the object must outlive this call, hence the static.
  services.ui = &dialogs;
}
