/*
 * Builds the fixed tables behind the editing view's context menu and its pop-ups. Each function
 * holds its table in a function-local static, filled on the first call and then handed out by
 * const reference, so later calls cost nothing and callers share one instance. A caller that needs
 * to change a menu must work on its own copy. Most functions return only the items of a menu; the
 * sheet database one returns a complete item with caption and nested menu.
 */
#include "view/ViewMenus.h"

#include "platform/Gb2312.h"
#include "platform/MenuLiterals.h"

// The tab splits the caption from the key name shown beside it. That text is only a label:
// changing it does not rebind the key. The {0, {}} entry, with no id and no text, divides undo and
// redo from the clipboard group.
const CMenuData& RightButtonMenu() {
  static const CMenuData menu = MenuFromLiterals({{57643, "撤消(&U)\tCtrl+Z"},
                                                  {57644, "恢复(&R)\tCtrl+Y"},
                                                  {0, {}},
                                                  {57635, "剪切(&T)\tCtrl+X"},
                                                  {57634, "复制(&C)\tCtrl+C"},
                                                  {57637, "粘贴(&P)\tCtrl+V"},
                                                  {57632, "删除(&D)\tDel"}});
  return menu;
}

// Ids do not follow position: the second item is 33038, not 33026, so a command can't be computed
// from an index.
const CMenuData& AlignMenu() {
  static const CMenuData menu = MenuFromLiterals({{33025, "左对齐(&L)"},
                                                  {33038, "水平居中(&C)"},
                                                  {33044, "右对齐(&R)"},
                                                  {0, {}},
                                                  {33034, "顶对齐(&T)"},
                                                  {33037, "垂直居中(&M)"},
                                                  {33035, "底对齐(&B)"}});
  return menu;
}

const CMenuData& LayerMenu() {
  static const CMenuData menu = MenuFromLiterals(
      {{33045, "置于顶层(&T)"}, {33046, "置于底层(&K)"}, {33047, "上移一层(&F)"}, {33048, "下移一层(&B)"}});
  return menu;
}

const CMenuData& ObjectTypesetMenu() {
  static const CMenuData menu = MenuFromLiterals({{33288, "对象跟随文字(&F)"}, {33289, "取消对象跟随(&C)"}});
  return menu;
}

// The six wrap modes run from 33290 to 33295, but the last two items are 41717 and 41718, so a
// range over the first six misses them.
const CMenuData& TextWrapMenu() {
  static const CMenuData menu = MenuFromLiterals({{33290, "取消绕排(&A)"},
                                                  {33291, "两边绕排(&B)"},
                                                  {33292, "两边不绕排(&C)"},
                                                  {33293, "一边绕排(&D)"},
                                                  {33294, "左边绕排(&E)"},
                                                  {33295, "右边绕排(&F)"},
                                                  {0, {}},
                                                  {41717, "浮于文字上方(&R)"},
                                                  {41718, "衬于文字下方(&H)"}});
  return menu;
}

const CMenuData& PageOperationsMenu() {
  static const CMenuData menu =
      MenuFromLiterals({{33053, "复制当前页(&D)"}, {33054, "粘贴页(&E)"}, {33058, "删除当前页(&F)"}});
  return menu;
}

// The item's own id is 0, as in a divider; MF_POPUP, the caption and the nested items tell it
// apart. Letters after & should stay unique within the pop-up, or Windows only moves between the
// matching items instead of running one.
const CMenuItem& SheetDatabasePopup() {
  static const CMenuItem popup{0, Utf8ToGb2312("表格数据库(&D)"), MF_POPUP,
                               MenuFromLiterals({{33242, "建立/编辑数据库(&B)"},
                                                 {33243, "设置字段名称(&M)"},
                                                 {0, {}},
                                                 {33245, "首记录(&H)"},
                                                 {33234, "前一记录(&P)"},
                                                 {33246, "下一记录(&N)"},
                                                 {33235, "尾记录(&E)"},
                                                 {0, {}},
                                                 {33238, "加新记录(&A)"},
                                                 {33241, "保存当前记录(&S)"},
                                                 {33239, "删除当前记录(&D)"},
                                                 {0, {}},
                                                 {33285, "查找记录(&F)..."},
                                                 {33279, "输出到新工作表(&O)..."},
                                                 {0, {}},
                                                 {33145, "灌入数据(&I)..."}})};
  return popup;
}
