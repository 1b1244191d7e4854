#pragma once
// The string-table lists that dialogs offer calls from: entries ended by "|",
// and descriptions of calls, each the call with its arguments, a line break
// and a text, one after another ended by "|".

#include <string>
#include <vector>

// The entries of a "|"-ended list; text after the last "|" is no entry.
std::vector<std::string> SplitListItems(const std::string& list);

// The description of the call `name` in `descriptions`: the item that starts
// with the name and "(", so that sin finds its own item and not asin's.
bool FindCallDescription(const std::string& descriptions, const std::string& name, std::string& description);
