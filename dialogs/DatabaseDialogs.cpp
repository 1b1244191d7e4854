/*
 * Runs three small dialogs: one takes a field name, one chooses between all records and a range,
 * and one searches the database of the current sheet. In the search, OnInitDialog reads the field
 * names of the first table, OnFindNext reads the typed texts, and FindFromPosition looks for one
 * match and shows it. m_nLastFound carries the place from one search to the next.
 */
#include "dialogs/DatabaseDialogs.h"

#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DataExchange.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_START_AGAIN = 41677;  // 找不到或达到数据库结尾，是否从头开始？
}  // namespace

SDialogTemplate CFieldNameDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_FIELD_NAME_DLG";
  t.caption = "字段名称";
  t.size = CSize(119, 55);
  t.controls = {
      DlgStatic("请输入字段名称：", DlgRect(7, 7, 105, 8)),
      DlgEdit(kNameEdit, DlgRect(7, 18, 105, 13)),
      DlgDefButton(IDOK, "确定", DlgRect(62, 36, 50, 14)),
  };
  return t;
}

CFieldNameDlg::CFieldNameDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CFieldNameDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, kNameEdit, m_strName); }

SDialogTemplate COutputDataOptionDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_OUTPUT_DATA_OPTION_DLG";
  t.caption = "输出选项";
  t.size = CSize(134, 71);
  t.controls = {
      DlgGroupBox("要输出的记录", DlgRect(7, 4, 120, 42)),
      DlgRadioButton(kAllRadio, "全部", DlgRect(14, 16, 40, 10), true),
      DlgRadioButton(kRangeRadio, "从", DlgRect(14, 30, 20, 10)),
      DlgEdit(kStartEdit, DlgRect(36, 29, 34, 12)),
      DlgStatic("到", DlgRect(74, 31, 10, 8)),
      DlgEdit(kEndEdit, DlgRect(86, 29, 34, 12)),
      DlgDefButton(IDOK, "确定", DlgRect(17, 51, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(75, 51, 50, 14)),
  };
  return t;
}

COutputDataOptionDlg::COutputDataOptionDlg() : CDialog(Template(), nullptr) {
  // The choice is stored on the click, which is why DoDataExchange carries only the two ends of
  // the range.
  MapCommand(kAllRadio, [this] { m_nAll = 1; });
  MapCommand(kRangeRadio, [this] { m_nAll = 0; });
}

bool COutputDataOptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Sets the buttons by hand, as the exchange leaves them out; any nonzero m_nAll selects 全部.
  CheckRadioButton(kAllRadio, kRangeRadio, m_nAll != 0 ? kAllRadio : kRangeRadio);
  return true;
}

void COutputDataOptionDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kStartEdit, m_nStart);
  DDX_Text(dx, kEndEdit, m_nEnd);
}

SDialogTemplate CFindInDatabaseDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_FIND_IN_DATABASE";
  t.caption = "在数据库里查找";
  t.size = CSize(155, 79);
  t.controls = {
      DlgStatic("&N.查找内容:", DlgRect(7, 9, 48, 8)),
      DlgEdit(kValueEdit, DlgRect(58, 7, 90, 13)),
      DlgStatic("&D.字段名称:", DlgRect(7, 29, 48, 8)),
      DlgList(DlgControlKind::kComboBox, kFieldCombo, DlgRect(58, 27, 90, 80)),
      DlgDefButton(kFindNext, "查找下一个", DlgRect(32, 56, 56, 14)),
      DlgButton(IDCANCEL, "关闭", DlgRect(96, 56, 52, 14)),
  };
  return t;
}

CFindInDatabaseDlg::CFindInDatabaseDlg(CViewServices& view) : CDialog(Template(), nullptr), m_view(view) {
  MapCommand(kFindNext, &CFindInDatabaseDlg::OnFindNext);
  MapCommand(kFieldCombo, &CFindInDatabaseDlg::OnFieldChanged, CBN_SELCHANGE);
}

bool CFindInDatabaseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // Drops the names of an earlier opening, which would otherwise stay when this one has no
  // database.
  m_fields.clear();
  // Without a sheet or a database m_fields stays empty, and OnFindNext then returns at once.
  if (sheet != nullptr && sheet->HasDatabase()) {
    try {
      CDatabase db;
      db.Open(sheet->GetDatabasePath());
      const std::string table = db.GetFirstTableName();
      if (!table.empty()) m_fields = db.GetFieldNames(table);
    } catch (const CDatabaseException&) {
      // Opens without fields; finding then finds nothing.
    }
  }
  for (const std::string& field : m_fields) AddString(kFieldCombo, field);
  if (!m_fields.empty()) {
    SetCurSel(kFieldCombo, 0);
    // The name is also set as the box's text because DoDataExchange reads that text, not the
    // selected index.
    SetDlgItemText(kFieldCombo, m_fields.front());
  }
  return true;
}

void CFindInDatabaseDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kValueEdit, m_strValue);
  DDX_Text(dx, kFieldCombo, m_strField);
}

// Kept as it was, the position would pass over records that match in the new field but come before
// the last hit.
void CFindInDatabaseDlg::OnFieldChanged() { m_nLastFound = kBeforeFirst; }

void CFindInDatabaseDlg::OnFindNext() {
  // UpdateData comes first because the tests after it look at the texts it has just read. A failed
  // exchange or an empty entry ends the command without a message.
  if (!UpdateData(true) || m_strValue.empty() || m_strField.empty() || m_fields.empty()) return;
  // Each failure leads to the question: no further match, an unknown field name or a database that
  // cannot be read. With hits at row ids 3 and 8, the search after 8 fails, Yes resets the
  // position, and the next pass finds 3 again. When nothing matches at all, the question returns
  // until the answer is not Yes.
  while (!FindFromPosition()) {
    if (AfxMessageBox(LoadStringRes(IDS_START_AGAIN), MB_YESNO | MB_TASKMODAL) != IDYES) return;
    m_nLastFound = kBeforeFirst;
  }
}

bool CFindInDatabaseDlg::FindFromPosition() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return false;
  // A name typed into the box that no field has finds nothing, as a value
  // no record holds.
  std::string field;
  // Passes on the field's stored spelling instead of the typed one; if several names differ only
  // in case, the last one wins.
  for (const std::string& name : m_fields) {
    if (EqualsNoCase(name, m_strField)) field = name;
  }
  if (field.empty()) return false;
  std::optional<CDatabase::SFound> found;
  try {
    CDatabase db;
    db.Open(sheet->GetDatabasePath());
    found = db.FindRecord(db.GetFirstTableName(), field, m_strValue, m_nLastFound);
  } catch (const CDatabaseException&) {
    // Counts as not found, so OnFindNext offers to start again.
    return false;
  }
  if (!found) return false;
  // The row id marks where to go on, while the index tells the sheet which record to show; the two
  // must not be swapped. The position moves only after a hit.
  m_nLastFound = found->rowId;
  sheet->ShowRecord(found->index);
  m_view.InvalidateClientRect(nullptr, true);
  return true;
}
