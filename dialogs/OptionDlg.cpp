/*
 * Lets the user edit the program's options, which live in the dialog's public members. Template()
 * describes the window, and the constructor ties the auto-save check box and the two "..." buttons
 * to their handlers. DoDataExchange carries the members to the controls and, on a saving pass,
 * back again with range checks. The handlers in between work on the controls alone, so a browsed
 * path reaches its member only with a saving exchange.
 */
#include "dialogs/OptionDlg.h"

#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/FloatEdit.h"
#include "platform/DataExchange.h"
#include "platform/FileDialog.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_PICTURE_FILTER = 41495;
constexpr int IDS_DOCUMENT_FILTER = 41624;  // Korvelzozi文件(*.kdc)|*.kdc|
}  // namespace

SDialogTemplate COptionDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "选项";
  t.size = CSize(250, 222);
  t.controls = {
      DlgCheckBox(kShowWelcomeCheck, "启动时显示欢迎屏幕", DlgRect(10, 10, 150, 10)),
      DlgCheckBox(kShowMarginsCheck, "显示页面边距", DlgRect(10, 24, 150, 10)),
      DlgCheckBox(kAutoSaveCheck, "&A.自动存盘间隔:", DlgRect(10, 40, 80, 10)),
      DlgEdit(kAutoSaveEdit, DlgRect(92, 38, 30, 13)),
      DlgSpin(kAutoSaveSpin, DlgRect(122, 38, 10, 13), true),
      DlgStatic("分钟", DlgRect(136, 40, 30, 8)),
      DlgCheckBox(kEnterNextCellCheck, "按回车键后，焦点移到下一个表元。", DlgRect(10, 56, 200, 10)),
      DlgCheckBox(kAltSelectsUnderCheck, "按Alt键选中文字下对象", DlgRect(10, 70, 150, 10)),
      DlgCheckBox(kRecentFilesCheck, "列出最近所用文件", DlgRect(10, 84, 150, 10)),
      DlgStatic("表元计算最大迭代次数:", DlgRect(10, 102, 96, 8)),
      DlgEdit(kIterationsEdit, DlgRect(108, 100, 36, 13)),
      DlgSpin(kIterationsSpin, DlgRect(144, 100, 10, 13), true),
      DlgStatic("用键盘移动对象的幅度:", DlgRect(10, 120, 96, 8)),
  };
  // The helper returns several controls for one field, so they are appended one by one after the
  // assignment above, which replaces the whole list.
  for (SDlgControl& c : DlgFloatEditWithSpin(kMoveStepEdit, kMoveStepSpin, DlgRect(108, 118, 36, 13)))
    t.controls.push_back(std::move(c));
  const SDlgControl rest[] = {
      DlgStatic("毫米", DlgRect(158, 120, 30, 8)),
      DlgStatic("启动封面:", DlgRect(10, 140, 50, 8)),
      DlgEdit(kCoverEdit, DlgRect(62, 138, 156, 13)),
      DlgButton(kCoverBrowse, "...", DlgRect(222, 138, 18, 13)),
      DlgStatic("自动打开文件:", DlgRect(10, 160, 50, 8)),
      DlgEdit(kStartFileEdit, DlgRect(62, 158, 156, 13)),
      DlgButton(kStartFileBrowse, "...", DlgRect(222, 158, 18, 13)),
      DlgDefButton(IDOK, "确定", DlgRect(132, 200, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(190, 200, 50, 14)),
  };
  t.controls.insert(t.controls.end(), std::begin(rest), std::end(rest));
  return t;
}

COptionDlg::COptionDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kAutoSaveCheck, &COptionDlg::EnableAutoSaveInterval);
  MapCommand(kCoverBrowse, [this] { Browse(kCoverEdit, IDS_PICTURE_FILTER); });
  MapCommand(kStartFileBrowse, [this] { Browse(kStartFileEdit, IDS_DOCUMENT_FILTER); });
}

bool COptionDlg::OnInitDialog() {
  // The ranges are set before the base call, so the spins already have their limits when the
  // members' values are shown.
  SetSpinRange(kAutoSaveSpin, kMinAutoSaveMinutes, kMaxAutoSaveMinutes);
  SetSpinRange(kIterationsSpin, kMinIterations, kMaxIterations);
  SetFloatSpinRange(*this, kMoveStepSpin, kMinMoveStepMm, kMaxMoveStepMm);
  CDialog::OnInitDialog();
  // This reads the check box rather than m_bAutoSave, so it has to follow the base call that fills
  // the controls.
  EnableAutoSaveInterval();
  return true;
}

void COptionDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kShowWelcomeCheck, m_bShowWelcome);
  DDX_Check(dx, kShowMarginsCheck, m_bShowMargins);
  DDX_Check(dx, kAutoSaveCheck, m_bAutoSave);
  DDX_Text(dx, kAutoSaveEdit, m_nAutoSaveMinutes);
  // The check follows the read of its own field and does not depend on the check box: the minutes
  // must lie in 1 .. 120 even while auto-saving is off.
  DDV_MinMaxInt(dx, m_nAutoSaveMinutes, kMinAutoSaveMinutes, kMaxAutoSaveMinutes);
  DDX_Check(dx, kEnterNextCellCheck, m_bEnterNextCell);
  DDX_Check(dx, kAltSelectsUnderCheck, m_bAltSelectsUnder);
  DDX_Check(dx, kRecentFilesCheck, m_bListRecentFiles);
  DDX_Text(dx, kIterationsEdit, m_nMaxIterations);
  DDV_MinMaxInt(dx, m_nMaxIterations, kMinIterations, kMaxIterations);
  // The member counts tenths of a millimetre, so the default 2 shows as 0.2.
  DDX_FloatTenths(dx, kMoveStepEdit, m_nMoveStep);
  DDX_Text(dx, kCoverEdit, m_strCoverPicture);
  DDX_Text(dx, kStartFileEdit, m_strStartFile);
}

void COptionDlg::EnableAutoSaveInterval() {
  const bool on = IsDlgButtonChecked(kAutoSaveCheck) != 0;
  EnableDlgItem(kAutoSaveEdit, on);
  EnableDlgItem(kAutoSaveSpin, on);
}

void COptionDlg::Browse(int editId, int filterId) {
  // The edit's present text is offered as the starting name, and OFN_FILEMUSTEXIST limits the
  // choice to existing files.
  CFileDialog file(true, std::string(), GetDlgItemText(editId), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                   LoadStringRes(filterId));
  // Cancelling the file dialog leaves the edit's text as it was.
  if (file.DoModal() == IDOK) SetDlgItemText(editId, file.GetPathName());
}
