/*
 * Edits the quick-input menus: a stored list of type names and, for each type, a stored list of
 * items, both written as text with bars, such as |A|B|. The main dialog keeps no copy of these
 * texts; it reads them again for each action and shows the result after a successful change.
 * m_storedPositions links each line of the type list to its place in the stored text, which
 * deletion depends on. The smaller dialogs check what is typed before the main one writes it.
 */
#include "dialogs/FastInputMenuDataDlg.h"

#include "base/ItemList.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/FormFillProfiles.h"

namespace {

constexpr int IDS_CANNOT_SAVE_FILE = 42031;  // 无法保存文件“%s”。

// The items of a stored list, from 1, with their positions; `skipEmpty`
// passes over empty items, else the first empty one ends the list.
struct SListItem {
  int position;
  std::string text;
};
std::vector<SListItem> ListItems(const std::string& list, bool skipEmpty) {
  std::vector<SListItem> items;
  // |A|B| has three bars but two items, hence the one less; a count of zero bars skips the loop.
  const int count = CountListSeparators(list) - 1;
  for (int i = 1; i <= count; ++i) {
    std::string item = GetListItem(list, i);
    // From |A||B|, skipping gives A at position 1 and B at 3; without skipping, only A is
    // returned.
    if (item.empty()) {
      if (skipEmpty) continue;
      break;
    }
    items.push_back({i, std::move(item)});
  }
  return items;
}

// Hands back its argument, so a caller can write, report a failure and stop in one condition.
bool SavedOrSaid(bool written) {
  if (!written) AfxMessageBox(FormatString(IDS_CANNOT_SAVE_FILE, {kQuickInputFile}), MB_OK | MB_ICONERROR);
  return written;
}

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// ---- the editor ----

SDialogTemplate CFastInputMenuDataDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "快速输入菜单数据";
  t.size = CSize(260, 160);
  t.controls = {
      DlgStatic("&S.菜单类型:", DlgRect(7, 7, 80, 8)),
      DlgList(DlgControlKind::kListBox, kTypeList, DlgRect(7, 18, 90, 134)),
      DlgStatic("&I.菜单选项:", DlgRect(104, 7, 80, 8)),
      DlgList(DlgControlKind::kListBox, kItemList, DlgRect(104, 18, 90, 134)),
      DlgDefButton(IDOK, "确定", DlgRect(202, 18, 52, 14)),
      DlgButton(IDCANCEL, "关闭", DlgRect(202, 36, 52, 14)),
      DlgButton(kAddTypeButton, "增加菜单类型", DlgRect(202, 64, 52, 14)),
      DlgButton(kEditItemsButton, "编辑菜单选项", DlgRect(202, 82, 52, 14)),
      DlgButton(kDeleteTypeButton, "删除选中类型", DlgRect(202, 100, 52, 14)),
  };
  return t;
}

CFastInputMenuDataDlg::CFastInputMenuDataDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kTypeList, &CFastInputMenuDataDlg::OnTypeChosen, LBN_SELCHANGE);
  MapCommand(kAddTypeButton, &CFastInputMenuDataDlg::OnAddType);
  MapCommand(kEditItemsButton, &CFastInputMenuDataDlg::OnEditItems);
  MapCommand(kDeleteTypeButton, &CFastInputMenuDataDlg::OnDeleteType);
}

bool CFastInputMenuDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowTypes();
  return true;
}

// Every name stored is shown, past an empty item too.
void CFastInputMenuDataDlg::ShowTypes() {
  ResetContent(kTypeList);
  // Rebuilt together with the list box, so that a line's index there is also its index here. This
  // holds only while the list box keeps the order in which lines are added.
  m_storedPositions.clear();
  for (const SListItem& item : ListItems(ReadQuickInputTypeList(), true)) {
    AddString(kTypeList, item.text);
    // For |A||B| the second line, index 1, holds position 3, not 2.
    m_storedPositions.push_back(item.position);
  }
}

// The items as stored, whole: the menus cut them, the editor does not.
void CFastInputMenuDataDlg::ShowItems(const std::string& menuType) {
  // Cleared before the test, so an empty type name leaves no items of another type on show.
  ResetContent(kItemList);
  if (menuType.empty()) return;
  for (const SListItem& item : ListItems(ReadWholeQuickInputList(menuType), false)) AddString(kItemList, item.text);
}

// Callers treat an empty result as no type chosen.
std::string CFastInputMenuDataDlg::ChosenType() const { return GetLBText(kTypeList, GetCurSel(kTypeList)); }

void CFastInputMenuDataDlg::OnTypeChosen() { ShowItems(ChosenType()); }

void CFastInputMenuDataDlg::OnAddType() {
  CAddMenuTypeDlg add(nullptr);
  // Hands over the names on show, so that the new dialog can refuse a name already taken.
  for (int i = 0; i < GetCount(kTypeList); ++i) add.m_takenNames.push_back(GetLBText(kTypeList, i));
  if (add.DoModal() != IDOK) return;
  std::string list = ReadQuickInputTypeList();
  // Makes sure the text ends with a bar before the name is added: an empty list becomes | and then
  // |C|, while |A| becomes |A|C|.
  if (list.empty() || list.back() != '|') list += '|';
  // After a failed write the lists stay as they are, which still matches what is stored.
  if (!SavedOrSaid(WriteQuickInputTypeList(list + add.m_strName + "|"))) return;
  ShowTypes();
  // The new name was added at the end of the text, so it is the last line.
  SetCurSel(kTypeList, GetCount(kTypeList) - 1);
  // The items on show belonged to the type selected before.
  ResetContent(kItemList);
}

