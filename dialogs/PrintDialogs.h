#pragma once
// The class library's print dialogs: the print dialog (printer, range,
// copies, print to file), the print-setup dialog that keeps the chosen
// printer, paper and orientation in the shared printer selection, the
// question for the file a job prints to, and the status shown while a job
// prints, whose Cancel stops it.

#include <string>
#include <vector>

#include "platform/Dialog.h"

class CPrintDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "PRINTDLGORD";
  static constexpr int kPrinterList = 1139;
  static constexpr int kPrintToFileCheck = 1040;
  static constexpr int kCollateCheck = 1041;
  static constexpr int kAllRadio = 1056;
  static constexpr int kSelectionRadio = 1057;
  static constexpr int kPagesRadio = 1058;
  static constexpr int kFromEdit = 1152;
  static constexpr int kToEdit = 1153;
  static constexpr int kCopiesEdit = 1154;
  enum Range { kRangeAll = 0, kRangeSelection = 1, kRangePages = 2 };
  static constexpr int kMaxCopies = 999;
  static SDialogTemplate Template();

  explicit CPrintDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  // The printer chosen (GB2312), empty for the default; filled from the
  // shared selection before running.
  std::string m_strPrinter;
  int m_bPrintToFile = 0;
  int m_nRange = kRangeAll;
  int m_nMinPage = 1;
  int m_nMaxPage = 1;
  int m_nFromPage = 1;
  int m_nToPage = 1;
  int m_nCopies = 1;
  int m_bCollate = 0;

 private:
  std::vector<std::string> m_printers;
};

class CPrintSetupDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "PRNSETUPDLGORD";
  static constexpr int kPrinterList = 1136;
  static constexpr int kPaperList = 1137;
  static constexpr int kPortraitRadio = 1056;
  static constexpr int kLandscapeRadio = 1057;
  static SDialogTemplate Template();

  explicit CPrintSetupDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_printers;
};

// The status a printing job shows while its pages go out.
class CPrintingDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "AFX_IDD_PRINTDLG";
  static constexpr int kDocumentText = 30723;
  static constexpr int kPrinterText = 30724;
  static constexpr int kPageText = 30725;
  static SDialogTemplate Template();

  CPrintingDlg(const std::string& documentGb, const std::string& printerGb);
  bool OnInitDialog() override;
  void OnCancel() override;
  // "正在打印第 n 页".
  void ShowPage(int page);
  bool IsCancelled() const { return m_bCancelled; }

 private:
  std::string m_documentGb;
  std::string m_printerGb;
  bool m_bCancelled = false;
};

// The print-setup dialog through the shared printer selection; IDOK when a
// printer was chosen.
int PrinterSetup();
