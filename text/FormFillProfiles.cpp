/*
 * Reads and writes the quick-input lists and remembered field values through the profile
 * functions, each call naming its section, key and file anew and keeping nothing in memory. Reads
 * for filling in go through ReadValue, which cuts the value to a fixed buffer size, while the
 * editor's reads skip the cut and return the value whole. An empty menu type or field name is
 * turned away before the file is touched.
 */
#include "text/FormFillProfiles.h"

#include "base/ItemList.h"
#include "platform/Gb2312.h"
#include "platform/Profile.h"

namespace {

constexpr size_t kQuickInputBuffer = 1024;
constexpr size_t kFieldValueBuffer = 256;

// What a buffer of that size holds of the value, never half a character.
std::string CutToBuffer(const std::string& value, size_t bufferSize) {
  // One byte is set aside for the terminating zero: a buffer of 256 leaves 255 bytes of text.
  const size_t limit = bufferSize - 1;
  if (value.size() <= limit) return value;
  size_t end = 0;
  while (end < value.size()) {
    // With a limit of 255, 127 two-byte characters end at 254; a further one would end at 256 and
    // is dropped whole.
    const size_t next = end + CharLengthAt(value, end);
    if (next > limit) break;
    end = next;
  }
  return value.substr(0, end);
}

std::string ReadValue(const char* section, const std::string& key, const char* file, size_t bufferSize) {
  if (key.empty()) return {};
  return CutToBuffer(GetPrivateProfileString(section, key.c_str(), "", ConfigFilePath(file)), bufferSize);
}

}  // namespace

std::string ReadQuickInputList(const std::string& menuType) {
  return ReadValue(kQuickInputSection, menuType, kQuickInputFile, kQuickInputBuffer);
}

std::string ReadQuickInputTypeList() {
  return GetPrivateProfileString(kQuickInputTypeSection, kQuickInputTypeKey, "", ConfigFilePath(kQuickInputFile));
}

std::string ReadWholeQuickInputList(const std::string& menuType) {
  if (menuType.empty()) return {};
  return GetPrivateProfileString(kQuickInputSection, menuType.c_str(), "", ConfigFilePath(kQuickInputFile));
}

bool WriteQuickInputTypeList(const std::string& list) {
  return WritePrivateProfileString(kQuickInputTypeSection, kQuickInputTypeKey, list.c_str(),
                                   ConfigFilePath(kQuickInputFile));
}

bool WriteQuickInputList(const std::string& menuType, const std::string& list) {
  if (menuType.empty()) return false;
  return WritePrivateProfileString(kQuickInputSection, menuType.c_str(), list.c_str(), ConfigFilePath(kQuickInputFile));
}

bool DeleteQuickInputList(const std::string& menuType) {
  if (menuType.empty()) return false;
  // A null value removes the key itself, whereas WriteQuickInputList with an empty list keeps the
  // key with nothing after it.
  return WritePrivateProfileString(kQuickInputSection, menuType.c_str(), nullptr, ConfigFilePath(kQuickInputFile));
}

std::vector<std::string> ReadQuickInputTypes() {
  const std::string list = ReadValue(kQuickInputTypeSection, kQuickInputTypeKey, kQuickInputFile, kQuickInputBuffer);
  std::vector<std::string> types;
  const int count = CountListSeparators(list) - 1;
  for (int n = 1; n <= count; ++n) {
    std::string type = GetListItem(list, n);
    // An empty name ends the list, even when count promises more items.
    if (type.empty()) break;
    types.push_back(std::move(type));
  }
  return types;
}

bool RememberFieldValue(const std::string& fieldName, const std::string& value) {
  if (fieldName.empty()) return false;
  return WritePrivateProfileString(kFieldValueSection, fieldName.c_str(), value.c_str(),
                                   ConfigFilePath(kFieldValueFile));
}

std::string RecallFieldValue(const std::string& fieldName) {
  return ReadValue(kFieldValueSection, fieldName, kFieldValueFile, kFieldValueBuffer);
}
