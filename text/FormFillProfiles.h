#pragma once
// The two profile files of form filling, both in the per-user configuration
// folder: the quick-input lists of text boxes ("MenuData.ini", section
// "MenuData", one "|"-separated list per menu type) and the remembered field
// values ("control.ini", section "FieldDate", one value per field name).

#include <string>

inline constexpr char kQuickInputFile[] = "MenuData.ini";
inline constexpr char kQuickInputSection[] = "MenuData";
inline constexpr char kFieldValueFile[] = "control.ini";
inline constexpr char kFieldValueSection[] = "FieldDate";

// The list of the menu type, read as into a 1024-byte buffer; empty when none.
std::string ReadQuickInputList(const std::string& menuType);

// False when the file cannot be written.
bool RememberFieldValue(const std::string& fieldName, const std::string& value);
// At most 255 bytes, as into the 256-byte buffer of the stored format, but
// cut before a two-byte character rather than through it; empty when none.
std::string RecallFieldValue(const std::string& fieldName);
