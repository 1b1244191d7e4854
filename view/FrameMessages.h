#pragma once
// The frame's private messages and command ids, and the layout message by
// which its bars take their strips of the client area.

#include "platform/Types.h"

// The bars' layout: each visible bar takes a strip of `rect` (the free part of
// the frame's client area) and moves there when `apply` is set.
constexpr UINT WM_SIZEPARENT = 0x0361;
struct SSizeParentParams {
  CRect rect;
  bool apply = true;
};

// wParam a sheet index, or lParam a sheet name (text valid during the call).
constexpr UINT kMessageActiveWorkForm = 0x8248;
// wParam the position (0 before, 1 after the current sheet, else at the end),
// lParam a CWorkForm* the frame takes over.
constexpr UINT kMessageInsertWorkForm = 0x8249;
constexpr UINT kMessageUpdateRuler = 0x824A;
// lParam the address of a screen point.
constexpr UINT kMessageMoveCursorPos = 0x824B;

constexpr UINT kSheetTabBarId = 12562;
constexpr UINT kHorRulerId = 0xE81B;
constexpr UINT kVerRulerId = 0xE81C;
constexpr UINT kSizeBoxId = 0xEA20;

// Frame commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_PROTECT_DOCUMENT = 33078;
constexpr UINT ID_SET_FILE_PASSWORD = 33186;
constexpr UINT ID_FILE_INFO = 41714;
constexpr UINT ID_EXPORT_PAGE_BITMAPS = 33131;
constexpr UINT ID_PAGE_SETUP = 2873;
constexpr UINT ID_TOGGLE_HOR_RULER = 2848;
constexpr UINT ID_TOGGLE_VER_RULER = 2849;
constexpr UINT ID_RULER_SCALE = 33282;
constexpr UINT ID_RULER_LABELS = 33283;
constexpr UINT ID_RULER_TABLE_HEADER = 33284;
constexpr UINT ID_INSERT_WORKFORM_LAST = 33357;
constexpr UINT ID_INSERT_WORKFORM_BEFORE = 33163;
constexpr UINT ID_INSERT_WORKFORM_AFTER = 33164;
constexpr UINT ID_COPY_WORKFORM = 33227;
constexpr UINT ID_PASTE_WORKFORM_LAST = 33228;
constexpr UINT ID_PASTE_WORKFORM_BEFORE = 33229;
constexpr UINT ID_PASTE_WORKFORM_AFTER = 33230;
constexpr UINT ID_DELETE_WORKFORM = 2945;
constexpr UINT ID_RENAME_WORKFORM = 2946;
constexpr UINT ID_PREV_WORKFORM = 33345;
constexpr UINT ID_NEXT_WORKFORM = 33346;
constexpr UINT ID_FRAME_DISABLED = 2989;
constexpr UINT ID_FRAME_KEPT_ENABLED_FIRST = 2953;
constexpr UINT ID_FRAME_KEPT_ENABLED_LAST = 2954;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

// Insert and paste positions.
enum class SheetPosition { kBefore = 0, kAfter = 1, kLast = 2 };
