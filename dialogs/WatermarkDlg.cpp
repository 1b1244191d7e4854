/*
 * Edits a watermark's text, face, size and direction. Text and direction go through the data
 * exchange, whereas face and size are stored by their selection handlers as soon as an entry is
 * picked. The caller sets the fields before opening and uses them only after IDOK, as a picked
 * face or size stays in its field after a cancel.
 */
#include "dialogs/WatermarkDlg.h"

#include <iterator>

#include "dialogs/controls/FontCombos.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"

SDialogTemplate CWatermarkDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_WATERMARK_DLG";
  t.caption = "水印";
  t.size = CSize(220, 118);
  t.controls = {
      DlgStatic("&T.文本：", DlgRect(7, 9, 34, 8)),
      DlgList(DlgControlKind::kComboBox, kTextCombo, DlgRect(44, 7, 110, 100),
              {"公司绝密", "部门绝密", "请勿带出", "保密", "传阅", "样本", "原件", "散发", "试行草案", "复印件",
               "禁止复制", "机密", "机要文件", "草案", "紧急", "ASAP", "CONFIDENTIAL", "COPY", "DON'T COPY",
               "DRAFT", "ORIGINAL", "URGENT", "SAMPLE"}),
      DlgStatic("&F.字体:", DlgRect(7, 28, 34, 8)),
      DlgList(DlgControlKind::kDropList, kFaceList, DlgRect(44, 26, 110, 100)),
      DlgStatic("&S.尺寸:", DlgRect(7, 47, 34, 8)),
      DlgList(DlgControlKind::kDropList, kSizeList, DlgRect(44, 45, 110, 60), {"大型", "标准", "小型"}),
      DlgGroupBox("输出", DlgRect(7, 64, 147, 28)),
      DlgRadioButton(kSlantedRadio, "&L.倾斜", DlgRect(17, 76, 50, 10), true),
      DlgRadioButton(kLevelRadio, "&H.水平", DlgRect(80, 76, 50, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(163, 7, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(163, 25, 50, 14)),
      DlgButton(kDeleteButton, "删除", DlgRect(163, 43, 50, 14)),
  };
  return t;
}

CWatermarkDlg::CWatermarkDlg(CWnd* parent) : CDialog(Template(), parent), m_strFont(Utf8ToGb2312("宋体")) {
  MapCommand(kFaceList, &CWatermarkDlg::OnFaceChosen, CBN_SELCHANGE);
  MapCommand(kSizeList, &CWatermarkDlg::OnSizeChosen, CBN_SELCHANGE);
  MapCommand(kDeleteButton, &CWatermarkDlg::OnDelete);
}

bool CWatermarkDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ResetContent(kFaceList);
  for (const std::string& face : EnumTrueTypeFaces()) AddString(kFaceList, face);
  // A face this system lacks selects none and stays the watermark's.
  SetCurSel(kFaceList, FindStringExact(kFaceList, m_strFont));
  // The size is looked up by its height: 5000 selects entry 1, "标准". A height outside the table
  // leaves -1, which clears the selection, and m_nSize keeps its value until an entry is picked.
  int sizeEntry = -1;
  for (int i = 0; i < int(std::size(kSizes)); ++i)
    if (kSizes[i] == m_nSize) sizeEntry = i;
  SetCurSel(kSizeList, sizeEntry);
  return true;
}

void CWatermarkDlg::DoDataExchange(CDataExchange& dx) {
  DDX_CBString(dx, kTextCombo, m_strText);
  // The value is the button's place in its group, so the slanted button has to stay ahead of the
  // level one.
  DDX_Radio(dx, kSlantedRadio, m_nOrientation);
}

void CWatermarkDlg::OnFaceChosen() {
  const int chosen = GetCurSel(kFaceList);
  if (chosen >= 0) m_strFont = GetLBText(kFaceList, chosen);
}

void CWatermarkDlg::OnSizeChosen() {
  const int chosen = GetCurSel(kSizeList);
  if (chosen >= 0 && chosen < int(std::size(kSizes))) m_nSize = kSizes[chosen];
}

void CWatermarkDlg::OnDelete() {
  // The exchange must come before the clearing, because it would otherwise store the typed text
  // again. It also saves the direction; if it fails, the dialog stays open.
  if (!UpdateData(true)) return;
  m_strText.clear();
  EndDialog(IDOK);
}
