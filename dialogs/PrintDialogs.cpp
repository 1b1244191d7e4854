/*
 * Puts up the print, print-setup and printing-status dialogs. The first two build a vector of
 * printer names, show it as a list and turn the selected index back into a name, so vector and
 * list must keep the same order while the dialog is open. The print dialog hands its results over
 * in public members, while print setup reads and writes the shared printer selection directly. The
 * status dialog merely records a cancel, and the job has to ask for it with IsCancelled.
 */
#include "dialogs/PrintDialogs.h"

#include <algorithm>

#include "dialogs/PaperTable.h"
#include "platform/AppName.h"
#include "platform/DataExchange.h"
#include "platform/PrinterSelection.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_PRINTING_PAGE = 42005;  // 正在打印第 %d 页
// The printers offered, the chosen one first when the system lacks it, so
// that a dialog never loses a selection it was given.
std::vector<std::string> PrintersWith(const std::string& chosen) {
  std::vector<std::string> printers = ListPrinterQueues();
  // An empty name stands for the default printer and is not added; a name already listed is not
  // added twice.
  if (!chosen.empty() && std::find(printers.begin(), printers.end(), chosen) == printers.end())
    printers.insert(printers.begin(), chosen);
  return printers;
}

// Selects the chosen printer, or the default queue when none is chosen. With A, B and C listed and
// B chosen, index 1 is selected. A name that is not in the list falls back to the first entry, and
// an empty list gets no selection.
void FillPrinters(CDialog& dialog, int listId, const std::vector<std::string>& printers, const std::string& chosen) {
  dialog.ResetContent(listId);
  for (const std::string& name : printers) dialog.AddString(listId, name);
  const std::string shown = chosen.empty() ? DefaultPrinterQueue() : chosen;
  const auto it = std::find(printers.begin(), printers.end(), shown);
  dialog.SetCurSel(listId, it == printers.end() ? (printers.empty() ? -1 : 0) : int(it - printers.begin()));
}

// Without a valid selection the result is empty, which again stands for the default printer.
std::string ChosenPrinter(const CDialog& dialog, int listId, const std::vector<std::string>& printers) {
  const int index = dialog.GetCurSel(listId);
  return index >= 0 && index < int(printers.size()) ? printers[size_t(index)] : std::string();
}

// The papers the print-setup dialog offers: the standard codes.
constexpr int kSetupPapers[] = {kPaperA3, kPaperA4, kPaperA5, kPaperB5};
}  // namespace

// ---- print ----

SDialogTemplate CPrintDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "打印";
  t.size = CSize(260, 170);
  t.controls = {
      DlgStatic("名称(&N):", DlgRect(10, 12, 40, 8)),
      DlgList(DlgControlKind::kDropList, kPrinterList, DlgRect(54, 10, 196, 80)),
      DlgCheckBox(kPrintToFileCheck, "打印到文件(L)", DlgRect(170, 28, 80, 10)),
      DlgGroupBox("打印范围", DlgRect(10, 44, 130, 80)),
      DlgRadioButton(kAllRadio, "全部(&A)", DlgRect(18, 58, 60, 10), true),
      DlgRadioButton(kSelectionRadio, "当前页面", DlgRect(18, 74, 60, 10)),
      DlgRadioButton(kPagesRadio, "页数(&G)", DlgRect(18, 90, 40, 10)),
      DlgStatic("从(&F):", DlgRect(18, 106, 24, 8)),
      DlgEdit(kFromEdit, DlgRect(44, 104, 26, 13)),
      DlgStatic("到(&T):", DlgRect(74, 106, 24, 8)),
      DlgEdit(kToEdit, DlgRect(100, 104, 26, 13)),
      DlgGroupBox("副本", DlgRect(150, 44, 100, 80)),
      DlgStatic("份数(&C):", DlgRect(158, 60, 40, 8)),
      DlgEdit(kCopiesEdit, DlgRect(200, 58, 30, 13)),
      DlgCheckBox(kCollateCheck, "逐份打印(T)", DlgRect(158, 80, 80, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(140, 146, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(200, 146, 50, 14)),
  };
  return t;
}

CPrintDlg::CPrintDlg(CWnd* parent) : CDialog(Template(), parent) {
  // Typing a page number chooses the page range.
  for (int id : {kFromEdit, kToEdit})
    MapCommand(id, [this] { CheckRadioButton(kAllRadio, kPagesRadio, kPagesRadio); }, EN_CHANGE);
}

bool CPrintDlg::OnInitDialog() {
  // The names are fetched once and kept, because ChosenPrinter looks them up by list index later
  // and a fresh query could return other queues.
  m_printers = PrintersWith(m_strPrinter);
  CDialog::OnInitDialog();
  FillPrinters(*this, kPrinterList, m_printers, m_strPrinter);
  return true;
}

void CPrintDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kPrintToFileCheck, m_bPrintToFile);
  DDX_Radio(dx, kAllRadio, m_nRange);
  DDX_Text(dx, kFromEdit, m_nFromPage);
  DDX_Text(dx, kToEdit, m_nToPage);
  // The page numbers are held to limits just for the page range, so leftover numbers do not block
  // the other choices. The first page is checked first, as it is the lower limit of the second:
  // with pages 1 to 10 and a start of 4, the end may be 4 to 10.
  if (m_nRange == kRangePages) {
    DDV_MinMaxInt(dx, m_nFromPage, m_nMinPage, m_nMaxPage);
    DDV_MinMaxInt(dx, m_nToPage, m_nFromPage, m_nMaxPage);
  }
  DDX_Text(dx, kCopiesEdit, m_nCopies);
  DDV_MinMaxInt(dx, m_nCopies, 1, kMaxCopies);
  DDX_Check(dx, kCollateCheck, m_bCollate);
  // While values are loaded the list may not be filled yet, and reading it then would replace the
  // given printer with an empty name.
  if (dx.IsSaving()) m_strPrinter = ChosenPrinter(*this, kPrinterList, m_printers);
}

