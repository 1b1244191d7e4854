#pragma once
// UTF-16 text, as metafiles and other Windows-made records carry it, to and
// from UTF-8. Unpaired surrogates and invalid UTF-8 become U+FFFD; neither
// direction fails.

#include <string>
#include <string_view>

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
