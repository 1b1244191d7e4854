#pragma once
// The context-menu item that opens an object's property sheet, as groups,
// buttons and preset shapes append it after their own items.

#include "platform/WindowServices.h"

// The view's command that opens the selected object's properties.
inline constexpr UINT kPropertiesCommand = 33158;

// A separator, then the caption string followed by "(&O)..." with the
// properties command.
void AppendPropertiesItem(CMenuData& menu, int captionStringId);
