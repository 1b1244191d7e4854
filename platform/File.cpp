/*
 * Reads whole files into memory, replaces files by way of a temporary one, and tests, makes, moves
 * and removes names in the file system. Each path goes through NativeFileName before a system call
 * sees it, while exceptions carry the caller's own form. Failed system calls in the reading,
 * writing and moving functions end in Throw, which builds the exception from errno, so errno must
 * still hold the failed call's value at that point. The other functions answer with a bool.
 */
#include "platform/File.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileName.h"

namespace {
CFileException::Cause CauseOf(int error) {
  switch (error) {
    case ENOENT: case ENOTDIR: return CFileException::fileNotFound;
    case EACCES: case EPERM: case EROFS: return CFileException::accessDenied;
    case ENOSPC: case EDQUOT: return CFileException::diskFull;
    default: return CFileException::generic;
  }
}

[[noreturn]] void Throw(const std::string& path, const char* what) {
  const int error = errno;
  throw CFileException(CauseOf(error), path, std::string(what) + " (" + std::strerror(error) + ")");
}

// Closes the descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() { if (fd >= 0) ::close(fd); }
};
}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes) {
  const std::string native = NativeFileName(path);
  Fd file{::open(native.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) Throw(path, "cannot open the file");
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) Throw(path, "cannot read the file");
  // Opening a folder read-only succeeds, so it has to be refused here. Throw reads errno, which no
  // failed call has set at this point.
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    Throw(path, "cannot read a folder");
  }
  // Checked before the buffer is allocated. No errno value is involved, so this bypasses Throw.
  if (size_t(st.st_size) > maxBytes) throw CFileException(CFileException::tooLarge, path, "the file is too large");
  std::vector<uint8_t> bytes(size_t(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the call before any byte arrived; the same position is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw(path, "cannot read the file");
    if (n == 0) break;  // shrank while we read
    done += size_t(n);
  }
  bytes.resize(done);
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string native = NativeFileName(path);
  // A folder that nobody may write to is read-only for us too, as a file
  // without write permission is (FileIsReadOnly), whatever rights we have.
  const size_t slash = native.rfind('/');
  struct stat folder {};
  if (::stat(slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash).c_str(), &folder) == 0 &&
      S_ISDIR(folder.st_mode) && (folder.st_mode & 0222) == 0) {
    // Makes CauseOf report accessDenied.
    errno = EACCES;
    Throw(path, "the folder is read-only");
  }
  std::string temp = native + ".XXXXXX";
  // The name has to stay beside the target, because rename cannot cross file systems.
  Fd file{::mkostemp(temp.data(), O_CLOEXEC)};
  if (file.fd < 0) Throw(path, "cannot create a file beside");
  auto fail = [&](const char* what) {
    // unlink may overwrite errno, which Throw still needs.
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    Throw(path, what);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot write the file");
    done += size_t(n);
  }
  // Keep the permissions of the file being replaced; a new one gets the usual ones.
  struct stat old {};
  // mkostemp creates the file for its owner alone, so the mode must be set. The umask can only be
  // read by setting it, hence the pair of calls; a umask of 022 gives a new file 0644.
  const mode_t mode = ::stat(native.c_str(), &old) == 0 ? (old.st_mode & 07777) : mode_t(0666 & ~[] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }());
  if (::fchmod(file.fd, mode) != 0) fail("cannot set the file's permissions");
  // The data must be on disk before the rename makes it the file's content.
  if (::fsync(file.fd) != 0) fail("cannot write the file");
  if (::close(file.fd) != 0) {
    // The descriptor is gone even when close reports an error, so the destructor must not close it
    // again.
    file.fd = -1;
    fail("cannot write the file");
  }
  file.fd = -1;
  if (::rename(temp.c_str(), native.c_str()) != 0) fail("cannot replace the file");
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(NativeFileName(path).c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(NativeFileName(path).c_str()) == 0; }

bool FileIsReadOnly(const std::string& path) {
  const std::string native = NativeFileName(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // The mode bits are tested separately because access grants a privileged process writing
  // regardless of them.
  return (st.st_mode & 0222) == 0 || ::access(native.c_str(), W_OK) != 0;
}

bool CreateFolder(const std::string& path) {
  const std::string native = NativeFileName(path);
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  struct stat st {};
  // An existing name counts only when it is a folder; a plain file there gives false.
  return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MoveFileNoReplace(const std::string& from, const std::string& to) {
  const std::string source = NativeFileName(from);
  const std::string target = NativeFileName(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
  // These two codes say that the flag or the call is unsupported; others, such as EEXIST, are
  // final.
  if (errno != EINVAL && errno != ENOSYS) Throw(to, "cannot move the file");
  // File systems without the no-replace rename: a hard link fails on an
  // existing name as well.
  if (::link(source.c_str(), target.c_str()) != 0) Throw(to, "cannot move the file");
  // The file has both names now. If the old one cannot be removed, the new one is taken away
  // again.
  if (::unlink(source.c_str()) != 0) {
    const int error = errno;
    ::unlink(target.c_str());
    errno = error;
    Throw(from, "cannot move the file");
  }
}
