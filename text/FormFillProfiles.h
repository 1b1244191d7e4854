#pragma once
// The two profile files of form filling, both in the per-user configuration
// folder, readable by their owner only and replaced whole on each write: the
// quick-input lists of text boxes ("MenuData.ini": section "MenuType" with
// the "|"-separated list of menu type names under the key "MenuType", section
// "MenuData" with one "|"-separated list per menu type) and the remembered
// field values ("control.ini", section "FieldDate", one value per field name).

#include <string>
#include <vector>

inline constexpr char kQuickInputFile[] = "MenuData.ini";
inline constexpr char kQuickInputSection[] = "MenuData";
inline constexpr char kQuickInputTypeSection[] = "MenuType";
inline constexpr char kQuickInputTypeKey[] = "MenuType";
inline constexpr char kFieldValueFile[] = "control.ini";
inline constexpr char kFieldValueSection[] = "FieldDate";

// The list of the menu type, read as into a 1024-byte buffer; empty when none.
std::string ReadQuickInputList(const std::string& menuType);
// The menu types the file names, read as into the same buffer, in order up
// to the first empty one.
std::vector<std::string> ReadQuickInputTypes();

// What the menu editor reads and writes: values whole, so that saving what it
// read never shortens a list. The writers are false when the file cannot be
// written, which then stays as it was.
std::string ReadQuickInputTypeList();
std::string ReadWholeQuickInputList(const std::string& menuType);
bool WriteQuickInputTypeList(const std::string& list);
bool WriteQuickInputList(const std::string& menuType, const std::string& list);
bool DeleteQuickInputList(const std::string& menuType);

// False when the file cannot be written.
bool RememberFieldValue(const std::string& fieldName, const std::string& value);
// At most 255 bytes, as into the 256-byte buffer of the stored format, but
// cut before a two-byte character rather than through it; empty when none.
std::string RecallFieldValue(const std::string& fieldName);
