#pragma once
// What a step of the RTF reader answers: 16-bit codes, 0 for success.

#include <cstdint>

enum RtfResult : uint16_t {
  kRtfOk = 0,
  kRtfNoMatch = 0xFF98,
  kRtfEndOfFile = 0xFF97,
  kRtfReadError = 0xFF9A,
  kRtfOutOfMemory = 0xFF94,
  kRtfFontTableMemory = 0xFF96,
};
