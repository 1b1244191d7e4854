#pragma once
// Cell-form literals for the text tests.

#include <string>

inline const std::string kMarkCell("\r\0", 2);

// Cell form of plain GB2312 text: (c, 0) for a single byte, two-byte
// characters whole.
inline std::string Cells(const std::string& gb) {
  std::string cells;
  for (size_t i = 0; i < gb.size(); ++i) {
    const auto b = static_cast<unsigned char>(gb[i]);
    cells += gb[i];
    cells += b >= 0x80 && i + 1 < gb.size() ? gb[++i] : '\0';
  }
  return cells;
}
