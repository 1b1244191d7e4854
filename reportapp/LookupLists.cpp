// The lookup lists of departments, addresses and diagnoses, each in its
// window.

#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/Windows.h"

namespace {

constexpr char kDeleteFailed[] = "删除失败!";

}  // namespace

// The handlers keep a reference to the list, so it must outlive them. The open and fill lambdas
// are copied into the handlers, since these run after this method has returned.
void CRadmereApp::WireLookupList(const SLookupList& list) {
  auto open = [this, &list](CCaseTable& table) {
    return table.Open(m_paths.caseDatabase, m_settings.databasePassword, list.table);
  };
  // Every entry, in table order, read afresh; an item's data is its row's place.
  auto fill = [this, &list, open](CKvForm& form) {
    form.ClearTree("tree");
    CCaseTable table(m_connections);
    if (!open(table)) return;
    int64_t row = 0;
    for (table->MoveFirst(); !table->IsEnd(); table->MoveNext())
      form.AddTreeItem("tree", 0, table.Text(list.table), -1, ++row);
  };
  m_runtime.On(list.window, "", EKvEvent::kCreate, [fill](CKvForm& form, const SKvEvent&) { fill(form); });
  m_runtime.On(list.window, "add", EKvEvent::kClick, [this, &list, open, fill](CKvForm& form, const SKvEvent&) {
    // The level is checked in the handler itself, before anything is read or written; a lower
    // level gets no message.
    if (m_state.level < ELevel::kAdministrator) return;
    const std::string entry = form.Text("entry");
    CCaseTable table(m_connections);
    if (entry.empty() || !open(table)) {
      Message(list.emptyMessage);
      return;
    }
    // Refuses a second entry with the same text, so each add leaves the texts distinct from the
    // new one.
    if (table->FindFirst({list.table, EKvOperator::kEqual, entry})) {
      Message("该项已存在。");
      return;
    }
    table->AddNew();
    if (!table->SetText(list.table, entry) || !table->Update()) {
      Message(list.emptyMessage);
      return;
    }
    form.SetText("entry", "");
    fill(form);
  });
  m_runtime.On(list.window, "delete", EKvEvent::kClick, [this, &list, open, fill](CKvForm& form, const SKvEvent&) {
    if (m_state.level < ELevel::kAdministrator) return;
    const int64_t item = form.SelectedTreeItem("tree");
    CCaseTable table(m_connections);
    if (item != 0 && open(table) && Confirm("确定删除所选项？", "删除确认")) {
      // The selected row itself, by its place, while it still holds the text.
      table->MoveFirst();
      // Places count from 1 and the table already stands on the first row: the third entry moves
      // on by 2. If rows have changed since the list was filled, the text at that place may
      // differ, and then nothing is deleted.
      table->Move(form.TreeItemData("tree", item) - 1);
      if (table->IsEnd() || table.Text(list.table) != form.TreeItemText("tree", item) || !table->Delete())
        Message(kDeleteFailed);
    }
    // Runs after a failure or a refusal too, which brings the places in the tree up to date with
    // the table.
    fill(form);
  });
  m_runtime.On(list.window, "exit", EKvEvent::kClick, [](CKvForm& form, const SKvEvent&) { form.Close(); });
}
