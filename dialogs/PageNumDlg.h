#pragma once
// The page-number dialog: the style and position of the sheet's page
// numbers, the first page's number, whether the first page shows one and
// whether the total follows each number.

#include "platform/Dialog.h"

class CPageNumDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_PAGE_NUM_DLG";
  static constexpr int kFirstNumberEdit = 1018;
  static constexpr int kFormatList = 1273;
  static constexpr int kPositionList = 1274;
  static constexpr int kShowOnFirstCheck = 1275;
  static constexpr int kFirstNumberSpin = 1276;
  static constexpr int kShowTotalCheck = 1277;
  static constexpr int kMaxFirstNumber = 9999;
  static SDialogTemplate Template();

  explicit CPageNumDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  // Indexes into the format and position lists.
  int m_nFormat = 1;
  int m_nPosition = 5;
  // 0 .. 9999; the spin steps from 1.
  int m_nFirstNumber = 1;
  int m_bShowOnFirst = 1;
  int m_bShowTotal = 0;

 private:
  void OnFormatChanged();
  void OnPositionChanged();
};
