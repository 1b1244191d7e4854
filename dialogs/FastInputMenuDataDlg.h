#pragma once
// The editor of the quick-input menus kept in "MenuData.ini": the menu types
// and the items of the type chosen. It holds no values of its own: each change
// is written to the file at once, and OK and "关闭" only close it.

#include <string>
#include <vector>

#include "platform/Dialog.h"

class CFastInputMenuDataDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_FAST_INPUT_MENU_DATA_DLG";
  static constexpr int kTypeList = 1364;
  static constexpr int kItemList = 1365;
  static constexpr int kAddTypeButton = 1366;
  static constexpr int kDeleteTypeButton = 1367;
  static constexpr int kEditItemsButton = 1370;
  static SDialogTemplate Template();

  explicit CFastInputMenuDataDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;

 private:
  void OnTypeChosen();
  void OnAddType();
  void OnEditItems();
  void OnDeleteType();
  // The type chosen in the list, empty when none.
  std::string ChosenType() const;
  void ShowTypes();
  void ShowItems(const std::string& menuType);

  // Where each name the type list shows stands in the stored list (from 1).
  std::vector<int> m_storedPositions;
};

class CAddMenuTypeDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_ADD_MENT_DLG";
  static constexpr int kNameEdit = 1018;
  static SDialogTemplate Template();

  explicit CAddMenuTypeDlg(CWnd* parent = nullptr);
  // Refuses a name that is empty, taken (letter case aside) or holds what the
  // file's form cannot keep.
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strName;
  // The names stored already.
  std::vector<std::string> m_takenNames;
};

// One item to add to a menu. No command of the library opens it.
class CAddMenuItemDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_ADD_MENU_ITEM_DLG";
  static constexpr int kItemEdit = 1018;
  static SDialogTemplate Template();

  explicit CAddMenuItemDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strItem;
};

class CEditMenuItemDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_EDIT_MENU_ITEM_DLG";
  static constexpr int kItemsEdit = 1018;
  static SDialogTemplate Template();

  explicit CEditMenuItemDlg(CWnd* parent = nullptr);
  // Refuses a list with a line break, which the file's lines cannot keep.
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strItems;
};
