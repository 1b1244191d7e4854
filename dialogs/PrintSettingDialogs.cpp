/*
 * Collects the settings of a print job. The main settings dialog opens the tiled-printing dialog
 * when its box is ticked and the print setup from a button; its big-page button sets m_bBigPage
 * and ends the dialog through OnOK. The big-page dialog has a smaller one for its options. The
 * tiled and options dialogs work on their own members, which are copied in before DoModal and
 * copied back after IDOK, so cancelling one of them changes nothing in the dialog that opened it.
 */
#include "dialogs/PrintSettingDialogs.h"

#include "dialogs/PaperTable.h"
#include "dialogs/PrintDialogs.h"
#include "platform/DataExchange.h"

// ---- tiled printing ----

SDialogTemplate CTiledPrintDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "平铺打印设置";
  t.size = CSize(170, 80);
  t.controls = {
      DlgStatic("水平间隔(毫米):", DlgRect(10, 12, 70, 8)),
      DlgEdit(kGapXEdit, DlgRect(84, 10, 40, 13)),
      DlgStatic("垂直间隔(毫米):", DlgRect(10, 30, 70, 8)),
      DlgEdit(kGapYEdit, DlgRect(84, 28, 40, 13)),
      DlgCheckBox(kGapMarksCheck, "打印间隔标志", DlgRect(10, 46, 80, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(30, 60, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(90, 60, 50, 14)),
  };
  return t;
}

CTiledPrintDlg::CTiledPrintDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CTiledPrintDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kGapXEdit, m_nGapXMm);
  // A gap of 0 is allowed, so tiles may touch.
  DDV_MinMaxInt(dx, m_nGapXMm, 0, kMaxGapMm);
  DDX_Text(dx, kGapYEdit, m_nGapYMm);
  DDV_MinMaxInt(dx, m_nGapYMm, 0, kMaxGapMm);
  DDX_Check(dx, kGapMarksCheck, m_bGapMarks);
}

// ---- big page options ----

