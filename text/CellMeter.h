#pragma once
// Widths of the cells of one run while reflow fills rows, in 0.01 mm: the
// text metrics are prepared once for the run and every cell is then a table
// look-up. A printable character never measures 0 or less, whatever the
// character spacing a file or an import brought.

#include <cstdint>
#include <string>

class CSentence;
class CViewServices;

class CCellMeter {
 public:
  // Prepares the process-wide width tables for the run; call again after
  // anything else has measured.
  void Prepare(CViewServices* view, const CSentence& run);
  // The cell at the byte offset: a lead byte counts the full-width cell,
  // printable single bytes their own width, byte 22 the embedded object,
  // other control bytes (the paragraph mark) 0.
  int Width(const std::string& cells, size_t offset) const;

 private:
  int m_nFollowObjWidth = 0;
};

// The cell's code: its first byte plus 256 times its second.
inline uint16_t CellCode(const std::string& cells, size_t offset) {
  return uint16_t(uint8_t(cells[offset]) + 256 * uint8_t(cells[offset + 1]));
}
