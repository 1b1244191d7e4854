#pragma once
// Hand-made storages of embedded objects: presentation streams written byte
// by byte, put into compound files with the library's writer.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CompoundFile.h"

inline std::vector<uint8_t> HexBytes(const std::string& hex) {
  std::istringstream in(hex);
  std::vector<uint8_t> bytes;
  std::string pair;
  while (in >> pair) bytes.push_back(uint8_t(std::stoul(pair, nullptr, 16)));
  return bytes;
}

inline void AppendLe32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// A presentation stream: a standard clipboard format, no target device,
// content aspect, the size in HIMETRIC and the data.
inline std::vector<uint8_t> PresentationStream(uint32_t format, uint32_t width, uint32_t height,
                                               const std::vector<uint8_t>& data) {
  std::vector<uint8_t> s = HexBytes("FF FF FF FF");
  AppendLe32(s, format);
  AppendLe32(s, 4);            // target device size: none
  AppendLe32(s, 1);            // aspect: content
  AppendLe32(s, 0xFFFFFFFF);   // lindex
  AppendLe32(s, 2);            // advise flags
  AppendLe32(s, 0);            // reserved
  AppendLe32(s, width);
  AppendLe32(s, height);
  AppendLe32(s, uint32_t(data.size()));
  s.insert(s.end(), data.begin(), data.end());
  return s;
}

// A Windows metafile filling its 100 x 100 window with a red rectangle.
inline std::vector<uint8_t> RedSquareWmf() {
  return HexBytes(
      "01 00 09 00 00 03 28 00 00 00 01 00 07 00 00 00 00 00"  // header: 40 words, 1 object, largest 7
      " 05 00 00 00 0B 02 00 00 00 00"                          // SETWINDOWORG 0, 0
      " 05 00 00 00 0C 02 64 00 64 00"                          // SETWINDOWEXT 100 x 100
      " 07 00 00 00 FC 02 00 00 FF 00 00 00 00 00"              // CREATEBRUSHINDIRECT solid red
      " 04 00 00 00 2D 01 00 00"                                // SELECTOBJECT 0
      " 07 00 00 00 1B 04 64 00 64 00 00 00 00 00"              // RECTANGLE (0, 0, 100, 100)
      " 03 00 00 00 00 00");                                    // EOF
}

// A 2 x 2 green bitmap, packed: the info header, then two padded rows.
inline std::vector<uint8_t> GreenPackedDib() {
  std::vector<uint8_t> dib = HexBytes(
      "28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 10 00 00 00"
      " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  for (int row = 0; row < 2; ++row) {
    const std::vector<uint8_t> pixels = HexBytes("00 FF 00 00 FF 00 00 00");
    dib.insert(dib.end(), pixels.begin(), pixels.end());
  }
  return dib;
}

inline std::vector<uint8_t> MetafilePresentation(uint32_t width, uint32_t height) {
  return PresentationStream(3, width, height, RedSquareWmf());
}

inline std::vector<uint8_t> DibPresentation(uint32_t width, uint32_t height) {
  return PresentationStream(8, width, height, GreenPackedDib());
}

// An item's storage: the object stream, the presentation and the server's data.
inline std::vector<uint8_t> OleStorage(const std::vector<uint8_t>& presentation) {
  return CCompoundFile::Write({{"\x01Ole", std::vector<uint8_t>(20, 0)},
                               {"\x02OlePres000", presentation},
                               {"CONTENTS", std::vector<uint8_t>(64, 0x5A)}});
}
