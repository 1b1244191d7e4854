// The diagnosis templates: the two region trees, the hint row, inserting a
// template into the report and storing an edited one.

#include <iterator>

#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/RadmereApp.h"

namespace {

constexpr char kNormalTree[] = "templates";
constexpr char kEditingTree[] = "diagnosisTemplates";

// A tree item's place: its region (-1 for none) and, for a template, its
// row's position in the region's table (0 for the region itself). Items
// carry their row, so that equal texts never stand for each other.
struct SPlace {
  int region = -1;
  int64_t row = 0;
};

SPlace PlaceOf(CKvForm& main, const std::string& tree, int64_t item) {
  const int64_t parent = main.TreeParent(tree, item);
  const std::vector<int64_t> regions = main.TreeChildren(tree, 0);
  for (size_t i = 0; i < regions.size() && i < std::size(kRegions); ++i)
    if (regions[i] == (parent == 0 ? item : parent)) return {int(i), parent == 0 ? 0 : main.TreeItemData(tree, item)};
  return {};
}

// The template's row, current in `table`, when it still holds the item's
// diagnosis; a row changed outside since is not found.
bool FindTemplate(CCaseTable& table, const SPlace& place, const std::string& diagnosis) {
  if (place.row <= 0) return false;
  table->MoveFirst();
  table->Move(place.row - 1);
  return !table->IsEnd() && table.Text("诊断") == diagnosis;
}

}  // namespace

void CRadmereApp::TemplateClicked(CKvForm& main, const std::string& tree, int64_t item) {
  const SPlace place = PlaceOf(main, tree, item);
  if (place.region < 0) return;
  CCaseTable table(m_connections);
  if (!table.Open(m_paths.templateDatabase, m_settings.databasePassword, kRegions[place.region])) {
    Message("无法连接");
    return;
  }
  if (place.row == 0) {
    // A region is read once; its templates stay in the tree.
    if (!main.TreeChildren(tree, item).empty()) return;
    int64_t row = 0;
    for (table->MoveFirst(); !table->IsEnd(); table->MoveNext())
      main.AddTreeItem(tree, item, table.Text("诊断"), -1, ++row);
    main.ExpandTreeItem(tree, item, true);
    return;
  }
  if (!FindTemplate(table, place, main.TreeItemText(tree, item))) return;
  if (tree == kNormalTree) {
    main.SetText("preview", table.Text("表现"));
    main.SetText("hintDiagnosis", table.Text("诊断"));
  } else {
    main.SetText("diagnosisBox", table.Text("诊断"));
    main.SetText("findingsBox", table.Text("表现"));
  }
}

void CRadmereApp::InsertTemplate(CKvForm& main) {
  if (!ComponentVisible(main)) return;
  m_component->SetCellText("yx", main.Text("hintDiagnosis"));
  m_component->SetCellText("bx", "    " + main.Text("preview"));
}

void CRadmereApp::StoreTemplate(CKvForm& main) {
  if (m_state.level < ELevel::kAdministrator) return;
  const int64_t item = main.SelectedTreeItem(kEditingTree);
  const SPlace place = PlaceOf(main, kEditingTree, item);
  if (item == 0 || place.row == 0) return;
  CCaseTable table(m_connections);
  if (!table.Open(m_paths.templateDatabase, m_settings.databasePassword, kRegions[place.region])) {
    Message("无法连接");
    return;
  }
  const std::string before = main.TreeItemText(kEditingTree, item);
  if (!FindTemplate(table, place, before)) return;
  const std::string diagnosis = main.Text("diagnosisBox");
  const bool stored =
      table->SetText("诊断", diagnosis) && table->SetText("表现", main.Text("findingsBox")) && table->Update();
  Message(stored ? "修改成功" : "修改失败");
  if (!stored) return;
  // Both trees show the row as it now stands.
  main.SetTreeItemText(kEditingTree, item, diagnosis);
  const std::vector<int64_t> regions = main.TreeChildren(kNormalTree, 0);
  if (size_t(place.region) >= regions.size()) return;
  for (int64_t other : main.TreeChildren(kNormalTree, regions[size_t(place.region)]))
    if (main.TreeItemData(kNormalTree, other) == place.row) main.SetTreeItemText(kNormalTree, other, diagnosis);
}

void CRadmereApp::WireTemplates() {
  for (const char* tree : {kNormalTree, kEditingTree}) {
    m_runtime.On("main", tree, EKvEvent::kSelect, [this, tree](CKvForm& main, const SKvEvent& event) {
      TemplateClicked(main, tree, event.index);
    });
  }
  m_runtime.On("main", "insertReport", EKvEvent::kClick,
               [this](CKvForm& main, const SKvEvent&) { InsertTemplate(main); });
  m_runtime.On("main", "diagnosisSave", EKvEvent::kClick,
               [this](CKvForm& main, const SKvEvent&) { StoreTemplate(main); });
}
