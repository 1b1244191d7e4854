#pragma once
// Portable network pictures, as a word processor's RTF carries them. The
// pixels come out opaque, laid on white paper where the picture is
// transparent, since nothing this system draws pictures on keeps an alpha.

#include <cstdint>
#include <span>

class CDib;

// False for bytes that are no such picture or are broken, and for one of
// more pixels than a bitmap may hold; the bitmap is left as it was then.
bool ReadPng(std::span<const uint8_t> bytes, CDib& dib);
