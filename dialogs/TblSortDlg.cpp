/*
 * Lets the user choose sort keys, their directions and a title row, and opens a second dialog for
 * the direction and kind of the sort. The caller sets the fields and both key texts before
 * opening, and reads the fields back after IDOK. In the main dialog the command handlers store
 * each choice as it is made, so a new control there needs a handler of its own; the options dialog
 * exchanges its values through DoDataExchange instead. Changing the options refills the key lists,
 * which is why the keys are set again afterwards.
 */
#include "dialogs/TblSortDlg.h"

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_NEED_KEY = 42003;  // 请最少选择一个关键字!
constexpr int kKeyLists[] = {CTblSortDlg::kKeyList1, CTblSortDlg::kKeyList2, CTblSortDlg::kKeyList3};
}  // namespace

// ---- options ----

SDialogTemplate CSortOptionDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "选项";
  t.size = CSize(170, 110);
  t.controls = {
      DlgGroupBox(" 排序方向", DlgRect(8, 6, 100, 36)),
      DlgRadioButton(kByRows, "&I.按行排序", DlgRect(14, 16, 80, 10), true),
      DlgRadioButton(kByCols, "&L.按列排序", DlgRect(14, 28, 80, 10)),
      DlgGroupBox(" 排序类型", DlgRect(8, 46, 100, 36)),
      DlgRadioButton(kNumeric, "&D.数字", DlgRect(14, 56, 80, 10), true),
      DlgRadioButton(kText, "&A.字符", DlgRect(14, 68, 80, 10)),
      DlgCheckBox(kMatchCase, "&C.区分大小写", DlgRect(8, 90, 100, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(115, 8, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(115, 28, 50, 14)),
  };
  return t;
}

CSortOptionDlg::CSortOptionDlg(CWnd* parent) : CDialog(Template(), parent) {}

// The radio exchange works with the index of the checked button, while the fields are flags, so
// each is turned round both ways: m_bByRows 1 goes out as index 0, the first button, and index 1
// comes back as 0. The fields must hold 0 or 1, since 2 would go out as index -1.
void CSortOptionDlg::DoDataExchange(CDataExchange& dx) {
  // The first button of each pair stands for 1.
  int byCols = 1 - m_bByRows, asText = 1 - m_bNumeric;
  DDX_Radio(dx, kByRows, byCols);
  DDX_Radio(dx, kNumeric, asText);
  DDX_Check(dx, kMatchCase, m_bMatchCase);
  if (!dx.IsSaving()) return;
  m_bByRows = byCols == 0 ? 1 : 0;
  m_bNumeric = asText == 0 ? 1 : 0;
}

// ---- keys ----

SDialogTemplate CTblSortDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "排序";
  t.size = CSize(220, 200);
  auto keyGroup = [](const char* caption, int top, int list, int up, int down) {
    return std::vector<SDlgControl>{
        DlgGroupBox(caption, DlgRect(8, top, 150, 40)),
        DlgList(DlgControlKind::kDropList, list, DlgRect(14, top + 14, 80, 80)),
        DlgRadioButton(up, "&A.递增", DlgRect(100, top + 10, 50, 10), true),
        DlgRadioButton(down, "&D.递减", DlgRect(100, top + 24, 50, 10)),
    };
  };
  for (const auto& group : {keyGroup(" 主要关键字", 6, kKeyList1, kAscending1, kDescending1),
                            keyGroup(" 次要关键字", 50, kKeyList2, kAscending2, kDescending2),
                            keyGroup(" 第三关键字", 94, kKeyList3, kAscending3, kDescending3)})
    t.controls.insert(t.controls.end(), group.begin(), group.end());
  t.controls.insert(t.controls.end(), {
                                          DlgRadioButton(kHasTitle, "&R.有标题行", DlgRect(14, 142, 60, 10), true),
                                          DlgRadioButton(kNoTitle, "&W.没有标题行", DlgRect(80, 142, 70, 10)),
                                          DlgButton(kOptions, "&O.选项...", DlgRect(8, 170, 60, 14)),
                                          DlgDefButton(IDOK, "确定", DlgRect(165, 8, 50, 14)),
                                          DlgButton(IDCANCEL, "取消", DlgRect(165, 28, 50, 14)),
                                      });
  return t;
}

