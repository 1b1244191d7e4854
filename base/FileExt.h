#pragma once

#include <string>

// The text after the last "." of a file name, stepping over two-byte
// characters; empty without a ".".
std::string GetFileExt(const std::string& fileName);
