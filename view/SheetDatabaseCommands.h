#pragma once
// The view's sheet database commands: building and editing the database,
// moving through its records, adding, saving and deleting one, finding one,
// and putting a range of records out into a new work sheet, one copy of the
// sheet's pages per record. Every command but the editor wants the sheet's
// database file to exist.

#include <string>

#include "view/ViewCommandGroup.h"

class CCmdUI;

class CSheetDatabaseCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnBuildDatabase();
  void OnFirstRecord();
  void OnPrevRecord();
  void OnNextRecord();
  void OnLastRecord();
  void OnAddRecord();
  void OnSaveRecord();
  void OnDeleteRecord();
  void OnOutputToNewSheet();
  void OnFindInDatabase();
  void OnFieldNameNone() {}

 private:
  void OnUpdateHasDatabase(CCmdUI* ui);
  void OnUpdateAlways(CCmdUI* ui);
  void OnUpdateFieldNameNone(CCmdUI* ui);
  void ShowRecord(int index);

  DECLARE_MESSAGE_MAP()
};

// "数据库操作失败！" and the reason the database or the file system gave.
void ReportDatabaseFailure(const std::string& reason);
