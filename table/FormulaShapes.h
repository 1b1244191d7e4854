#pragma once
// Formulas of one shape share one parse. A table whose rows repeat a formula
// (C5 = A5 + B5, C6 = A6 + B6, ...) would otherwise keep a tree for every
// cell. A shared tree keeps its plain cell names and its ranges of the own
// table as offsets from an origin, which each formula keeps for itself: the
// first cell such a name or range gives. Evaluated against a formula's own
// origin, the tree reads exactly the cells that formula's text names.

#include <memory>
#include <string>

#include "model/CellRef.h"
#include "table/Expression.h"

// The parse of the text, shared with the formulas of the same shape whose
// parse is still held; `origin` receives the text's own origin. A text that
// does not parse keeps its own outcome: its message names its position.
std::shared_ptr<const SParsedFormula> ParseShared(const std::string& text, SCellPos& origin);
