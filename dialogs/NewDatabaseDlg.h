#pragma once
// The database editor: the sheet database's data table in a grid whose one
// fixed row holds the field names and every further row a record. OK writes
// the grid back as the new data table; the file is made with a placeholder
// table when the editor first opens on it. The grid can also be filled from
// a table of an ODBC data source, to be written as the sheet's table.

#include <string>

#include "dialogs/OdbcTableChooser.h"
#include "exchange/DatabaseEditing.h"
#include "exchange/grid/GridCtrl.h"
#include "platform/Dialog.h"

class CNewDatabaseDlg : public CDialog {
 public:
  static constexpr int kGrid = 1416;
  static constexpr int kAddColumn = 3;
  static constexpr int kAddRow = 4;
  static constexpr int kDeleteColumn = 5;
  static constexpr int kDeleteRow = 6;
  static constexpr int kImport = 7;
  static constexpr int kTableCombo = 1417;
  // Centred on one line, both ways.
  static constexpr UINT kCellFormat = 37;
  static SDialogTemplate Template();

  explicit CNewDatabaseDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  std::string m_strDatabasePath;
  CVexelGridCtrl m_grid;

 private:
  void OnAddColumn();
  void OnAddRow();
  void OnDeleteColumn();
  void OnDeleteRow();
  void OnImport();
  void OnTableChange();
  void ShowTable(const SDataTableText& table);
  SDataTableText GridTable() const;
  std::vector<std::string> Headings() const;

  COdbcTableChooser m_chooser{*this, kTableCombo, m_grid};
};
