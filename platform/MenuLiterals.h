#pragma once
// Menus written out in the sources: items by command id and UTF-8 text
// (id 0 for a separator), made into menu data with GB2312 texts.

#include <initializer_list>
#include <string_view>

#include "platform/WindowServices.h"

struct SMenuLiteral {
  UINT id;  // 0: a separator
  std::string_view utf8;
};

CMenuData MenuFromLiterals(std::initializer_list<SMenuLiteral> items);
