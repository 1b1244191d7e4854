/*
 * Builds the table's part of the right-click menu from string resources and the current state.
 * AddMenuItems picks one of three layouts: the table as a whole, a cell being edited, or selected
 * cells that are not being edited. In the last case the number of selected cells and what the
 * current cell holds decide which items appear. Nothing is executed here; the items only carry
 * command ids.
 */
#include "table/TableContextMenu.h"

#include "graphics/SelectTool.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
// Some of these texts already hold their access key, such as (&F). The bare ones get it, and any
// dots, from the suffix given to Text.
constexpr int IDS_COPY_FORMULA = 41622;     // 复制表元公式(&F)
constexpr int IDS_INSERT_NOTE = 41570;      // 插入批注(&M)
constexpr int IDS_EDIT_NOTE = 41571;        // 编辑批注(&E)
constexpr int IDS_DELETE_NOTE = 41572;      // 删除批注(&M)
constexpr int IDS_COMPUTE = 41562;          // 纵横计算
constexpr int IDS_FILL_CELLS = 41631;       // 填充表元(&F)
constexpr int IDS_TABLE_LOOK = 41559;       // 表格外观格式
constexpr int IDS_TABLE_PROPERTIES = 41508; // 表格属性
constexpr int IDS_LOCK_CELLS = 41560;       // 保护表元
constexpr int IDS_CELL_PROPERTIES = 41492;  // 表元属性
constexpr int IDS_AUTO_COMMAND = 41532;     // 设置自动指令
constexpr int IDS_COMPUTE_TEXTS = 42070;    // 横向求和(&A) ... 纵向最小值(&J)
constexpr int IDS_FILL_TEXTS = 42080;       // 自动填充(&A) ... 查看序列(&V)...
constexpr int IDS_CLEAR_FILLED = 42085;     // 清空填充表元(&E)
constexpr int IDS_SET_ALIAS = 42086;        // 设置别名(&N)

constexpr UINT ID_CLEAR_FILLED_CELLS = 33344;
constexpr UINT ID_TABLE_LOOK = 33073;
// One id serves two texts: table properties in the layout for the whole table, cell properties in
// the other two.
constexpr UINT ID_PROPERTIES = 33158;
constexpr UINT ID_COPY_FORMULA = 33157;
constexpr UINT ID_INSERT_NOTE = 33138;
constexpr UINT ID_EDIT_NOTE = 33139;
constexpr UINT ID_DELETE_NOTE = 33140;
constexpr UINT ID_SET_ALIAS = 33349;
constexpr UINT ID_LOCK_CELLS = 33121;
constexpr UINT ID_AUTO_COMMAND = 33059;
// Overlay print: only filled cells print, and they can be cleared.
constexpr int kOverlayPrint = 2;

CMenuItem Item(UINT id, std::string text) { return CMenuItem{id, std::move(text), MF_STRING, {}}; }
CMenuItem Item(UINT id, int textId) { return Item(id, LoadStringRes(textId)); }
std::string Text(int id, const char* suffix = "") { return LoadStringRes(id) + suffix; }

CMenuData ComputeMenu() {
  // Each command's text is string IDS_COMPUTE_TEXTS + (command - 33101).
  auto item = [](UINT id) { return Item(id, IDS_COMPUTE_TEXTS + int(id - 33101)); };
  // The text follows the id, not the place in the menu: 33107 takes string 42076 although it comes
  // right after the separator. Moving an entry is harmless, but a new id needs its string at the
  // matching offset.
  return {item(33101), item(33102), item(33103), item(33104), CMenuItem::Separator(), item(33107),
          item(33108), item(33109), item(33110), item(33105), item(33106)};
}

CMenuData FillMenu() {
  // These ids are not in step with the strings, so each text is given by its own offset, 42080 to
  // 42084. The next string, 42085, already belongs to IDS_CLEAR_FILLED.
  return {Item(33165, IDS_FILL_TEXTS), Item(33169, IDS_FILL_TEXTS + 1), Item(33167, IDS_FILL_TEXTS + 2),
          Item(33168, IDS_FILL_TEXTS + 3), Item(33171, IDS_FILL_TEXTS + 4)};
}

