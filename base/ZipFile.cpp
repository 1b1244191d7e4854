/*
 * Packs a file into a zip archive and unpacks one through minizip, in both directions by the same
 * scheme. The old target is unlinked first, the data goes in chunks into a CTempBeside file, and
 * that file is renamed to the target only when every step has succeeded. On a failure the
 * temporary file's destructor deletes it, so the caller finds no target rather than a partial one.
 */
#include "base/ZipFile.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/FileName.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

// A temporary file beside the target, removed unless it is renamed into place.
class CTempBeside {
 public:
  // The file lies in the target's own directory, because rename does not work across file systems.
  // mkstemp overwrites the six X's in place, so the pattern must be a writable string.
  explicit CTempBeside(const std::string& nativeTarget) {
    std::string pattern = nativeTarget + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    // mkstemp creates the file with mode 0600, which the rename would carry over to the target,
    // hence the fchmod. The descriptor is closed because the file is opened again by its path.
    if (fd >= 0) {
      ::fchmod(fd, 0644);
      ::close(fd);
      m_path = pattern;
    }
  }
  ~CTempBeside() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  CTempBeside(const CTempBeside&) = delete;
  CTempBeside& operator=(const CTempBeside&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  const std::string& Path() const { return m_path; }
  // After a failed rename m_path is kept, so the destructor still deletes the file.
  bool RenameTo(const std::string& nativeTarget) {
    if (::rename(m_path.c_str(), nativeTarget.c_str()) != 0) return false;
    m_path.clear();
    return true;
  }

 private:
  // Empty when no file is owned: creation failed or the file was renamed.
  std::string m_path;
};

std::string EntryName(const std::string& path) {
  // Both bytes of a GB2312 double-byte character are 0xA1 or above, so a byte search cannot hit
  // half a character.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

zip_fileinfo FileInfoOf(const std::string& nativePath) {
  zip_fileinfo info{};
  struct stat st {};
  std::time_t t = std::time(nullptr);
  // If stat fails, the entry gets the current time.
  if (::stat(nativePath.c_str(), &st) == 0) t = st.st_mtime;
  std::tm local{};
  localtime_r(&t, &local);
  info.tmz_date.tm_sec = uInt(local.tm_sec);
  info.tmz_date.tm_min = uInt(local.tm_min);
  info.tmz_date.tm_hour = uInt(local.tm_hour);
  info.tmz_date.tm_mday = uInt(local.tm_mday);
  // minizip takes months from 0 to 11, as std::tm has them, but full years: a tm_year of 125
  // becomes 2025.
  info.tmz_date.tm_mon = uInt(local.tm_mon);
  info.tmz_date.tm_year = uInt(local.tm_year + 1900);
  return info;
}

// Streams the source into the open entry; false on a read or write error.
bool CopyIntoEntry(zipFile zip, const std::string& nativeSource) {
  FILE* in = std::fopen(nativeSource.c_str(), "rb");
  if (!in) return false;
  std::vector<char> buffer(kChunk);
  bool ok = true;
  for (;;) {
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n > 0 && zipWriteInFileInZip(zip, buffer.data(), unsigned(n)) != ZIP_OK) {
      ok = false;
      break;
    }
    // A short read means the end or an error, and ferror tells which. A file of exactly 65,536
    // bytes ends on a second read of 0 bytes.
    if (n < buffer.size()) {
      ok = !std::ferror(in);
      break;
    }
  }
  std::fclose(in);
  return ok;
}

}  // namespace

int ZipOneFile(const std::string& zipPath, const std::string& sourcePath) {
  const std::string nativeZip = NativeFileName(zipPath);
  if (!zipPath.empty()) ::unlink(nativeZip.c_str());
  if (zipPath.empty() || sourcePath.empty()) return 0;
  const std::string nativeSource = NativeFileName(sourcePath);
  if (::access(nativeSource.c_str(), R_OK) != 0) return 0;

  CTempBeside temp(nativeZip);
  if (!temp.IsValid()) return 0;
  zipFile zip = zipOpen64(temp.Path().c_str(), APPEND_STATUS_CREATE);
  if (!zip) return 0;
  const zip_fileinfo info = FileInfoOf(nativeSource);
  const std::string entry = EntryName(sourcePath);
  // The fastest level: a packed document is carried, not archived, and the
  // higher levels cost several times a save for a few per cent less text.
  bool ok = zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_SPEED, 1) == ZIP_OK;
  if (ok) {
    ok = CopyIntoEntry(zip, nativeSource);
    // The close stands before `&& ok` so that an opened entry is closed even when the copy failed.
    ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
  }
  // Closing writes the central directory; a full disk shows up here.
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  return ok && temp.RenameTo(nativeZip) ? 1 : 0;
}

int UnzipFirstFile(const std::string& zipPath, const std::string& outputPath, uint64_t maxBytes) {
  const std::string nativeOut = NativeFileName(outputPath);
  if (!outputPath.empty()) ::unlink(nativeOut.c_str());
  if (zipPath.empty() || outputPath.empty()) return 0;
  unzFile zip = unzOpen64(NativeFileName(zipPath).c_str());
  if (!zip) return 0;
  bool ok = false;
  unz_global_info64 global{};
  unz_file_info64 info{};
  // Bit 0 of the flags marks an encrypted entry, which is refused as no password is given. An
  // entry declared too large is refused before anything is written.
  if (unzGetGlobalInfo64(zip, &global) == UNZ_OK && global.number_entry > 0 && unzGoToFirstFile(zip) == UNZ_OK &&
      unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      (info.flag & 1) == 0 && info.uncompressed_size <= maxBytes && unzOpenCurrentFile(zip) == UNZ_OK) {
    CTempBeside temp(nativeOut);
    FILE* out = temp.IsValid() ? std::fopen(temp.Path().c_str(), "wb") : nullptr;
    bool copied = out != nullptr;
    std::vector<char> buffer(kChunk);
    // The declared size may lie: what is written counts.
    uint64_t written = 0;
    while (copied) {
      const int n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
      if (n < 0) copied = false;
      if (n <= 0) break;
      written += uint64_t(n);
      // The limit is tested before fwrite, so the chunk that crosses it is not written.
      if (written > maxBytes || std::fwrite(buffer.data(), 1, size_t(n), out) != size_t(n)) copied = false;
    }
    // Closing the entry checks its CRC once it has been read to the end.
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    // fclose writes out what is still buffered, so it can fail after every fwrite succeeded; it
    // must come before the rename.
    if (out && std::fclose(out) != 0) copied = false;
    ok = copied && crcOk && temp.RenameTo(nativeOut);
  }
  unzClose(zip);
  return ok ? 1 : 0;
}
