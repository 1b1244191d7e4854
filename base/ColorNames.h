#pragma once

#include <string>

#include "platform/Types.h"

// "black", "white", "red", "green", "gray", "yellow" (exact case); any other
// text is read as a number, so "255" passes through and a non-number is black.
COLORREF ColorFromName(const std::string& name);
