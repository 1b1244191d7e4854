#pragma once
// Whole-file reads and safe replacement of files. Paths are GB2312 text, as
// everywhere above the platform.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class CFileException : public std::runtime_error {
 public:
  enum Cause { generic, fileNotFound, accessDenied, diskFull, tooLarge };
  CFileException(Cause cause, const std::string& path, const std::string& detail)
      : std::runtime_error(detail + ": " + path), m_cause(cause), m_strFileName(path) {}
  Cause m_cause;
  std::string m_strFileName;
};

// The whole content of a file; refuses files larger than `maxBytes`.
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes = size_t(1) << 31);

// Writes the bytes to a temporary file in the same folder, flushes it to disk
// and renames it over `path`, so that a failed write never destroys the file
// that was there. Throws CFileException; on failure the temporary file is gone.
// A folder without write permission for anyone is refused as read-only.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

bool FileExists(const std::string& path);

// Removes a file (never a folder); false when there was none to remove or it
// could not be removed.
bool RemoveFile(const std::string& path);

// True for an existing file that may not be written: this process lacks the
// right, or the file has no write permission for anyone (the read-only mark,
// which holds even for a process that could override it).
bool FileIsReadOnly(const std::string& path);

// Makes the folder; true when it exists afterwards, made now or before.
bool CreateFolder(const std::string& path);

// Moves a file to a new name, never over another file. Throws
// CFileException; the file is where it was when the move fails.
void MoveFileNoReplace(const std::string& from, const std::string& to);
