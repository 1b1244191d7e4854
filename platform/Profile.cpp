/*
 * Serves string, integer and list reads from INI files through one cache of parsed profiles, and
 * writes changed profiles back whole. Reads go through Load, which resolves the name, checks the
 * file on disk and parses it only when it has changed. A write edits a copy of the parsed profile,
 * drops the cache entry and replaces the file by a rename. The settings functions are the same
 * calls on one fixed section and file in the configuration folder.
 */
#include "platform/Profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/ProfileFile.h"

namespace {

std::string& ConfigFolderOverride() {
  static std::string folder;
  return folder;
}

std::string ResolvePath(const std::string& file) {
  if (file.find('/') != std::string::npos) return file;
  return ConfigFilePath(file);
}

// Parsed files, reused while the file on disk is unchanged: the settings are
// read on paths the user feels (mouse hits, every new view).
struct SCachedFile {
  struct timespec mtime {};
  off_t size = -1;
  ino_t inode = 0;
  // Shared, so a caller can go on using a profile after its cache entry is replaced or erased.
  std::shared_ptr<const CProfileFile> parsed;
};
std::map<std::string, SCachedFile>& Cache() {
  static std::map<std::string, SCachedFile> cache;
  return cache;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buffer[8192];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return true;
}

std::shared_ptr<const CProfileFile> Load(const std::string& file) {
  const std::string path = ResolvePath(file);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // A missing or non-regular file reads as an empty profile, never as null: reads then give
    // their defaults, and a write starts from nothing.
    Cache().erase(path);
    return std::make_shared<CProfileFile>();
  }
  SCachedFile& cached = Cache()[path];
  // A new entry has no parsed profile yet and fails the first test. The inode helps to notice a
  // file replaced by a rename, as WriteAtomically does.
  if (cached.parsed && cached.size == st.st_size && cached.inode == st.st_ino &&
      cached.mtime.tv_sec == st.st_mtim.tv_sec && cached.mtime.tv_nsec == st.st_mtim.tv_nsec) {
    return cached.parsed;
  }
  std::string bytes;
  ReadWholeFile(path, bytes);
  cached.parsed = std::make_shared<CProfileFile>(CProfileFile::Parse(bytes));
  // These values were taken before the read, so a change made during it differs from them and the
  // next Load parses again.
  cached.size = st.st_size;
  cached.inode = st.st_ino;
  cached.mtime = st.st_mtim;
  return cached.parsed;
}

bool WriteAtomically(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  std::error_code ec;
  // Profiles may remember patient data (field values), so a folder made for
  // them and a new profile file are the owner's alone.
  if (target.has_parent_path() && !std::filesystem::exists(target.parent_path(), ec)) {
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::permissions(target.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
  }
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  mode_t mode = 0;
  struct stat st {};
  // An existing file keeps its permission bits, which the rename would otherwise replace with
  // those of the temporary file.
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0600 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    // A write may take only part of the bytes or be interrupted by a signal; the loop goes on from
    // what is done.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += size_t(n);
  }
  // The data must reach the disk before the rename gives it the real name. The calls stand left of
  // && so that they run after an earlier failure too, and the descriptor is closed either way.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// The names A and B become A, 0, B, 0, 0; no names at all become a single zero byte.
std::string JoinList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    out += n;
    out += '\0';
  }
  out += '\0';
  return out;
}

std::string StripQuotes(const std::string& value) {
  // The length test keeps a lone quote from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string DefaultValue(const char* def) {
  std::string s = def ? def : "";
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

std::string GetPrivateProfileString(const char* section, const char* key, const char* def,
                                    const std::string& file) {
  const auto profile = Load(file);
  if (section == nullptr) return JoinList(profile->SectionNames());
  if (key == nullptr) return JoinList(profile->KeyNames(section));
  if (const std::string* value = profile->FindValue(section, key)) return StripQuotes(*value);
  return DefaultValue(def);
}

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer,
                                 uint32_t size, const std::string& file) {
  if (buffer == nullptr || size == 0) return 0;
  const std::string text = GetPrivateProfileString(section, key, def, file);
  const bool list = section == nullptr || key == nullptr;
  if (!list) {
    // Stops at a zero byte inside the value and leaves room for the terminator: "hello" into 4
    // bytes gives "hel" and returns 3.
    const size_t n = std::min<size_t>(std::strlen(text.c_str()), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return uint32_t(n);
  }
  // The list already ends in its two zero bytes.
  if (text.size() <= size) {
    std::memcpy(buffer, text.data(), text.size());
    return uint32_t(text.size() - 1);
  }
  // One byte cannot hold two zeros, and size - 2 would wrap around below.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // The five bytes A, 0, B, 0, 0 into a buffer of 4 become A, 0, 0, 0, and 2 is returned.
  std::memcpy(buffer, text.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const std::string& file) {
  // With an empty default, an absent key and an empty value look the same here, and both give def.
  const std::string text = GetPrivateProfileString(section, key, "", file);
  if (text.empty()) return def;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
    else break;
    // Unsigned arithmetic wraps where signed would be undefined: "4294967295" ends up as -1.
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& file) {
  if (section == nullptr) return false;
  const std::string path = ResolvePath(file);
  // Edits a copy, since the cached profile is shared and constant.
  CProfileFile profile = *Load(path);
  if (key == nullptr) profile.DeleteSection(section);
  else if (value == nullptr) profile.DeleteKey(section, key);
  else profile.SetValue(section, key, value);
  // Dropped before the write, so the next Load reads the disk whether the write succeeds or not.
  Cache().erase(path);
  return WriteAtomically(path, profile.Serialize());
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file) {
  return Load(file)->SectionNames();
}

std::vector<std::string> GetPrivateProfileKeyNames(const char* section, const std::string& file) {
  return Load(file)->KeyNames(section ? section : "");
}

void SetConfigFolder(const std::string& path) {
  std::string folder = path;
  // An empty path stays empty, which ConfigFolder takes as no override.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  ConfigFolderOverride() = folder;
  Cache().clear();
}

std::string ConfigFolder() {
  if (!ConfigFolderOverride().empty()) return ConfigFolderOverride();
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative path is ignored, as is a relative HOME below, which falls back to the user's entry
  // in the password database.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/vexel/";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw != nullptr ? pw->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] == '\0') return "/tmp/vexel/";
  return std::string(home) + "/.config/vexel/";
}

std::string ConfigFilePath(std::string_view name) { return ConfigFolder() + std::string(name); }

std::string GetSettingString(const char* key, const char* def) {
  // The full path contains a '/', so ResolvePath leaves it alone; it is built on each call and
  // follows SetConfigFolder at once.
  return GetPrivateProfileString(kSettingsSection, key, def, ConfigFilePath(kSettingsFileName));
}

int GetSettingInt(const char* key, int def) {
  return GetPrivateProfileInt(kSettingsSection, key, def, ConfigFilePath(kSettingsFileName));
}

bool WriteSettingString(const char* key, const char* value) {
  return WritePrivateProfileString(kSettingsSection, key, value, ConfigFilePath(kSettingsFileName));
}

bool WriteSettingInt(const char* key, int value) {
  return WriteSettingString(key, std::to_string(value).c_str());
}