// The string the resources lack for this item; the command's own menu text.
std::string ClearFilledText(bool dots) { return LoadStringRes(IDS_CLEAR_FILLED) + (dots ? "..." : ""); }
}  // namespace

// Appends to the caller's menu and begins with a separator, so items already there stay apart from
// the table's. The early returns keep the three layouts from mixing.
void CTableContextMenu::AddMenuItems(CMenuData& menu) const {
  menu.push_back(CMenuItem::Separator());
  const bool overlay = m_table.IsNoPrint() == kOverlayPrint;
  CTableCell* current = m_table.GetCurrentCell();
  // Without a current cell there is no cell to offer items for.
  if (!m_table.IsActive() || CSelectTool::s_bFrameRightClick != 0 || current == nullptr) {
    if (overlay) menu.push_back(Item(ID_CLEAR_FILLED_CELLS, ClearFilledText(true)));
    menu.push_back(Item(ID_TABLE_LOOK, Text(IDS_TABLE_LOOK, "(&F)...")));
    menu.push_back(Item(ID_PROPERTIES, Text(IDS_TABLE_PROPERTIES, "(&O)...")));
    return;
  }
  // The cell being edited adds its own items first; the ones for the cell as a whole follow.
  if (current->IsActive()) {
    current->AddMenuItems(menu);
    if (m_table.CellSelection().Cells().size() == 1) {
      menu.push_back(Item(ID_AUTO_COMMAND, Text(IDS_AUTO_COMMAND, "(&M)...")));
      menu.push_back(CMenuItem::Separator());
      menu.push_back(Item(ID_SET_ALIAS, IDS_SET_ALIAS));
    }
    menu.push_back(Item(ID_PROPERTIES, Text(IDS_CELL_PROPERTIES, "(&O)...")));
    return;
  }
  if (m_table.CellSelection().Cells().size() == 1) {
    if (!current->GetFormula().empty()) menu.push_back(Item(ID_COPY_FORMULA, Text(IDS_COPY_FORMULA)));
    // A cell with a note can have it edited or deleted, one without can only get one, so insert
    // and delete never appear together.
    if (!current->GetNote().empty()) {
      menu.push_back(Item(ID_EDIT_NOTE, Text(IDS_EDIT_NOTE)));
      menu.push_back(Item(ID_DELETE_NOTE, Text(IDS_DELETE_NOTE)));
    } else {
      menu.push_back(Item(ID_INSERT_NOTE, Text(IDS_INSERT_NOTE)));
    }
    menu.push_back(Item(ID_SET_ALIAS, IDS_SET_ALIAS));
    menu.push_back(CMenuItem::Separator());
  } else if (m_table.CellSelection().Cells().size() > 1) {
    // The popup entry has id 0 because it only opens a submenu, whose entries carry the commands.
    menu.push_back(CMenuItem{0, Text(IDS_COMPUTE, "(&H)"), MF_POPUP, ComputeMenu()});
    // Filling runs along a single line, so a selection over several rows and columns gets the
    // compute menu alone.
    if (m_table.IsSelInOneRow() || m_table.IsSelInOneCol()) menu.push_back(CMenuItem{0, Text(IDS_FILL_CELLS), MF_POPUP, FillMenu()});
  }
  // From here on the items do not depend on how many cells are selected.
  menu.push_back(Item(ID_LOCK_CELLS, Text(IDS_LOCK_CELLS, "(&L)")));
  menu.push_back(Item(ID_TABLE_LOOK, Text(IDS_TABLE_LOOK, "(&F)...")));
  if (overlay) menu.push_back(Item(ID_CLEAR_FILLED_CELLS, ClearFilledText(false)));
  menu.push_back(Item(ID_PROPERTIES, Text(IDS_CELL_PROPERTIES, "(&O)...")));
}