// ---- print setup ----

SDialogTemplate CPrintSetupDlg::Template() {
  std::vector<std::string> papers;
  // The texts must come out in the order of kSetupPapers, one for each code, because OnInitDialog
  // and OnOK use a list index as an index into that array. The table is in millimetres and the
  // code's size in tenths, so A4's 210 is compared as 2100.
  for (int code : kSetupPapers) {
    const CSize size = PaperSizeOfCode(code);
    for (const SPaperEntry& entry : kPaperTable)
      if (entry.widthMm * 10 == size.cx && entry.heightMm * 10 == size.cy) {
        papers.emplace_back(entry.textUtf8);
        // The first match has to end the search: the table's last entry repeats the size of A4 and
        // would add a second line for it, shifting the indexes after it.
        break;
      }
  }
  papers.emplace_back("自定义");
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "打印设置";
  t.size = CSize(260, 120);
  t.controls = {
      DlgStatic("名称(&N):", DlgRect(10, 12, 40, 8)),
      DlgList(DlgControlKind::kDropList, kPrinterList, DlgRect(54, 10, 196, 80)),
      DlgStatic("纸张大小(&Z):", DlgRect(10, 36, 50, 8)),
      DlgList(DlgControlKind::kDropList, kPaperList, DlgRect(64, 34, 110, 80), papers),
      DlgGroupBox("方向", DlgRect(184, 30, 66, 50)),
      DlgRadioButton(kPortraitRadio, "纵向(&O)", DlgRect(192, 44, 50, 10), true),
      DlgRadioButton(kLandscapeRadio, "横向(&A)", DlgRect(192, 60, 50, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(140, 98, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(200, 98, 50, 14)),
  };
  return t;
}

CPrintSetupDlg::CPrintSetupDlg(CWnd* parent) : CDialog(Template(), parent) {}

bool CPrintSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const SPrinterSelection& selection = PrinterSelection();
  m_printers = PrintersWith(selection.printerGb);
  FillPrinters(*this, kPrinterList, m_printers, selection.printerGb);
  const auto* it = std::find(std::begin(kSetupPapers), std::end(kSetupPapers), selection.paperCode);
  // A code that is not among the four leaves the iterator at the end, which gives index 4, the
  // user-defined entry.
  SetCurSel(kPaperList, int(it - std::begin(kSetupPapers)));
  CheckRadioButton(kPortraitRadio, kLandscapeRadio,
                   selection.orientation == PrintOrientation::kLandscape ? kLandscapeRadio : kPortraitRadio);
  return true;
}

void CPrintSetupDlg::OnOK() {
  SPrinterSelection& selection = PrinterSelection();
  selection.printerGb = ChosenPrinter(*this, kPrinterList, m_printers);
  const int paper = GetCurSel(kPaperList);
  const int orientation = IsDlgButtonChecked(kLandscapeRadio) ? int(PrintOrientation::kLandscape)
                                                              : int(PrintOrientation::kPortrait);
  // The user-defined entry keeps the size the sheet gave.
  const int code = paper >= 0 && paper < int(std::size(kSetupPapers)) ? kSetupPapers[paper] : kPaperUserDefined;
  // List index 1 sets A4, while index 4 or no selection sets the user-defined code. The width and
  // length passed are the ones already in the selection.
  SetPrinterPage(code, selection.paperWidthTenthMm, selection.paperLengthTenthMm, orientation);
  EndDialog(IDOK);
}

// Cancel leaves the shared selection as it was, since the dialog writes to it in OnOK alone.
int PrinterSetup() {
  CPrintSetupDlg dialog;
  return dialog.DoModal();
}

// ---- printing status ----

SDialogTemplate CPrintingDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "打印";
  t.size = CSize(180, 80);
  // The three empty texts have ids because they are filled later, two in OnInitDialog and the page
  // line by ShowPage.
  t.controls = {
      DlgStatic("正在打印", DlgRect(10, 8, 160, 8)),
      DlgStatic("", DlgRect(10, 20, 160, 8), kDocumentText),
      DlgStatic("", DlgRect(10, 32, 160, 8), kPrinterText),
      DlgStatic("", DlgRect(10, 44, 160, 8), kPageText),
      DlgButton(IDCANCEL, "取消", DlgRect(65, 60, 50, 14)),
  };
  return t;
}

CPrintingDlg::CPrintingDlg(const std::string& documentGb, const std::string& printerGb)
    : CDialog(Template()), m_documentGb(documentGb), m_printerGb(printerGb) {}

bool CPrintingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GetAppName());
  SetDlgItemText(kDocumentText, m_documentGb);
  SetDlgItemText(kPrinterText, m_printerGb);
  // Cleared on opening, so that a cancel from an earlier run of the same object does not count for
  // the next job.
  m_bCancelled = false;
  return true;
}

// Cancel asks the job to stop after the page it is printing; the job hides
// the status itself.
void CPrintingDlg::OnCancel() { m_bCancelled = true; }

void CPrintingDlg::ShowPage(int page) {
  SetDlgItemText(kPageText, FormatString(IDS_PRINTING_PAGE, {page}));
}
