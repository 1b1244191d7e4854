#pragma once

#include <string>

// The file system's UTF-8 name for a GB2312 path, and back.
std::string NativeFileName(const std::string& gbPath);
std::string FileNameFromNative(const std::string& nativePath);
