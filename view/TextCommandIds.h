/*
 * Numbers the text editing commands. view/ViewCommandIds.h defines the same names with the same
 * values, so one source file can include only one of the two headers, and a changed value must be
 * changed in both.
 */
#pragma once
// Command ids of the text editing commands that keys become.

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