CTblSortDlg::CTblSortDlg(CWnd* parent) : CDialog(Template(), parent) {
  // The lists and buttons keep their values at once.
  MapCommand(kKeyList1, [this] { m_nKey1 = GetCurSel(kKeyList1); }, CBN_SELCHANGE);
  MapCommand(kKeyList2, [this] { m_nKey2 = GetCurSel(kKeyList2); }, CBN_SELCHANGE);
  MapCommand(kKeyList3, [this] { m_nKey3 = GetCurSel(kKeyList3); }, CBN_SELCHANGE);
  MapCommand(kAscending1, [this] { m_bAscending1 = 1; });
  MapCommand(kDescending1, [this] { m_bAscending1 = 0; });
  MapCommand(kAscending2, [this] { m_bAscending2 = 1; });
  MapCommand(kDescending2, [this] { m_bAscending2 = 0; });
  MapCommand(kAscending3, [this] { m_bAscending3 = 1; });
  MapCommand(kDescending3, [this] { m_bAscending3 = 0; });
  MapCommand(kHasTitle, [this] { m_bHasTitle = 1; });
  MapCommand(kNoTitle, [this] { m_bHasTitle = 0; });
  MapCommand(kOptions, &CTblSortDlg::OnOptions);
}

bool CTblSortDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The lists have to be filled before SetCurSel, as an index selects nothing in an empty list.
  FillKeyLists(m_bByRows ? m_strColKeys : m_strRowKeys);
  CheckRadios();
  SetCurSel(kKeyList1, m_nKey1);
  // The title choice applies only when rows are sorted, so both buttons are greyed when columns
  // are.
  EnableDlgItem(kHasTitle, m_bByRows != 0);
  EnableDlgItem(kNoTitle, m_bByRows != 0);
  return true;
}

// Each call clears every button whose id lies between its first two arguments and checks the
// third, so the ids of a pair must stay next to each other, with no other control's id between
// them.
void CTblSortDlg::CheckRadios() {
  CheckRadioButton(kAscending1, kDescending1, m_bAscending1 ? kAscending1 : kDescending1);
  CheckRadioButton(kAscending2, kDescending2, m_bAscending2 ? kAscending2 : kDescending2);
  CheckRadioButton(kAscending3, kDescending3, m_bAscending3 ? kAscending3 : kDescending3);
  CheckRadioButton(kHasTitle, kNoTitle, m_bHasTitle ? kHasTitle : kNoTitle);
}

// All three lists get the same entries, so an index means the same key in each: "无|A|B" gives 0
// for no key, 1 for A and 2 for B. Resetting a list also drops its selection, so a caller that
// wants one shown must select it again afterwards.
void CTblSortDlg::FillKeyLists(const std::string& keys) {
  for (const int list : kKeyLists) {
    ResetContent(list);
    size_t start = 0;
    while (start < keys.size()) {
      const size_t bar = keys.find('|', start);
      AddString(list, keys.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
}

// The options dialog works on copies of the three flags, so cancelling it leaves the flags, the
// lists and the keys as they were.
void CTblSortDlg::OnOptions() {
  CSortOptionDlg options(nullptr);
  options.m_bByRows = m_bByRows;
  options.m_bNumeric = m_bNumeric;
  options.m_bMatchCase = m_bMatchCase;
  if (options.DoModal() != IDOK) return;
  m_bByRows = options.m_bByRows;
  m_bNumeric = options.m_bNumeric;
  m_bMatchCase = options.m_bMatchCase;
  FillKeyLists(m_bByRows ? m_strColKeys : m_strRowKeys);
  EnableDlgItem(kHasTitle, m_bByRows != 0);
  EnableDlgItem(kNoTitle, m_bByRows != 0);
  // An index into the column keys says nothing about the row keys. Sorting columns therefore
  // starts from entry 1, the first after "无", while sorting rows keeps the index held. The
  // selection is set in both cases because the refill has just dropped it.
  if (!m_bByRows) m_nKey1 = 1;
  SetCurSel(kKeyList1, m_nKey1);
  // The other lists start over without a key.
  m_nKey2 = m_nKey3 = 0;
}

void CTblSortDlg::OnOK() {
  // A list without a selection reports -1 and "无" is 0, so both count as no key. A key in any one
  // list is enough: the caller can get m_nKey1 as 0 with m_nKey2 set.
  if (m_nKey1 <= 0 && m_nKey2 <= 0 && m_nKey3 <= 0) {
    AfxMessageBox(LoadStringRes(IDS_NEED_KEY), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  // The handlers have already stored every choice, so the dialog ends without a data exchange.
  EndDialog(IDOK);
}
