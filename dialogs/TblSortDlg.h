#pragma once
// The sort dialog and its options: up to three keys, each ascending or
// descending, over rows (by column keys) or columns (by row keys), compared
// as numbers or as text.

#include <string>

#include "platform/Dialog.h"

class CSortOptionDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_SORT_OPTION_DLG";
  static constexpr int kMatchCase = 1244;
  static constexpr int kNumeric = 1245;
  static constexpr int kText = 1246;
  static constexpr int kByRows = 1247;
  static constexpr int kByCols = 1248;
  static SDialogTemplate Template();

  explicit CSortOptionDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  int m_bByRows = 1;
  int m_bNumeric = 1;
  int m_bMatchCase = 0;
};

class CTblSortDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_TBL_SORT_DLG";
  static constexpr int kKeyList1 = 1233;
  static constexpr int kAscending1 = 1234;
  static constexpr int kDescending1 = 1235;
  static constexpr int kKeyList2 = 1249;
  static constexpr int kAscending2 = 1250;
  static constexpr int kDescending2 = 1251;
  static constexpr int kKeyList3 = 1252;
  static constexpr int kAscending3 = 1253;
  static constexpr int kDescending3 = 1254;
  static constexpr int kHasTitle = 1242;
  static constexpr int kNoTitle = 1243;
  static constexpr int kOptions = 1255;
  static SDialogTemplate Template();

  explicit CTblSortDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;

  // Key indexes into the key lists; 0 is "无".
  int m_nKey1 = 1;
  int m_bAscending1 = 1;
  int m_nKey2 = 0;
  int m_bAscending2 = 1;
  int m_nKey3 = 0;
  int m_bAscending3 = 1;
  int m_bHasTitle = 1;
  // "|"-separated entries, the first "无".
  std::string m_strColKeys;
  std::string m_strRowKeys;
  int m_bByRows = 1;
  int m_bNumeric = 1;
  int m_bMatchCase = 0;

 private:
  void FillKeyLists(const std::string& keys);
  void OnOptions();
  void CheckRadios();
};
