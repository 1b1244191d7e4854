/*
 * Puts a separator first, so the properties item stands apart from the owner's items.
 */
#include "graphics/PropertiesMenuItem.h"

#include "platform/StringTable.h"

void AppendPropertiesItem(CMenuData& menu, int captionStringId) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(captionStringId) + "(&O)...", MF_STRING, {}});
}
