#pragma once
// The whole document as packed text, for hosts that carry documents in
// strings: its file in the component's own format, zipped as the one entry
// of an archive, in Base64; and back. The files in between live in a private
// temporary folder that goes on every path.

#include <cstdint>
#include <functional>
#include <string>

#include "base/ZipFile.h"

class CVexelData;

// A copy of the document as a save writes it; path, modified and imported
// flags stay as they are. Empty when anything fails.
std::string GetPackedDocument(CVexelData& document);

// Opens the unpacked file through the caller's open and answers what it
// answers.
using OpenUnpackedFile = std::function<bool(const std::string& path)>;
// Decodes the text (line breaks, tabs and spaces passed over) and unpacks the
// archive's first entry for `open`. False, with nothing written, for text
// that is not Base64; "文件格式有误，解压文件失败！" and false for an
// archive that does not unpack or whose entry exceeds maxBytes.
bool OpenPackedDocument(const std::string& text, const OpenUnpackedFile& open, uint64_t maxBytes = kUnzipLimitBytes);
