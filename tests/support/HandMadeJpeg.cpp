/*
 * Builds a JPEG file as a chain of marker segments around entropy-coded data that the caller makes
 * with CJpegBits. Block and JpegHuffmanTables depend on each other: the bits Block writes are
 * codes of exactly those tables, so a change to one needs the same change in the other. Take comes
 * last, as it pads the final byte and moves the bytes out.
 */
#include "tests/support/HandMadeJpeg.h"

#include <cstdlib>

CJpegBits& CJpegBits::Put(uint32_t bits, int count) {
  for (int i = count - 1; i >= 0; --i) {
    m_bits = m_bits << 1 | ((bits >> i) & 1);
    if (++m_count == 8) {
      m_bytes.push_back(uint8_t(m_bits));
      // A 0xFF in the coded data would read as the start of a marker; the zero after it marks it
      // as data.
      if (uint8_t(m_bits) == 0xFF) m_bytes.push_back(0x00);
      m_bits = 0;
      m_count = 0;
    }
  }
  return *this;
}

CJpegBits& CJpegBits::Block(int dcDifference) {
  // The category is the number of bits the magnitude needs. A difference of 5 gives 3 and writes
  // 0011, 101, 0; -5 also gives 3 but is sent as -5 + 7 = 2, so 010. Zero has category 0 and no
  // extra bits.
  int category = 0;
  while ((1 << category) <= std::abs(dcDifference)) ++category;
  Put(uint32_t(category), 4);
  if (category > 0) Put(uint32_t(dcDifference >= 0 ? dcDifference : dcDifference + (1 << category) - 1), category);
  return Put(0, 1);
}

JpegBytes CJpegBits::Take() {
  if (m_count > 0) Put(0xFF, 8 - m_count);
  return std::move(m_bytes);
}

JpegBytes JpegSegment(uint8_t marker, const JpegBytes& body) {
  // The length counts its own two bytes but not the marker: a body of 65 bytes gives 67.
  JpegBytes out{0xFF, marker, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

JpegBytes JpegQuantTable(uint8_t id, uint8_t dcStep) {
  JpegBytes body(65, 1);
  body[0] = id;
  body[1] = dcStep;
  return JpegSegment(0xDB, body);
}

JpegBytes JpegFrame(uint8_t marker, int width, int height, const std::vector<SJpegComponent>& components) {
  // Height comes before width in a frame header, unlike the parameters.
  JpegBytes body{8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width),
                 uint8_t(components.size())};
  for (size_t i = 0; i < components.size(); ++i) {
    // Components are numbered from 1 here and in JpegScan, and the numbers must agree.
    body.insert(body.end(), {uint8_t(i + 1), components[i].sampling, components[i].quantId});
  }
  return JpegSegment(marker, body);
}

JpegBytes JpegHuffmanTables() {
  // After the table's class and number come 16 counts, one per code length. The 12 in fourth place
  // means twelve 4-bit codes, handed out upwards from 0000.
  JpegBytes body{0x00, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (uint8_t category = 0; category < 12; ++category) body.push_back(category);
  body.insert(body.end(), {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
  return JpegSegment(0xC4, body);
}

JpegBytes JpegScan(const std::vector<SJpegComponent>& components) {
  JpegBytes body{uint8_t(components.size())};
  for (size_t i = 0; i < components.size(); ++i) body.insert(body.end(), {uint8_t(i + 1), components[i].tables});
  body.insert(body.end(), {0, 63, 0});
  return JpegSegment(0xDA, body);
}

JpegBytes HandMadeJpeg(int width, int height, const std::vector<SJpegComponent>& components, const JpegBytes& data,
                       uint8_t dcStep) {
  JpegBytes out{0xFF, 0xD8};
  for (const JpegBytes& part : {JpegQuantTable(0, dcStep), JpegFrame(0xC0, width, height, components),
                                JpegHuffmanTables(), JpegScan(components), data}) {
    out.insert(out.end(), part.begin(), part.end());
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}
