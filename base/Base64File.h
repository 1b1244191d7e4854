#pragma once
// A file moved to and from Base64 text, as hosts carry packed documents.

#include <string>

// Checks and decodes the text (line breaks, tabs and spaces passed over) and
// writes the bytes to the file; 1 or 0, and then no file is written. The
// file is replaced only once all bytes are on disk.
int Base64ToFile(const std::string& text, const std::string& path);
// The whole file as Base64 text; empty when it cannot be read.
std::string FileToBase64(const std::string& path);
