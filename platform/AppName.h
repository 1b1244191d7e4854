#pragma once
// The program name that captions every message box of the library.

#include <string>

// Code page 936 bytes; "zozi" until the host layer sets another.
const std::string& GetAppName();
void SetAppName(std::string name);
