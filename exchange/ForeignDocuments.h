#pragma once
// Files of other programs: a word-processor document turned into RTF by an
// office suite run as a separate program (for the RTF reader to read), and a
// text file whatever its byte-order mark.

#include <chrono>
#include <string>

struct SConversionLimits {
  // The converter is killed, with everything it started, past this.
  std::chrono::milliseconds timeLimit{60000};
};

// The document converted to "<base name>.rtf" in the private folder, the
// base name being the file's name up to its first "." ("a.b.doc" gives
// "a.rtf"); "/" and "\" both separate folders. The converter runs headless
// on a profile of its own that runs no macros, with its own output folder,
// its arguments handed over without a shell. Empty for a path without a
// base name; empty after the message "创建Word服务失败!" when the converter
// is missing, fails, writes nothing or runs past the limit.
std::string ConvertDocToRtf(const std::string& path, const SConversionLimits& limits = SConversionLimits());

// The base name ConvertDocToRtf names its result after; empty when there is
// none.
std::string ConversionBaseName(const std::string& path);

// The whole file as GB2312 text, from UTF-16 when it starts with FF FE;
// empty when it cannot be read or stops well short of its size.
std::string ReadTextFile(const std::string& path);
