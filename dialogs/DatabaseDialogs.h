#pragma once
// The sheet database's small dialogs: the name of a new field, the records to
// output to a new work sheet, and finding a record by the value of a field.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dialog.h"

class CViewServices;

class CFieldNameDlg : public CDialog {
 public:
  static constexpr int kNameEdit = 1018;
  static SDialogTemplate Template();

  explicit CFieldNameDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strName;
};

// The range is zero-based record indexes, both included, as typed: the
// output keeps it within the records.
class COutputDataOptionDlg : public CDialog {
 public:
  static constexpr int kAllRadio = 1413;
  static constexpr int kRangeRadio = 1415;
  static constexpr int kStartEdit = 1018;
  static constexpr int kEndEdit = 1019;
  static SDialogTemplate Template();

  COutputDataOptionDlg();
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_nAll = 1;
  int m_nStart = 0;
  int m_nEnd = 0;
};

// Finds the next record whose chosen field holds the value (ASCII letters in
// either case) and shows it on the view's sheet; at the end it offers to
// start again from the first record. Each search opens the sheet's file,
// reads and closes it.
class CFindInDatabaseDlg : public CDialog {
 public:
  static constexpr int kValueEdit = 1018;
  static constexpr int kFieldCombo = 1419;
  static constexpr int kFindNext = 1418;
  static SDialogTemplate Template();

  explicit CFindInDatabaseDlg(CViewServices& view);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strValue;
  std::string m_strField;

 private:
  void OnFindNext();
  void OnFieldChanged();
  // True when a record was found and shown.
  bool FindFromPosition();

  CViewServices& m_view;
  std::vector<std::string> m_fields;
  // The search goes on after the record last found; before the first one
  // at the start, after a wrap and when another field is chosen.
  static constexpr int64_t kBeforeFirst = INT64_MIN;
  int64_t m_nLastFound = kBeforeFirst;
};
