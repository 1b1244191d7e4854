/*
 * Gives the view's commands the numbers by which accelerators and message maps know them.
 * ViewAccelerators() puts many of them in its key table, and a command group is asked about them
 * by id in OnCmdMsg. The values must stay unique, and they do not follow the headings: 33118 and
 * 33119 stand in different groups, so a new id has to be checked against the whole list. An id
 * must also fit 16 bits, since WM_COMMAND carries it in the low word of wParam.
 */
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
// Copy to redo have the values of MFC's standard edit commands; with other values they would no
// longer match standard menu resources.
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_PASTE_SPECIAL = 57639;
constexpr UINT ID_INSERT_PICTURE = 2853;
constexpr UINT ID_INSERT_OLE_OBJECT = 57856;
constexpr UINT ID_COPY_FORMULA = 33157;
// The table keys that go to a table being edited.
constexpr UINT ID_TABLE_PREV_CELL = 2965;
// ViewAccelerators() binds this id and the next three to Alt with Home, End, Page Up and Page
// Down.
constexpr UINT ID_TABLE_ROW_START = 2966;
constexpr UINT ID_TABLE_ROW_END = 2967;
constexpr UINT ID_TABLE_COLUMN_START = 2968;
constexpr UINT ID_TABLE_COLUMN_END = 2969;

// Arranging the selected objects.
constexpr UINT ID_ALIGN_LEFT = 33025;
// The alignment ids have gaps between them, so they must be compared one by one, not as a range.
constexpr UINT ID_ALIGN_TOP = 33034;
constexpr UINT ID_ALIGN_BOTTOM = 33035;
constexpr UINT ID_ALIGN_VERT_CENTER = 33037;
constexpr UINT ID_ALIGN_HORZ_CENTER = 33038;
constexpr UINT ID_ALIGN_RIGHT = 33044;
constexpr UINT ID_BRING_TO_TOP = 33045;
constexpr UINT ID_SEND_TO_BOTTOM = 33046;
constexpr UINT ID_BRING_FORWARD = 33047;
constexpr UINT ID_SEND_BACKWARD = 33048;
constexpr UINT ID_NOT_DONE = 33051;
constexpr UINT ID_LOCK_OBJECTS = 33060;
constexpr UINT ID_OBJECT_PROPERTIES = 33063;
constexpr UINT ID_DATA_IMPORT = 33145;
constexpr UINT ID_LOCK_ABSOLUTE = 33155;
constexpr UINT ID_OPEN_PROPERTY_DIALOG = 33158;
constexpr UINT ID_GROUP = 33159;
constexpr UINT ID_UNGROUP = 33160;
constexpr UINT ID_FOLLOW_TEXT = 33288;
constexpr UINT ID_CANCEL_FOLLOW_TEXT = 33289;
// The wrap mode is the id less this one: 33293 gives 3. The run cannot grow to a mode 6, because
// 33296 is ID_TOGGLE_OBJECT_MODE.
constexpr UINT ID_WRAP_NONE = 33290;  // to 33295: the wrap modes 0 to 5
constexpr UINT ID_WRAP_RIGHT = 33295;
constexpr UINT ID_TOGGLE_OBJECT_MODE = 33296;
constexpr UINT ID_ABOVE_TEXT = 41717;
constexpr UINT ID_BELOW_TEXT = 41718;
constexpr UINT ID_FILL_COLOR = 213;

// Sent by the Insert key without Ctrl or Alt.
constexpr UINT ID_TOGGLE_OVERWRITE = 59140;
constexpr UINT ID_SAME_HOR_SPACING = 33339;
constexpr UINT ID_SAME_VER_SPACING = 33340;
constexpr UINT ID_SAME_WIDTH = 33341;
constexpr UINT ID_SAME_HEIGHT = 33342;
constexpr UINT ID_SAME_SIZE = 33343;
constexpr UINT ID_REFLOW_PAGES = 33347;
// No key or built-in menu names it: the host's menus send it.
constexpr UINT ID_EDIT_QUICK_INPUT_MENU = 33223;
constexpr UINT ID_SET_SEAL_PASSWORD = 33363;
constexpr UINT ID_INSERT_ROUND_SEAL = 33231;
constexpr UINT ID_INSERT_SQUARE_SEAL = 33232;
constexpr UINT ID_EDIT_SEAL = 33225;
constexpr UINT ID_TRACK_REVISIONS = 33361;
constexpr UINT ID_CHECK_EMENDS = 33362;

// The fill, note, size, lock and formula commands of tables.
constexpr UINT ID_TABLE_ROW_HEIGHT = 2856;
constexpr UINT ID_TABLE_COL_WIDTH = 2857;
constexpr UINT ID_TABLE_ERASE_LINES = 2898;
constexpr UINT ID_FORMULA_INPUT = 2981;
constexpr UINT ID_TABLE_VER_MERGE = 33119;
constexpr UINT ID_TABLE_NO_COMMAND = 33120;
constexpr UINT ID_TABLE_LOCK_CELLS = 33121;
constexpr UINT ID_INSERT_CELL_NOTE = 33138;
constexpr UINT ID_EDIT_CELL_NOTE = 33139;
constexpr UINT ID_DELETE_CELL_NOTE = 33140;
// The fill ids skip 33166 and 33170, so a test from first to last would also take ids that are not
// defined here.
constexpr UINT ID_FILL_AUTO = 33165;
constexpr UINT ID_FILL_ARITHMETIC = 33167;
constexpr UINT ID_FILL_GEOMETRIC = 33168;
constexpr UINT ID_FILL_REPEAT = 33169;
constexpr UINT ID_FILL_SHOW_LISTS = 33171;
constexpr UINT ID_CLEAR_FILLED_CELLS = 33344;
constexpr UINT ID_SET_FIELD_NAME = 33349;

