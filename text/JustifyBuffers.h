#pragma once
// The per-character arrays of a run in a justified row: one code per cell,
// the widths that become positions, and the pixel advances. An entry is one
// cell of single-byte text or one byte of double-byte text, counted on the
// text without its paragraph mark.
//
// Positions are kept in 0.1 mm and converted to pixels one by one, and the
// advances are differences of converted positions, so rounding never
// accumulates across a row at any zoom.

#include <cstdint>
#include <string>
#include <vector>

class CPixelScale;

class CJustifyBuffers {
 public:
  // Fills the codes of the cells of the text (paragraph mark removed by the
  // caller); the widths and advances are zeroed.
  void BuildCodeArray(const std::string& cells, bool singleByte);
  // Natural widths in 0.01 mm from the prepared text metrics: a double-byte
  // cell gets two entries F / 2 and F - F / 2, a single-byte cell its width.
  // Answers their sum.
  int ComputeNaturalWidths();
  // The gaps between characters that take slack: a cell (last one aside)
  // whose code is at least 32 and that is a space, double-byte, or followed
  // by a double-byte cell.
  int CountGaps() const;
  // Spreads runWidth x 10 - natural (at least 0) over the gaps: P = slack /
  // gaps each, the last gap taking what is left; a space takes it on its
  // entry, a double-byte cell on its second entry.
  void DistributeSlack(int naturalWidth, int runWidth);
  // Widths (0.01 mm) become left positions in 0.1 mm, followed by the end
  // position (twice for double-byte text).
  void WidthsToPositions();
  // Pixel advances of the entries; answers the entry count.
  int PositionsToDeviceWidths(const CPixelScale* view);

  bool IsSingleByte() const { return m_singleByte; }
  int CellCount() const { return int(m_codes.size()); }
  int EntryCount() const { return m_singleByte ? CellCount() : CellCount() * 2; }
  const std::vector<uint16_t>& Codes() const { return m_codes; }
  // Widths before WidthsToPositions, positions after.
  const std::vector<int>& Values() const { return m_values; }
  int Position(int entry) const { return m_values[size_t(entry)]; }
  const std::vector<int>& DeviceWidths() const { return m_deviceWidths; }
  // The plain text of the codes: low bytes (single-byte) or both bytes.
  std::string PlainText() const;
  void Release();

 private:
  bool IsGap(int cell) const;

  bool m_singleByte = true;
  std::vector<uint16_t> m_codes;
  std::vector<int> m_values;
  std::vector<int> m_deviceWidths;
};
