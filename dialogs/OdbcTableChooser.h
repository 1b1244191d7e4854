#pragma once
// How a dialog reaches a table of an ODBC data source: the user picks the
// source, its tables fill the dialog's list, and the chosen table's rows show
// in the dialog's grid, the column names in its fixed row. The import dialog
// and the database editor take the same steps. The connection stays open
// until another source is picked or the dialog ends. A driver error is shown
// with the driver's diagnostics and leaves the grid as it was.

#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Odbc.h"

class CVexelGridCtrl;

// Our stand-in for the driver manager's connect dialog: the sources it knows,
// or a connection text typed in.
class CDataSourceDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_DATA_SOURCE_DLG";
  static constexpr int kSourceList = 1001;
  static constexpr int kConnectionEdit = 1002;
  static SDialogTemplate Template();

  CDataSourceDlg();
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  // A source name, or the connection text when one was typed.
  std::string m_strSource;

 private:
  std::vector<SOdbcDataSource> m_sources;
  int m_nSource = -1;
  std::string m_strConnection;
};

class COdbcTableChooser {
 public:
  COdbcTableChooser(CDialog& dialog, int tableList, CVexelGridCtrl& grid);

  // Picks a source and lists its tables, the first chosen and previewed.
  // Cancelled or failed, the list stays empty and disabled; a failure is
  // shown with the driver's diagnostics, the password left out.
  bool ChooseSource();
  // Previews the table chosen in the list.
  void PreviewChosen();
  // The chosen table's rows, or null once the user was told why not.
  std::unique_ptr<COdbcRows> ChosenRows();

 private:
  const SOdbcTable* ChosenTable();

  CDialog& m_dialog;
  int m_nTableList;
  CVexelGridCtrl& m_grid;
  COdbcConnection m_connection;
  std::vector<SOdbcTable> m_tables;
};

// The driver's diagnostics in the dialogs' error box.
void ShowDriverError(const COdbcException& e);
