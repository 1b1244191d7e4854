#pragma once
// Pouring a table of an ODBC data source into the document: step 1 picks
// the source, step 2 one of its tables, whose rows show in a read-only grid,
// step 3 (OK) hands the table's rows to the import its caller gives. The
// connection lives as long as the dialog. Driver errors are shown with the
// driver's own diagnostics and nothing is imported.

#include <functional>

#include "dialogs/OdbcTableChooser.h"
#include "exchange/grid/GridCtrl.h"
#include "platform/Dialog.h"

class CInputDataDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_INPUT_DATA_DLG";
  static constexpr int kChooseSource = 3;
  static constexpr int kTableList = 1297;
  static constexpr int kGrid = 1303;
  static constexpr int kPreviewRows = 20;
  static constexpr int kPreviewColumns = 15;
  static SDialogTemplate Template();

  using ImportRows = std::function<void(COdbcRows&)>;
  // With the title flag the caption asks for a database file. Without an
  // import OK only closes.
  CInputDataDlg(ImportRows import, bool titleFlag);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;
  void OnChooseSource();
  void OnTableChange();

  const CVexelGridCtrl& Grid() const { return m_grid; }

 private:
  ImportRows m_import;
  bool m_bTitleFlag;
  CVexelGridCtrl m_grid;
  COdbcTableChooser m_chooser{*this, kTableList, m_grid};
};
