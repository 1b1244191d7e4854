#pragma once
// The property sheet of one graphic object and the context-menu item that
// opens it, as groups, buttons and preset shapes have them.

#include "platform/WindowServices.h"

class CBasicObj;
class CViewServices;

// The view's command that opens the selected object's properties.
inline constexpr UINT kPropertiesCommand = 33158;

// A separator, then the caption string followed by "(&O)..." with the
// properties command.
void AppendPropertiesItem(CMenuData& menu, int captionStringId);

// The position, appearance and other-properties pages on the object, with
// the caption string and no Apply button; nothing in a protected document.
// OK records the object's attributes for undo, then applies the page that
// was showing.
void ShowObjectProperties(CViewServices* view, CBasicObj& obj, int captionStringId);
