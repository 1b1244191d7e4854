#pragma once
// The text of an XML file as the imports take it: a file that starts with
// FF FE is UTF-16 little-endian and becomes GB2312; any other file is GB2312
// up to its first zero byte.

#include <string>

// False when the file cannot be read, and when the text is much shorter than
// the file (less than half the bytes read, minus 20): a UTF-16 file without
// its byte-order mark stops at its first zero byte.
bool ReadXmlFileText(const std::string& path, std::string& text);