SDialogTemplate CBigPrnOptionDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "特大页面打印选项";
  t.size = CSize(160, 70);
  t.controls = {
      DlgRadioButton(kPrinterPaperRadio, "打印纸页面大小", DlgRect(12, 12, 90, 10), true),
      DlgRadioButton(kScreenPageRadio, "屏幕页面大小", DlgRect(12, 28, 90, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(25, 48, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(85, 48, 50, 14)),
  };
  return t;
}

CBigPrnOptionDlg::CBigPrnOptionDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CBigPrnOptionDlg::DoDataExchange(CDataExchange& dx) {
  // The first button is the printer's paper.
  int index = m_nBase == kBasePrinterPaper ? 0 : 1;
  // The exchange uses a button index, not the constant itself, so the values of the constants need
  // not match the order of the buttons.
  DDX_Radio(dx, kPrinterPaperRadio, index);
  // Index 1 means the screen page; 0, and -1 for no button, give the printer's paper.
  m_nBase = index == 1 ? kBaseScreenPage : kBasePrinterPaper;
}

// ---- big page printing ----

SDialogTemplate CBigPagePrnDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "特大页面打印";
  t.size = CSize(200, 100);
  t.controls = {
      DlgRadioButton(kAcrossRadio, "将一页内容横向扩为", DlgRect(10, 10, 90, 10), true),
      DlgRadioButton(kDownRadio, "将一页内容纵向扩为", DlgRect(10, 28, 90, 10)),
      DlgRadioButton(kScaleRadio, "指定打印比例为：", DlgRect(10, 46, 90, 10)),
      DlgEdit(kAcrossEdit, DlgRect(104, 8, 30, 13)),
      DlgStatic("页", DlgRect(138, 10, 12, 8)),
      DlgEdit(kDownEdit, DlgRect(104, 26, 30, 13)),
      DlgStatic("页", DlgRect(138, 28, 12, 8)),
      DlgEdit(kScaleEdit, DlgRect(104, 44, 30, 13)),
      DlgStatic("%", DlgRect(138, 46, 12, 8)),
      DlgButton(kOptionsButton, "选项...", DlgRect(10, 76, 50, 14)),
      DlgDefButton(IDOK, "确定", DlgRect(80, 76, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(140, 76, 50, 14)),
  };
  return t;
}

CBigPagePrnDlg::CBigPagePrnDlg(CWnd* parent) : CDialog(Template(), parent) {
  // Typing in an edit stands for focusing it or stepping its spin.
  MapCommand(kAcrossEdit, [this] { ChooseMode(kModeAcross); }, EN_CHANGE);
  MapCommand(kDownEdit, [this] { ChooseMode(kModeDown); }, EN_CHANGE);
  MapCommand(kScaleEdit, [this] { ChooseMode(kModeScale); }, EN_CHANGE);
  // A click has already checked the button, so these three just record the mode, while the edits
  // go through ChooseMode to move the check as well.
  MapCommand(kAcrossRadio, [this] { m_nMode = kModeAcross; });
  MapCommand(kDownRadio, [this] { m_nMode = kModeDown; });
  MapCommand(kScaleRadio, [this] { m_nMode = kModeScale; });
  MapCommand(kOptionsButton, &CBigPagePrnDlg::OnOptions);
}

bool CBigPagePrnDlg::OnInitDialog() {
  // Opens in scale mode whatever m_nMode held before. It is set ahead of the base call, so that
  // the first exchange checks the matching button.
  m_nMode = kModeScale;
  return CDialog::OnInitDialog();
}

// Keeps m_nMode and the radio buttons in step when an edit chooses the mode. A value other than
// across or down checks the scale button.
void CBigPagePrnDlg::ChooseMode(int mode) {
  m_nMode = mode;
  // The scale button has the lowest id of the three.
  CheckRadioButton(kScaleRadio, kDownRadio, mode == kModeAcross ? kAcrossRadio
                                              : mode == kModeDown ? kDownRadio
                                                                  : kScaleRadio);
}

void CBigPagePrnDlg::OnOptions() {
  CBigPrnOptionDlg options;
  options.m_nBase = m_nBase;
  // The new base is taken over as soon as the options close with OK, before this dialog itself is
  // confirmed.
  if (options.DoModal() == IDOK) m_nBase = options.m_nBase;
}

void CBigPagePrnDlg::DoDataExchange(CDataExchange& dx) {
  // The index counts the buttons in template order, across, down, scale, so the mode constants
  // have to follow that order although the ids do not.
  DDX_Radio(dx, kAcrossRadio, m_nMode);
  DDX_Text(dx, kAcrossEdit, m_nAcross);
  // All three numbers are checked whatever the mode, so an edit that is not in use must also hold
  // a value within its limits.
  DDV_MinMaxInt(dx, m_nAcross, 1, kMaxSheets);
  DDX_Text(dx, kDownEdit, m_nDown);
  DDV_MinMaxInt(dx, m_nDown, 1, kMaxSheets);
  DDX_Text(dx, kScaleEdit, m_nScale);
  DDV_MinMaxInt(dx, m_nScale, kMinScale, kMaxScale);
}

// ---- print settings ----

SDialogTemplate CMyPrintSetDlg::Template() {
  // The entry for no scaling takes index 0, so paper i of the table stands at i + 1: m_nPaperIndex
  // 2 is A4, which is entry 1 of the table.
  std::vector<std::string> papers = {"无缩放"};
  for (int i = 0; i < kPrintScalingPapers; ++i) papers.emplace_back(kPaperTable[i].textUtf8);
  SDlgControl gutter = DlgCheckBox(kGutterCheck, "打印装订线", DlgRect(110, 10, 80, 10));
  SDlgControl oddEven = DlgCheckBox(kOddEvenCheck, "奇偶页打印", DlgRect(110, 24, 80, 10));
  // These two boxes are in the template but hidden and disabled, and DoDataExchange leaves them
  // out.
  for (SDlgControl* hidden : {&gutter, &oddEven}) {
    hidden->hidden = true;
    hidden->disabled = true;
  }
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "打印参数设置";
  t.size = CSize(230, 150);
  t.controls = {
      DlgCheckBox(kMirrorCheck, "反片打印", DlgRect(10, 10, 80, 10)),
      DlgCheckBox(kSelectedOnlyCheck, "打印选中对象", DlgRect(10, 24, 80, 10)),
      DlgCheckBox(kMonochromeCheck, "单色打印", DlgRect(10, 38, 80, 10)),
      DlgCheckBox(kBackgroundCheck, "打印页面背景", DlgRect(10, 52, 80, 10)),
      gutter,
      oddEven,
      DlgRadioButton(kScaleRadio, "打印比例:", DlgRect(10, 70, 60, 10), true),
      DlgRadioButton(kPaperRadio, "按纸型缩放:", DlgRect(10, 88, 60, 10)),
      DlgEdit(kScaleEdit, DlgRect(74, 68, 40, 13)),
      DlgStatic("%", DlgRect(118, 70, 10, 8)),
      DlgList(DlgControlKind::kDropList, kPaperList, DlgRect(74, 86, 100, 80), papers),
      DlgCheckBox(kTiledCheck, "平铺打印", DlgRect(10, 106, 60, 10)),
      DlgButton(kBigPageButton, "特大页面打印", DlgRect(74, 104, 70, 14)),
      DlgButton(kPrinterButton, "设置打印机", DlgRect(150, 104, 70, 14)),
      DlgDefButton(IDOK, "确定", DlgRect(60, 128, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(120, 128, 50, 14)),
  };
  return t;
}

CMyPrintSetDlg::CMyPrintSetDlg(CWnd* parent) : CDialog(Template(), parent) {
  // Picking a paper also switches to scaling by paper, so the choice takes effect without a click
  // on the radio button.
  MapCommand(kPaperList, [this] { CheckRadioButton(kScaleRadio, kPaperRadio, kPaperRadio); }, CBN_SELCHANGE);
  // Typing the scale stands for stepping its spin.
  MapCommand(kScaleEdit, [this] { CheckRadioButton(kScaleRadio, kPaperRadio, kScaleRadio); }, EN_CHANGE);
  MapCommand(kTiledCheck, &CMyPrintSetDlg::OnTiled);
  MapCommand(kBigPageButton, &CMyPrintSetDlg::OnBigPage);
  MapCommand(kPrinterButton, &CMyPrintSetDlg::OnPrinter);
}

bool CMyPrintSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Tiled and big-page printing exclude each other; OnTiled applies the same rule when the box
  // changes.
  EnableDlgItem(kBigPageButton, m_bTiled == 0);
  return true;
}

void CMyPrintSetDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kMirrorCheck, m_bMirror);
  DDX_Check(dx, kSelectedOnlyCheck, m_bSelectedOnly);
  DDX_Check(dx, kMonochromeCheck, m_bMonochrome);
  DDX_Check(dx, kBackgroundCheck, m_bBackground);
  // The flag doubles as the button index: 0 is the print scale in percent, 1 is scaling to a paper
  // type.
  DDX_Radio(dx, kScaleRadio, m_bPaperScale);
  DDX_Text(dx, kScaleEdit, m_nScale);
  DDV_MinMaxInt(dx, m_nScale, kMinScale, kMaxScale);
  DDX_CBIndex(dx, kPaperList, m_nPaperIndex);
  DDX_Check(dx, kTiledCheck, m_bTiled);
}

