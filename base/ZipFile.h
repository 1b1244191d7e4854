#pragma once
// One file packed into a zip archive and back, for documents handed to a host
// program as packed text. Paths are GB2312 text.

#include <cstdint>
#include <string>

// Beyond any document: an entry that would unpack to more is taken for a
// hostile archive.
constexpr uint64_t kUnzipLimitBytes = uint64_t(512) << 20;

// Packs the source file into a new archive at zipPath as its one entry, named
// after the source's last path component; 1 or 0. Any old archive there is
// deleted first; the new one appears only once it is complete.
int ZipOneFile(const std::string& zipPath, const std::string& sourcePath);
// Writes the archive's first entry to outputPath (the entry's own name is
// not used); 1 or 0. The output is deleted first, and appears only when the
// entry unpacked with a sound checksum and neither its declared nor its
// actual size exceeds maxBytes.
int UnzipFirstFile(const std::string& zipPath, const std::string& outputPath, uint64_t maxBytes = kUnzipLimitBytes);
