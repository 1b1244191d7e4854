#pragma once
// Private to the platform: what the device context needs from the back end's
// fonts beside the measures of the metrics provider.

#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/Types.h"

struct CTextDraw;

// True for faces whose bytes are symbol codes rather than GB2312 text.
bool IsSymbolFace(const std::string& faceGb, BYTE charSet);

// GB2312 (code page 936) bytes to characters, one entry per character with the
// index of its first byte. Symbol faces take every byte as one character.
void DecodeText(const char* text, int nByte, bool symbolFace, std::vector<char32_t>& chars,
                std::vector<int>& firstByte);

// The outlines of the glyphs of prepared text in device pixels, as path points
// and types (PT_*), each outline closed.
void GlyphOutlines(const CTextDraw& text, std::vector<CPoint>& points, std::vector<BYTE>& types);