void CFastInputMenuDataDlg::OnEditItems() {
  const std::string menuType = ChosenType();
  if (menuType.empty()) return;
  CEditMenuItemDlg edit(nullptr);
  // The stored text is edited as it is, bars included.
  edit.m_strItems = ReadWholeQuickInputList(menuType);
  if (edit.DoModal() == IDOK) SavedOrSaid(WriteQuickInputList(menuType, edit.m_strItems));
  // Read again whatever the outcome, so that after a failed write the list shows what is really
  // stored.
  ShowItems(menuType);
}

void CFastInputMenuDataDlg::OnDeleteType() {
  const int chosen = GetCurSel(kTypeList);
  const std::string menuType = ChosenType();
  // The upper bound is tested because `chosen` is used as an index into m_storedPositions below.
  if (menuType.empty() || chosen >= int(m_storedPositions.size())) return;
  if (AfxMessageBox(Utf8ToGb2312("真的要删除？"), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES) return;
  const int removed = m_storedPositions[size_t(chosen)];
  const std::string stored = ReadQuickInputTypeList();
  // Rebuilds the list by position, not by name, so one entry goes even if another has the same
  // name, and empty items stay. Taking position 3 out of |A||B| leaves |A||.
  std::string rebuilt = "|";
  const int count = CountListSeparators(stored) - 1;
  for (int i = 1; i <= count; ++i) {
    if (i != removed) rebuilt += GetListItem(stored, i) + "|";
  }
  // The order matters: the type's items are deleted only once the shorter type list is written, so
  // if that write fails they are still there.
  if (!SavedOrSaid(WriteQuickInputTypeList(rebuilt) && DeleteQuickInputList(menuType))) return;
  ShowTypes();
  ResetContent(kItemList);
}

// ---- adding a type ----

namespace {
// A dialog of one labelled line to type, edit 1018, with OK and Cancel.
SDialogTemplate OneLineTemplate(const char* name, const char* label) {
  constexpr int kEditId = 1018;
  SDialogTemplate t;
  t.name = name;
  t.caption = "增加菜单选项";
  t.size = CSize(200, 60);
  t.controls = {
      DlgStatic(label, DlgRect(7, 9, 70, 8)),
      DlgEdit(kEditId, DlgRect(78, 7, 114, 13)),
      DlgDefButton(IDOK, "确定", DlgRect(84, 38, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(142, 38, 50, 14)),
  };
  return t;
}
}  // namespace

SDialogTemplate CAddMenuTypeDlg::Template() {
  // The shared template fixes the edit's id, and DoDataExchange uses this class's constant. If the
  // two drifted apart, the build would stop here.
  static_assert(kNameEdit == 1018);
  return OneLineTemplate(kTemplateName, "&M.增加菜单选项:");
}

CAddMenuTypeDlg::CAddMenuTypeDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CAddMenuTypeDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kNameEdit, m_strName);
  // The checks apply only to what was typed; filling the controls with the still empty name must
  // not be refused.
  if (!dx.IsSaving()) return;
  // A bar would split the name in the stored list: A|B would come back as two types.
  bool refused = m_strName.empty() || m_strName.find_first_of("|[]=\r\n") != std::string::npos;
  // Letter case does not make a name new: with Menu taken, menu is refused.
  for (const std::string& taken : m_takenNames) refused = refused || EqualsNoCase(taken, m_strName);
  if (refused) dx.Fail(Utf8ToGb2312("菜单类型名称无效或已存在。"));
}

SDialogTemplate CAddMenuItemDlg::Template() {
  static_assert(kItemEdit == 1018);
  return OneLineTemplate(kTemplateName, "&I.增加菜单选项:");
}

CAddMenuItemDlg::CAddMenuItemDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CAddMenuItemDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, kItemEdit, m_strItem); }

// ---- editing a type's items ----

SDialogTemplate CEditMenuItemDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "编辑菜单选项";
  t.size = CSize(260, 120);
  t.controls = {
      DlgStatic("请参考如下格式编辑：", DlgRect(7, 7, 120, 8)),
      DlgStatic("|选项1|选项2|选项3|...|", DlgRect(7, 18, 160, 8)),
      DlgEdit(kItemsEdit, DlgRect(7, 30, 246, 62), 0, DlgControlKind::kMultiLineEdit),
      DlgDefButton(IDOK, "确定", DlgRect(145, 99, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(203, 99, 50, 14)),
  };
  return t;
}

CEditMenuItemDlg::CEditMenuItemDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CEditMenuItemDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kItemsEdit, m_strItems);
  // The box is a multi-line edit and can hold breaks, so they are looked for when the text is read
  // back, before OnEditItems writes it.
  if (dx.IsSaving() && HoldsLineBreak(m_strItems)) dx.Fail(Utf8ToGb2312("菜单选项不能含有换行。"));
}
