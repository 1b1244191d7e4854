/*
 * Reads or writes a file through one buffer of its own, or reads from a block of bytes in memory.
 * When reading, m_nPosition is the next byte within the m_nValid buffered ones; when writing, it
 * counts the bytes not yet handed to the C file. The C file's own position therefore differs from
 * the caller's, and GetPosition, GetLength and Seek correct for that. Failed reads, writes and
 * seeks throw, whereas a failed Open returns false.
 */
#include "exchange/rtf/BufferFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/FileName.h"

CBufferFile::~CBufferFile() {
  try {
    Close();
  } catch (const CFileException&) {
    // A destructor cannot report a failed last write; Close is the place to see it.
  }
}

bool CBufferFile::Open(const std::string& path, unsigned flags, CFileException* error, size_t bufferSize) {
  // Finishes the previous file first, and so can throw if that file's last bytes cannot be
  // written.
  Close();
  m_bRead = (flags & modeWrite) == 0;
  // Writing without modeCreate needs an existing file and keeps its content; with it the file is
  // emptied or made.
  const char* mode = m_bRead ? "rb" : ((flags & modeCreate) != 0 ? "wb" : "r+b");
  m_file = std::fopen(NativeFileName(path).c_str(), mode);
  if (m_file == nullptr) {
    if (error != nullptr) {
      *error = CFileException(errno == ENOENT ? CFileException::fileNotFound
                              : errno == EACCES ? CFileException::accessDenied
                                                : CFileException::generic,
                              path, "cannot open the file");
    }
    return false;
  }
  try {
    // At least one byte, since Write could make no progress with an empty buffer.
    m_buffer.assign(std::max<size_t>(bufferSize, 1), 0);
  } catch (const std::bad_alloc&) {
    std::fclose(m_file);
    m_file = nullptr;
    return false;
  }
  m_strPath = path;
  ResetBuffer();
  return true;
}

void CBufferFile::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  m_buffer = std::move(bytes);
  m_bMemory = true;
  m_bRead = true;
  m_nPosition = 0;
  m_nValid = m_buffer.size();
  // Together with m_bMemory this keeps Read from calling Fill, which needs a C file.
  m_bLastFillFull = false;
}

void CBufferFile::ResetBuffer() {
  m_nPosition = 0;
  if (m_bRead) {
    // Exhausted, so that the first read fills it.
    m_nValid = 0;
    m_bLastFillFull = true;
  }
}

void CBufferFile::Fail(const char* what) const { throw CFileException(CFileException::generic, m_strPath, what); }

void CBufferFile::Fill() {
  const size_t got = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
  // A short read without an error is simply the end of the file.
  if (got < m_buffer.size() && std::ferror(m_file) != 0) Fail("cannot read the file");
  m_nValid = got;
  m_nPosition = 0;
  m_bLastFillFull = got == m_buffer.size();
}

// Returns fewer bytes than asked for only at the end of the data, or 0 when not open for reading.
// With a buffer of 4096, a file of 5000 bytes takes two fills, of 4096 and 904; the short second
// one shows the end, so no third is tried. A file of exactly 4096 needs one more fill, which gets
// nothing.
size_t CBufferFile::Read(void* buffer, size_t count) {
  if (!m_bRead || !IsOpen()) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    if (m_nPosition >= m_nValid) {
      if (!m_bLastFillFull || m_bMemory) break;
      Fill();
      if (m_nValid == 0) break;
    }
    const size_t n = std::min(count - done, m_nValid - m_nPosition);
    std::memcpy(out + done, m_buffer.data() + m_nPosition, n);
    m_nPosition += n;
    done += n;
  }
  return done;
}

void CBufferFile::Write(const void* bytes, size_t count) {
  if (m_bRead || m_file == nullptr) return;
  const auto* in = static_cast<const uint8_t*>(bytes);
  while (count > 0) {
    const size_t n = std::min(count, m_buffer.size() - m_nPosition);
    std::memcpy(m_buffer.data() + m_nPosition, in, n);
    m_nPosition += n;
    in += n;
    count -= n;
    // Emptied as soon as it is full, so the next round always finds room and the loop moves on.
    if (m_nPosition == m_buffer.size()) WritePending();
  }
}

void CBufferFile::WritePending() {
  if (m_bRead || m_file == nullptr || m_nPosition == 0) return;
  if (std::fwrite(m_buffer.data(), 1, m_nPosition, m_file) != m_nPosition) Fail("cannot write the file");
  m_nPosition = 0;
}

void CBufferFile::Flush() {
  if (m_bRead || m_file == nullptr) return;
  WritePending();
  if (std::fflush(m_file) != 0) Fail("cannot write the file");
}

void CBufferFile::Close() {
  if (m_file != nullptr) {
    std::FILE* file = m_file;
    bool failed = false;
    // A failed flush is only noted here, so that the C file is closed in any case before the error
    // is thrown.
    try {
      Flush();
    } catch (const CFileException&) {
      failed = true;
    }
    m_file = nullptr;
    failed = std::fclose(file) != 0 || failed;
    m_buffer.clear();
    if (failed && !m_bRead) Fail("cannot write the file");
  }
  m_buffer.clear();
  m_bMemory = false;
  m_nPosition = m_nValid = 0;
}

uint64_t CBufferFile::GetPosition() const {
  if (m_bMemory) return m_nPosition;
  if (m_file == nullptr) return 0;
  const long at = std::ftell(m_file);
  if (at < 0) Fail("cannot read the file position");
  // Measured from the bytes actually buffered, a short last fill included.
  return m_bRead ? uint64_t(at) - m_nValid + m_nPosition : uint64_t(at) + m_nPosition;
}

uint64_t CBufferFile::GetLength() const {
  if (m_bMemory) return m_buffer.size();
  if (m_file == nullptr) return 0;
  const long at = std::ftell(m_file);
  if (at < 0 || std::fseek(m_file, 0, SEEK_END) != 0) Fail("cannot measure the file");
  const long length = std::ftell(m_file);
  if (length < 0 || std::fseek(m_file, at, SEEK_SET) != 0) Fail("cannot measure the file");
  // Bytes written but still in the buffer belong to the file too.
  return m_bRead ? uint64_t(length) : std::max<uint64_t>(uint64_t(length), uint64_t(at) + m_nPosition);
}

void CBufferFile::Seek(int64_t offset, SeekOrigin origin) {
  if (m_bMemory) {
    const int64_t base = origin == begin ? 0 : origin == current ? int64_t(m_nPosition) : int64_t(m_nValid);
    // In memory a target outside the data is moved to the nearest end instead of failing.
    m_nPosition = size_t(std::clamp<int64_t>(base + offset, 0, int64_t(m_nValid)));
    return;
  }
  if (m_file == nullptr) return;
  // A short move within the buffered bytes only shifts the index and keeps the buffer.
  if (origin == current && m_bRead && offset >= -int64_t(m_nPosition) &&
      offset <= int64_t(m_nValid - m_nPosition)) {
    m_nPosition = size_t(int64_t(m_nPosition) + offset);
    return;
  }
  int64_t target = offset;
  // Worked out while the buffer is still valid, because the C file has already read ahead of the
  // caller.
  if (origin == current) target += int64_t(GetPosition());
  // Pending bytes belong at the old position and have to be written before the file moves.
  WritePending();
  const int whence = origin == end ? SEEK_END : SEEK_SET;
  if (std::fseek(m_file, long(target), whence) != 0) Fail("cannot seek in the file");
  // Also marks the last fill as full, so reading works again after a seek back from the end.
  ResetBuffer();
}