// Printing and page setup.
constexpr UINT ID_FILE_PRINT = 57607;
// Ctrl+P and F9 both send ID_FILE_PRINT, not this id.
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;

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
// Ctrl+Enter in the accelerator table.
constexpr UINT ID_TABLE_FILL_FORMULA = 2993;
constexpr UINT ID_TABLE_SORT = 33009;
constexpr UINT ID_TABLE_INSERT = 33070;
constexpr UINT ID_TABLE_BORDER_LINES = 33072;
constexpr UINT ID_TABLE_AUTO_FORMAT = 33073;
constexpr UINT ID_TABLE_VER_DIVIDE = 33118;
// A window message number in the WM_USER range, not a command id: a group finds it through
// OnGroupMessage, not OnCmdMsg.
constexpr UINT kMessageInsertTable = 2025;

// The computation menu: a function across a row or down a column.
constexpr UINT ID_COMPUTE_FIRST = 33101;
constexpr UINT ID_COMPUTE_LAST = 33110;

// Character and paragraph formats, input aids.
constexpr UINT ID_FORMAT_BOLD = 181;
constexpr UINT ID_FORMAT_ITALIC = 207;
constexpr UINT ID_FORMAT_UNDERLINE = 208;
constexpr UINT ID_FORMAT_SUPERSCRIPT = 2902;
constexpr UINT ID_FORMAT_SUBSCRIPT = 2903;
constexpr UINT ID_FORMAT_TEXT_COLOR = 205;
// Seven ids in the order listed, so 33300, at offset 2, is hollow. ID_FORMAT_SHADING follows the
// last one directly and leaves no room for an eighth.
constexpr UINT ID_FORMAT_EFFECT_FIRST = 33298;  // shadow, 3-D, hollow, raised 1 and 2, engraved 1 and 2
constexpr UINT ID_FORMAT_EFFECT_LAST = 33304;
constexpr UINT ID_FORMAT_SHADING = 33305;
constexpr UINT ID_FORMAT_SIZE_DOWN = 41715;
constexpr UINT ID_FORMAT_SIZE_UP = 41716;
constexpr UINT ID_PARA_ALIGN_LEFT = 193;
constexpr UINT ID_PARA_ALIGN_CENTER = 194;
constexpr UINT ID_PARA_ALIGN_RIGHT = 195;
// Justify and distribute do not continue the run 193 to 195, so an alignment cannot be had by
// subtracting ID_PARA_ALIGN_LEFT.
constexpr UINT ID_PARA_ALIGN_JUSTIFY = 2951;
constexpr UINT ID_PARA_ALIGN_DISTRIBUTE = 2952;
constexpr UINT ID_PARA_VALIGN_TOP = 2888;
// Middle is 2895, not the 2889 that its neighbours suggest.
constexpr UINT ID_PARA_VALIGN_MIDDLE = 2895;
constexpr UINT ID_PARA_VALIGN_BOTTOM = 2890;
constexpr UINT ID_PARA_FIRST_INDENT = 41712;
constexpr UINT ID_PARA_JUSTIFY_TIP = 2887;  // a tool-bar tip without an action
constexpr UINT ID_FONT_DIALOG = 57696;
constexpr UINT ID_PARAGRAPH_DIALOG = 2995;
constexpr UINT ID_AUTO_COMMAND = 33059;
// Ctrl+O sends this one; ID_EDIT_QUICK_INPUT_MENU is a separate id.
constexpr UINT ID_QUICK_INPUT_MENU = 33350;
// Thirty ids, both ends included. ID_SHEET_PASSWORD is 33189, so the range can grow only upward,
// and no further than 33222.
constexpr UINT ID_QUICK_INPUT_FIRST = 33190;
constexpr UINT ID_QUICK_INPUT_LAST = 33219;
constexpr UINT ID_INSERT_ROTATE_CHAR = 33338;
constexpr UINT ID_INSERT_DATE_TIME = 179;
constexpr UINT ID_WATERMARK = 41704;

// Pages, the sheet's bands, numbers, background and password; find and replace.
constexpr UINT ID_INSERT_PAGE_BEFORE = 2914;
constexpr UINT ID_INSERT_PAGE_AFTER = 2915;
constexpr UINT ID_PAGE_BACKGROUND = 2984;
constexpr UINT ID_COPY_PAGE = 33053;
constexpr UINT ID_PASTE_PAGE = 33054;
constexpr UINT ID_DELETE_PAGE = 33058;
constexpr UINT ID_SINGLE_PAGE = 33094;
constexpr UINT ID_TWO_PAGES = 33095;
constexpr UINT ID_HEADER = 33122;
constexpr UINT ID_FOOTER = 33123;
constexpr UINT ID_PAGE_NUMBER = 33124;
constexpr UINT ID_SHEET_PASSWORD = 33189;
// Find and replace also have MFC's standard values; Ctrl+F and Ctrl+H send them.
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_REPLACE = 57641;
