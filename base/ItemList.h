#pragma once
// Item lists of quick-input menus, drop-down lists and named fields: one
// string "|a|b|c|" in which item 0 is the empty text before the first "|".
// A string without any "|" is a single value, not a list.

#include <string>
#include <vector>

// Item n; the whole text when it holds no "|"; empty for a missing item.
std::string GetListItem(std::string text, int n);
int CountListSeparators(const std::string& text);
// Trims the text, wraps it in "|" where missing and replaces items with its
// items 1..n, leaving out those starting with "sys". An empty text changes nothing.
void SplitStringList(std::string text, std::vector<std::string>& items);
// "|a|b|c|"; empty for no items.
std::string JoinStringList(const std::vector<std::string>& items);
// Table column name: 0..25 "A".."Z", 26..625 "AA".."XB"; empty outside.
std::string ColumnLetters(int column);
