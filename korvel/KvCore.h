#pragma once
// The run time's core functions that a program calls on texts and files.
// Texts are UTF-8.

#include <string>

// The upper-case initial of the first Mandarin reading of the text's first
// character, for every hanzi of GB2312 (both levels); an ASCII letter gives
// itself upper-cased; anything else, or an empty text, gives "".
std::string KvPinyinInitial(const std::string& text);
// The initials of the text's first `characters` characters, each as
// KvPinyinInitial gives it for that character alone, in order.
std::string KvPinyinInitials(const std::string& text, int characters);
// The same for a GB2312 character given by its two bytes.
char KvPinyinInitialOfGb(unsigned char lead, unsigned char trail);

// The number a text holds, blanks around it allowed; 0 for an empty text or
// one that is not a number. Never follows the locale.
double KvTextToNumber(const std::string& text);

// True for an existing file (not a folder) at a UTF-8 path.
bool KvFileExists(const std::string& path);

// Whether a web address may be handed to the browser: http or https only,
// so that nothing the run time opens starts a program.
bool KvIsWebAddress(const std::string& address);
