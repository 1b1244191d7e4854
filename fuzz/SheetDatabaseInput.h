#pragma once
// What the fuzz target and the replay of its findings do with a database
// file's bytes: the sheet shows, saves and finds in it, and the editor opens
// it. Every step must end without a crash, whatever the bytes are.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "dialogs/DatabaseDialogs.h"
#include "exchange/DatabaseEditing.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "text/TextFrame.h"

// The view's document is saved as `folder`/f.kdc, and its current sheet's
// file holds the bytes. Answers whether the file read as a data table.
inline bool RunSheetDatabase(CViewServices& view, const std::string& folder, std::span<const uint8_t> bytes) {
  CWorkForm* sheet = view.GetCurrentWorkForm();
  if (sheet == nullptr || view.GetDocData() == nullptr) __builtin_trap();
  view.GetDocData()->SetPathName(folder + "/f.kdc");
  sheet->SetName("S");
  if (!CreateFolder(folder + "/f.files")) __builtin_trap();
  const std::string path = sheet->GetDatabasePath();
  WriteFileAtomically(path, bytes);
  auto box = std::make_unique<CTextFrame>(view.GetDocData(), CRect(0, 0, 1000, 300));
  box->SetFieldName("Name");
  sheet->GetPage(0)->AppendObject(std::move(box));

  sheet->ShowRecord(0);
  sheet->ShowRecord(CWorkForm::kLastRecord);
  bool read = false;
  try {
    read = sheet->SaveRecord() == CWorkForm::RecordSave::kSaved;
  } catch (const CDatabaseException&) {
  }
  SDataTableText table;
  if (ReadForEditing(path, table).empty()) read = read || !table.fields.empty();
  CFindInDatabaseDlg find(view);
  find.BeginModal();
  find.UserSetText(CFindInDatabaseDlg::kValueEdit, "x");
  find.UserClick(CFindInDatabaseDlg::kFindNext);
  std::remove(path.c_str());
  return read;
}
