#pragma once
// The menus of the view's built-in context menu, as data: the right-button
// menu ("VEXEL_IDR_RIGHTBTN_MENU") and the pop-ups it is extended with. The
// view's owner runs their update handlers each time one pops up, so items
// whose commands nobody handles yet show disabled.

#include "platform/WindowServices.h"

// Undo, redo, then cut, copy, paste and delete, each with its key.
const CMenuData& RightButtonMenu();
// "VEXEL_IDR_LAYOUT": the six alignments of the selected objects.
const CMenuData& AlignMenu();
// "VEXEL_IDR_LAYER": the stacking order.
const CMenuData& LayerMenu();
// "VEXEL_IDR_OBJ_TYPESET_MENU": the object following the text, or not.
const CMenuData& ObjectTypesetMenu();
// "VEXEL_IDR_ROUND_MENU": the text-wrap modes, then above or below the text.
const CMenuData& TextWrapMenu();
// "VEXEL_IDR_NULL_OBJ": copy, paste and delete the current page.
const CMenuData& PageOperationsMenu();
// "表格数据库(&D)": the sheet database's pop-up, with its caption.
const CMenuItem& SheetDatabasePopup();
