#pragma once
// Command ids of the text editing commands that keys become, and of the
// view's core commands.

#include "platform/Types.h"

constexpr UINT ID_TEXT_SELECT_LEFT = 2905;
constexpr UINT ID_TEXT_SELECT_RIGHT = 2906;
constexpr UINT ID_TEXT_SELECT_UP = 2907;
constexpr UINT ID_TEXT_SELECT_DOWN = 2908;
constexpr UINT ID_TEXT_SELECT_TO_DOC_START = 2910;
constexpr UINT ID_TEXT_SELECT_TO_DOC_END = 2911;
constexpr UINT ID_TEXT_SELECT_TO_LINE_END = 2912;
constexpr UINT ID_TEXT_SELECT_TO_LINE_START = 2913;
constexpr UINT ID_TEXT_MOVE_TO_DOC_START = 33097;
constexpr UINT ID_TEXT_MOVE_TO_DOC_END = 33098;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

constexpr UINT ID_TOGGLE_OVERWRITE = 59140;
constexpr UINT ID_SAME_HOR_SPACING = 33339;
constexpr UINT ID_SAME_VER_SPACING = 33340;
constexpr UINT ID_SAME_WIDTH = 33341;
constexpr UINT ID_SAME_HEIGHT = 33342;
constexpr UINT ID_SAME_SIZE = 33343;
constexpr UINT ID_REFLOW_PAGES = 33347;
constexpr UINT ID_SET_SEAL_PASSWORD = 33363;

// The view's table commands and private table messages.
constexpr UINT ID_TABLE_PERCENT_STYLE = 209;
constexpr UINT ID_TABLE_INCREASE_DECIMALS = 210;
constexpr UINT ID_TABLE_DECREASE_DECIMALS = 211;
constexpr UINT ID_TABLE_MONEY_STYLE = 215;
constexpr UINT ID_TABLE_AMOUNT_STYLE = 2991;
constexpr UINT ID_TABLE_DRAW_LINES = 2897;
constexpr UINT ID_TABLE_HOR_DIVIDE = 2982;
constexpr UINT ID_TABLE_HOR_MERGE = 2983;
constexpr UINT ID_TABLE_COMPUTE = 2992;
constexpr UINT ID_TABLE_FILL_FORMULA = 2993;
constexpr UINT ID_TABLE_SORT = 33009;
constexpr UINT ID_TABLE_INSERT = 33070;
constexpr UINT ID_TABLE_BORDER_LINES = 33072;
constexpr UINT ID_TABLE_AUTO_FORMAT = 33073;
constexpr UINT ID_TABLE_VER_DIVIDE = 33118;
constexpr UINT kMessageInsertTable = 2025;
