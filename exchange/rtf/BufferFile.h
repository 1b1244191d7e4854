#pragma once
// A file read or written through one block of memory, so that a reader can
// take its input a byte at a time without a system call per byte. It can
// also serve bytes already in memory as if they were a file.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/File.h"

class CBufferFile {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
  };
  enum SeekOrigin : int { begin = 0, current = 1, end = 2 };

  CBufferFile() = default;
  CBufferFile(const CBufferFile&) = delete;
  CBufferFile& operator=(const CBufferFile&) = delete;
  ~CBufferFile();

  // Read mode unless the write flag is given. False when the file cannot be
  // opened or the buffer cannot be had; the cause goes into `error` if given.
  bool Open(const std::string& path, unsigned flags, CFileException* error, size_t bufferSize);
  // Reads the bytes as the whole content of a file.
  void OpenBytes(std::vector<uint8_t> bytes);

  // The bytes copied; fewer than asked at the end of the file. Throws
  // CFileException when the file cannot be read.
  size_t Read(void* buffer, size_t count);
  void Write(const void* bytes, size_t count);
  void Flush();
  void Close();
  uint64_t GetPosition() const;
  uint64_t GetLength() const;
  void Seek(int64_t offset, SeekOrigin origin);
  bool IsOpen() const { return m_file != nullptr || m_bMemory; }

 private:
  void Fill();
  void WritePending();
  void ResetBuffer();
  [[noreturn]] void Fail(const char* what) const;

  std::FILE* m_file = nullptr;
  std::string m_strPath;
  std::vector<uint8_t> m_buffer;
  size_t m_nPosition = 0;
  // Read mode: the bytes of the buffer that hold file data.
  size_t m_nValid = 0;
  bool m_bRead = true;
  bool m_bLastFillFull = true;
  bool m_bMemory = false;
};
