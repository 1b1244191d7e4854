/*
 * Takes apart string lists whose items end with a bar, either into the separate items or by
 * searching for the one item that describes a given call.
 */
#include "dialogs/CallDescriptions.h"

namespace {
constexpr char kListSeparator = '|';
}  // namespace

std::vector<std::string> SplitListItems(const std::string& list) {
  std::vector<std::string> items;
  size_t from = 0;
  // With "a|b|c" this gives a and b; two bars in a row give an empty item.
  for (size_t at = list.find(kListSeparator); at != std::string::npos; from = at + 1, at = list.find(kListSeparator, from))
    items.push_back(list.substr(from, at - from));
  return items;
}

bool FindCallDescription(const std::string& descriptions, const std::string& name, std::string& description) {
  const std::string call = name + "(";
  for (size_t at = descriptions.find(call); at != std::string::npos; at = descriptions.find(call, at + 1)) {
    // A hit inside a longer name is passed over: in "asin(x)|sin(x)|" the search for sin first
    // stops at 1, after an "a", and then takes 8. Without a match the caller's description stays
    // untouched.
    if (at != 0 && descriptions[at - 1] != kListSeparator) continue;
    const size_t end = descriptions.find(kListSeparator, at);
    description = descriptions.substr(at, end == std::string::npos ? std::string::npos : end - at);
    return true;
  }
  return false;
}
