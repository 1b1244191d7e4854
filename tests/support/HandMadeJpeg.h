#pragma once
// Baseline JPEG files put together segment by segment, for cases no encoder
// writes: chosen DC values, broken tables, hostile sizes.

#include <cstdint>
#include <initializer_list>
#include <vector>

using JpegBytes = std::vector<uint8_t>;

struct SJpegComponent {
  uint8_t sampling = 0x11;  // H << 4 | V
  uint8_t quantId = 0;
  uint8_t tables = 0x00;  // DC << 4 | AC, as the scan selects them
};

// Entropy-coded bits, most significant first, 0xFF stuffed, padded with ones.
class CJpegBits {
 public:
  CJpegBits& Put(uint32_t bits, int count);
  // One block under the tables of HandMadeJpeg: a DC difference and the end of block.
  CJpegBits& Block(int dcDifference);
  JpegBytes Take();

 private:
  JpegBytes m_bytes;
  uint32_t m_bits = 0;
  int m_count = 0;
};

JpegBytes JpegSegment(uint8_t marker, const JpegBytes& body);
// All 64 entries 1, entry 0 as given.
JpegBytes JpegQuantTable(uint8_t id, uint8_t dcStep);
JpegBytes JpegFrame(uint8_t marker, int width, int height, const std::vector<SJpegComponent>& components);
// DC table 0: categories 0-11, each a 4-bit code (its number); AC table 0:
// end of block as the one-bit code 0.
JpegBytes JpegHuffmanTables();
JpegBytes JpegScan(const std::vector<SJpegComponent>& components);

// SOI, the quantisation table 0, the frame, the tables, the scan with the
// data, EOI.
JpegBytes HandMadeJpeg(int width, int height, const std::vector<SJpegComponent>& components, const JpegBytes& data,
                       uint8_t dcStep = 1);