void CMyPrintSetDlg::OnTiled() {
  // Reads this one box directly, because a full exchange would also check the scale edit, which
  // may be half typed.
  m_bTiled = IsDlgButtonChecked(kTiledCheck);
  EnableDlgItem(kBigPageButton, m_bTiled == 0);
  // Unticking keeps the gaps and marks, so they are offered again the next time the box is ticked.
  if (m_bTiled == 0) return;
  CTiledPrintDlg tiled;
  tiled.m_nGapXMm = m_nGapXMm;
  tiled.m_nGapYMm = m_nGapYMm;
  tiled.m_bGapMarks = m_bGapMarks;
  // Cancel keeps the old gaps and marks, but the box stays ticked and tiled printing stays on.
  if (tiled.DoModal() != IDOK) return;
  m_nGapXMm = tiled.m_nGapXMm;
  m_nGapYMm = tiled.m_nGapYMm;
  m_bGapMarks = tiled.m_bGapMarks;
}

void CMyPrintSetDlg::OnBigPage() {
  m_bBigPage = 1;
  OnOK();
}

// The result needs no handling, as print setup stores its choices in the shared selection itself.
// Cancelling the settings dialog afterwards does not undo them.
void CMyPrintSetDlg::OnPrinter() { PrinterSetup(); }
