#pragma once
// Windows-style profile (INI) files of our own. Section and key names compare
// without case (single-byte letters), values are code page 936 bytes exactly as
// stored. A file name without a folder names a file in the configuration
// folder, where the Windows programs kept their profiles in the Windows folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value of `key` in `section`, trimmed of blanks and of one pair of
// enclosing quotes; `def` (trailing blanks removed, null as empty) when the key
// is absent. A null key gives the section's key names and a null section the
// section names, each followed by a zero byte, the list ending in a second one.
std::string GetPrivateProfileString(const char* section, const char* key, const char* def,
                                    const std::string& file);
// The same into a buffer of `size` bytes. A value that does not fit is cut to
// size - 1 bytes and the count copied is returned; a list that does not fit is
// cut so that it ends in two zero bytes and size - 2 is returned.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer,
                                 uint32_t size, const std::string& file);

// The leading number of the value: blanks, an optional sign, an optional "0x"
// (hexadecimal) prefix and the digits up to the first other character; 0 when
// there are no digits; `def` when the key is absent or empty. Values wrap at
// 32 bits as on Windows.
int GetPrivateProfileInt(const char* section, const char* key, int def, const std::string& file);

// Sets `key` to `value`, creating the file, the section and the key as needed.
// A null value deletes the key, a null key the whole section. The file is
// replaced atomically (written beside it, then renamed over it). False when the
// file cannot be written or the section is null.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& file);

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file);
std::vector<std::string> GetPrivateProfileKeyNames(const char* section, const std::string& file);

// The per-user configuration folder, with a trailing '/':
// $XDG_CONFIG_HOME/vexel/, else ~/.config/vexel/. Tests point it elsewhere;
// an empty path restores the default.
void SetConfigFolder(const std::string& path);
std::string ConfigFolder();
std::string ConfigFilePath(std::string_view name);

// The library's own profile: section "Settings" of this file in the
// configuration folder.
inline constexpr const char* kSettingsFileName = "VexelLib.ini";
inline constexpr const char* kSettingsSection = "Settings";
std::string GetSettingString(const char* key, const char* def = "");
int GetSettingInt(const char* key, int def);
bool WriteSettingString(const char* key, const char* value);
bool WriteSettingInt(const char* key, int value);
