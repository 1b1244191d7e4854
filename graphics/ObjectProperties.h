#pragma once
// The property sheet of one drawing object and the context-menu item that
// opens it: the pages in order, the caption from the string table, no Apply
// button. After OK the object's attributes are recorded for undo and the page
// that was showing is applied; end marks are applied whichever page it was.

#include <vector>

#include "model/ObjectSheets.h"
#include "platform/WindowServices.h"

class CBasicObj;
class CViewServices;

// The view's command that opens the selected object's properties.
inline constexpr UINT kPropertiesCommand = 33158;

// A separator, then the caption string followed by "(&O)..." with the
// properties command.
void AppendPropertiesItem(CMenuData& menu, int captionStringId);

// Nothing while the document has any protection: objects of a protected
// document refuse every edit.
void ShowObjectProperties(CViewServices* view, CBasicObj& obj, ObjectSheetKind kind);
