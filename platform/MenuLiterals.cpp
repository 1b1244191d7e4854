/*
 * Builds menu data in the order of the literals, converting each text from UTF-8 to GB2312.
 */
#include "platform/MenuLiterals.h"

#include "platform/Gb2312.h"

CMenuData MenuFromLiterals(std::initializer_list<SMenuLiteral> items) {
  CMenuData menu;
  for (const SMenuLiteral& item : items)
    menu.push_back(item.id == 0 ? CMenuItem::Separator() : CMenuItem{item.id, Utf8ToGb2312(item.utf8), MF_STRING, {}});
  return menu;
}
