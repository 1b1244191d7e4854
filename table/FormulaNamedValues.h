#pragma once
// The named values formulas read before any cell: name to value text, with
// exact keys. Library-wide by nature: the host's record import fills it for
// every window unit at once, and it lives until the library is unloaded.

#include <map>
#include <string>

std::map<std::string, std::string>& FormulaNamedValues();
