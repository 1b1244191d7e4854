#include "platform/JpegDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/JpegBlockSums.h"
#include "platform/JpegCodes.h"

namespace {

enum Marker : uint8_t {
  kStuffing = 0x00,
  kSof0 = 0xC0,
  kDht = 0xC4,
  kJpg = 0xC8,
  kDac = 0xCC,
  kFrameLast = 0xCF,
  kRst0 = 0xD0,
  kRst7 = 0xD7,
  kSoi = 0xD8,
  kEoi = 0xD9,
  kSos = 0xDA,
  kDqt = 0xDB,
  kDnl = 0xDC,
  kDri = 0xDD,
  kApp15 = 0xEF,
  kCom = 0xFE,
  kFill = 0xFF,
};

constexpr int kBlockSamples = 64;
constexpr int kQuantRecordSize = 65;
constexpr int kHuffmanTableIds = 2;
constexpr int kMaxSamplingFactor = 4;
constexpr int kMaxQuantId = 3;
constexpr int kMaxDcCategory = 16;
constexpr int kEndOfBlock = 0x00;
constexpr int kSixteenZeros = 0xF0;
constexpr int kIdctScale = 1024;
// Fixed-point colour conversion: samples are 4096 times the level, and the
// JFIF factors are taken times 1024 (1.402, 0.344, 0.714, 1.772).
constexpr int64_t kLevelShift = 128 * 4096;
constexpr int64_t kCrToRed = 1436, kCbToGreen = 352, kCrToGreen = 731, kCbToBlue = 1815;
constexpr int kColourShift = 22;

constexpr uint8_t kZigZagToNatural[kBlockSamples] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The loops over samples run on the widest vector unit the processor has;
// without one the plain build of the same code runs.
#define VEXEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))

bool IsRestart(uint8_t m) { return m >= kRst0 && m <= kRst7; }
// Segments both walks step over by their length field.
bool IsSkipped(uint8_t m) { return m == kJpg || m == kDac || (m >= kDnl && m <= kApp15 && m != kDri) || m == kCom; }
bool IsFrame(uint8_t m) { return m >= kSof0 && m <= kFrameLast && m != kDht && m != kJpg && m != kDac; }
bool IsBadCode(uint8_t m) { return (m >= 0x01 && m <= 0xBF) || (m >= 0xF0 && m <= 0xFD); }

uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

// 0 below 0, 255 from 2^30 on, else the value shifted: the same as the
// shifted value held to 0..255, which needs no branch.
uint8_t Clamp(int64_t value) { return uint8_t(std::clamp<int64_t>(value >> kColourShift, 0, 255)); }

uint32_t Pixel(uint8_t blue, uint8_t green, uint8_t red) { return uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16; }

// Runs of a block's 64 samples: a fixed count the compiler vectorises.
constexpr int kRun = 64;

// (s + 128 · 4096) · 1024 >> 22 is (s + 128 · 4096) >> 12, and it is below 0
// or from 2^30 on exactly when the shifted value is outside 0..255: exact in
// 32 bits for every sample sum.
VEXEL_VECTOR_CLONES void ConvertGreyLine(const int32_t* grey, int count, uint32_t* out) {
  for (int at = 0; at < count; at += kRun) {
    for (int x = at; x < at + kRun; ++x) {
      const uint8_t g = uint8_t(std::clamp((grey[x] + int32_t(kLevelShift)) >> (kColourShift - 10), 0, 255));
      out[x] = Pixel(g, g, g);
    }
  }
}

// Samples of at most 2^19 in size keep every sum below 2^31 (green once
// its chroma part is held above -2^30, past which green is white anyway),
// so such lines convert in 32 bits; others take 64.
constexpr int32_t kNarrowSample = 1 << 19;
constexpr int32_t kGreenChromaFloor = -(1 << 30) + 1;

VEXEL_VECTOR_CLONES bool AllNarrow(const int32_t* line, int width) {
  int32_t low = 0, high = 0;
  for (int at = 0; at < width; at += kRun) {
    for (int x = at; x < at + kRun; ++x) {
      low = std::min(low, line[x]);
      high = std::max(high, line[x]);
    }
  }
  return low >= -kNarrowSample && high <= kNarrowSample;
}

VEXEL_VECTOR_CLONES void ConvertColourLine(const int32_t* ys, const int32_t* cbs, const int32_t* crs, int width, uint32_t* out) {
  if (AllNarrow(ys, width) && AllNarrow(cbs, width) && AllNarrow(crs, width)) {
    for (int at = 0; at < width; at += kRun) {
      for (int x = at; x < at + kRun; ++x) {
      const int32_t luma = (ys[x] + int32_t(kLevelShift)) * kIdctScale;
      const int32_t cb = cbs[x], cr = crs[x];
      const int32_t chroma = std::max(int32_t(kCbToGreen) * cb + int32_t(kCrToGreen) * cr, kGreenChromaFloor);
      out[x] = Pixel(uint8_t(std::clamp((luma + int32_t(kCbToBlue) * cb) >> kColourShift, 0, 255)),
                     uint8_t(std::clamp((luma - chroma) >> kColourShift, 0, 255)),
                     uint8_t(std::clamp((luma + int32_t(kCrToRed) * cr) >> kColourShift, 0, 255)));
      }
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    const int64_t luma = (ys[x] + kLevelShift) * kIdctScale;
    const int64_t cb = cbs[x], cr = crs[x];
    out[x] = Pixel(Clamp(luma + kCbToBlue * cb), Clamp(luma - kCbToGreen * cb - kCrToGreen * cr),
                   Clamp(luma + kCrToRed * cr));
  }
}

void Put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace

// Takes entropy-coded bits most significant first. It reads ahead up to the
// next marker, but answers for its position as a reader that takes a byte
// only when a bit of it is needed: where such a reader stops decides which
// restart marker a damaged scan is checked against.
class CJpegDecoderBits {
 public:
  CJpegDecoderBits(const uint8_t* data, size_t pos, size_t size) : m_data(data), m_pos(pos), m_size(size) {}

  // False at a marker or the end of the data.
  bool Need(int count) {
    if (m_taken >= count) return true;
    if (m_count < count) Refill();
    if (m_count < count) {
      // A byte-wise reader takes every byte up to the marker.
      m_taken = m_count;
      return false;
    }
    m_taken += (count - m_taken + 7) & ~7;
    return true;
  }
  uint32_t Peek(int count) const { return uint32_t(m_bits >> (m_count - count)) & ((1u << count) - 1); }
  void Skip(int count) {
    m_count -= count;
    m_taken -= count;
  }
  // The first byte a byte-wise reader has not taken; the bits left of the
  // last one taken are padding.
  size_t BytePosition() const {
    const int ahead = (m_count - m_taken) / 8;
    return m_pos - size_t(ahead) - size_t(std::popcount(m_stuffed & ((uint64_t(1) << ahead) - 1)));
  }
  void Restart(size_t pos) {
    m_pos = pos;
    m_count = m_taken = 0;
    m_stuffed = 0;
  }

 private:
  // Fills the buffer to more than 56 bits where the data allows, eight bytes
  // at once while none of them is a fill byte.
  void Refill() {
    while (m_count <= 56) {
      const int room = (64 - m_count) / 8;
      if (m_size - m_pos >= 8) {
        uint64_t word;
        std::memcpy(&word, m_data + m_pos, 8);
        word = __builtin_bswap64(word);
        if (!HasFillByte(word)) {
          m_bits = room == 8 ? word : (m_bits << (8 * room)) | (word >> (64 - 8 * room));
          m_stuffed = room == 8 ? 0 : m_stuffed << room;
          m_count += 8 * room;
          m_pos += size_t(room);
          continue;
        }
      }
      if (!TakeByte()) return;
    }
  }
  bool TakeByte() {
    if (m_pos >= m_size) return false;
    const uint8_t byte = m_data[m_pos];
    bool stuffed = false;
    if (byte == kFill) {
      if (m_pos + 1 >= m_size || m_data[m_pos + 1] != kStuffing) return false;
      m_pos += 2;
      stuffed = true;
    } else {
      ++m_pos;
    }
    m_bits = (m_bits << 8) | byte;
    m_stuffed = (m_stuffed << 1) | uint64_t(stuffed);
    m_count += 8;
    return true;
  }
  static bool HasFillByte(uint64_t word) {
    const uint64_t inverted = ~word;
    return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
  }

  const uint8_t* m_data;
  size_t m_pos;
  size_t m_size;
  uint64_t m_bits = 0;
  // One bit per byte in the buffer, the newest lowest: it came as 0xFF 0x00.
  uint64_t m_stuffed = 0;
  int m_count = 0;
  // The bits in the buffer that the byte-wise reader would hold: the
  // buffer ahead of them is a whole number of bytes.
  int m_taken = 0;
};

namespace {

// The symbol of the next code, trying each length from the table's shortest.
int DecodeSymbol(CJpegDecoderBits& bits, const CJpegHuffman& table, int* symbol) {
  // Most codes are short: one look at the next bits finds them, where the
  // data has that many bits before its next marker.
  int first = table.ShortestLength();
  if (bits.Need(CJpegHuffman::kFastBits)) {
    const CJpegHuffman::SFast fast = table.LookupFast(bits.Peek(CJpegHuffman::kFastBits));
    if (fast.length != 0) {
      bits.Skip(fast.length);
      *symbol = fast.symbol;
      return kJpegOk;
    }
    // No shorter code starts these bits: the codes are a prefix code.
    first = std::max(first, CJpegHuffman::kFastBits + 1);
  }
  for (int length = first; length <= CJpegHuffman::kMaxCodeLength; ++length) {
    if (!bits.Need(length)) return kJpegMarkerInData;
    const int found = table.Lookup(length, bits.Peek(length));
    if (found >= 0) {
      bits.Skip(length);
      *symbol = found;
      return kJpegOk;
    }
  }
  return kJpegBadCode;
}

// A value of that many bits, extended to its sign.
int Receive(CJpegDecoderBits& bits, int size, int32_t* value) {
  if (size == 0) {
    *value = 0;
    return kJpegOk;
  }
  if (!bits.Need(size)) return kJpegMarkerInData;
  int32_t v = int32_t(bits.Peek(size));
  bits.Skip(size);
  if (v < (1 << (size - 1))) v -= (1 << size) - 1;
  *value = v;
  return kJpegOk;
}

}  // namespace

CJpegDecoder::CJpegDecoder() = default;
CJpegDecoder::~CJpegDecoder() = default;

int CJpegDecoder::Decode(const uint8_t* data, size_t size) {
  m_data = data;
  m_size = size;
  m_file.clear();
  if (const int result = PreScan(); result != kJpegOk) return result;
  try {
    m_huffman.clear();
    for (int i = 0; i < 2 * kHuffmanTableIds; ++i) m_huffman.push_back(std::make_unique<CJpegHuffman>());
    BuildIdctTable();
  } catch (const std::bad_alloc&) {
    return kJpegNoMemory;
  }
  const int result = MainWalk();
  m_huffman.clear();
  m_mcuSamples = {};
  if (result != kJpegOk) m_file = {};
  return result;
}

bool CJpegDecoder::Segment(size_t markerAt, size_t* length) const {
  if (m_size - markerAt < 4) return false;
  const size_t field = Be16(m_data + markerAt + 2);
  if (field < 2 || m_size - markerAt - 2 < field) return false;
  *length = field - 2;
  return true;
}

bool CJpegDecoder::NextMarker(size_t* at, uint8_t* code) const {
  for (size_t i = *at; i + 1 < m_size; ++i) {
    // A fill byte before a marker is one more 0xFF.
    if (m_data[i] != kFill || m_data[i + 1] == kFill) continue;
    *at = i;
    *code = m_data[i + 1];
    return true;
  }
  return false;
}

int CJpegDecoder::PreScan() const {
  if (m_data == nullptr || m_size == 0) return kJpegNoStart;
  bool soi = false, eoi = false, sos = false, dht = false, dqt = false;
  int frame = 0;
  size_t i = 0;
  uint8_t m = 0;
  while (NextMarker(&i, &m)) {
    if (m == kStuffing || IsRestart(m)) {
      i += 2;
      continue;
    }
    if (m == kSoi || m == kEoi) {
      bool& seen = m == kSoi ? soi : eoi;
      if (seen) return m == kSoi ? kJpegSecondStart : kJpegSecondEnd;
      seen = true;
      i += 2;
      continue;
    }
    if (m == kSos) {
      if (sos) return kJpegSecondScan;
      sos = true;
    } else if (m == kDht) {
      dht = true;
    } else if (m == kDqt) {
      dqt = true;
    } else if (IsFrame(m)) {
      if (frame != 0) return kJpegSecondFrame;
      frame = m;
    } else if (!IsSkipped(m) && m != kDri) {
      return kJpegBadMarker;
    }
    // A segment that the end of the data cuts ends the walk there, as
    // skipping it would: what it lacks is reported below.
    if (m_size - i < 4 || m_size - i - 2 < Be16(m_data + i + 2)) break;
    size_t length = 0;
    if (!Segment(i, &length)) return kJpegMalformed;
    i += 4 + length;
  }
  if (!soi) return kJpegNoStart;
  if (!eoi) return kJpegNoEnd;
  if (!sos) return kJpegNoScan;
  if (!dht) return kJpegNoHuffmanTable;
  if (!dqt) return kJpegNoQuantTable;
  if (frame == 0) return kJpegNoFrame;
  if (frame != kSof0) return kJpegNotBaseline;
  return kJpegOk;
}

int CJpegDecoder::MainWalk() {
  size_t i = 0;
  uint8_t m = 0;
  while (NextMarker(&i, &m)) {
    if (m == kStuffing || m == kSoi || m == kEoi) {
      if (m == kEoi) m_restartInterval = 0;
      i += 2;
      continue;
    }
    if (IsRestart(m)) return kJpegRestartOutsideScan;
    if (IsBadCode(m)) return kJpegBadMarker;
    if (IsFrame(m) && m != kSof0) return kJpegOtherFrame;
    size_t length = 0;
    if (!Segment(i, &length)) return kJpegMalformed;
    const size_t at = i + 4;
    size_t next = at + length;
    int result = kJpegOk;
    switch (m) {
      case kSof0: result = ReadFrame(at, length); break;
      case kDht: result = ReadHuffmanTables(at, length); break;
      case kDqt: result = ReadQuantTables(at, length); break;
      case kDri: result = ReadRestartInterval(at, length); break;
      case kSos: result = ReadScan(at, length, &next); break;
      default: break;  // the skipped segments
    }
    if (result != kJpegOk) return result;
    i = next;
  }
  return kJpegOk;
}

int CJpegDecoder::ReadFrame(size_t at, size_t length) {
  const uint8_t* d = m_data + at;
  if (length < 6) return kJpegMalformed;
  m_height = int(Be16(d + 1));
  m_width = int(Be16(d + 3));
  if (m_width == 0 || m_height == 0) return kJpegEmptyImage;
  m_nComponents = d[5];
  if (m_nComponents == 0 || m_nComponents > kMaxComponents || length < 6 + 3 * size_t(m_nComponents))
    return kJpegMalformed;
  m_blocksPerMcu = 0;
  m_hMax = m_vMax = 1;
  for (int c = 0; c < m_nComponents; ++c) {
    SComponent& component = m_components[size_t(c)];
    const uint8_t* spec = d + 6 + 3 * c;
    component.h = spec[1] >> 4;
    component.v = spec[1] & 0x0F;
    component.quantId = spec[2];
    if (component.h < 1 || component.h > kMaxSamplingFactor || component.v < 1 || component.v > kMaxSamplingFactor ||
        component.quantId > kMaxQuantId)
      return kJpegMalformed;
    component.firstBlock = m_blocksPerMcu;
    m_blocksPerMcu += component.h * component.v;
    m_hMax = std::max(m_hMax, component.h);
    m_vMax = std::max(m_vMax, component.v);
  }
  // A scan of one component is not interleaved: each MCU is one block
  // whatever the sampling factors say, and the component has full size.
  if (m_nComponents == 1) {
    m_components[0].h = m_components[0].v = 1;
    m_blocksPerMcu = 1;
    m_hMax = m_vMax = 1;
  }
  if (m_blocksPerMcu > kMaxBlocksPerMcu) return kJpegMalformed;
  if (uint64_t(m_width) * uint64_t(m_height) > kMaxPixels) return kJpegNoMemory;
  const int h1 = m_components[0].h, v1 = m_components[0].v;
  m_mcusPerRow = ((h1 * m_width / m_hMax + 7) / 8 + h1 - 1) / h1;
  m_mcuRows = ((v1 * m_height / m_vMax + 7) / 8 + v1 - 1) / v1;
  try {
    m_mcuSamples.assign(size_t(m_blocksPerMcu) * kBlockSamples, 0);
  } catch (const std::bad_alloc&) {
    return kJpegNoMemory;
  }
  m_frameRead = true;
  return kJpegOk;
}

int CJpegDecoder::ReadHuffmanTables(size_t at, size_t length) {
  const size_t end = at + length;
  while (at < end) {
    if (end - at < 1 + CJpegHuffman::kMaxCodeLength) return kJpegMalformed;
    const int tableClass = m_data[at] >> 4, id = m_data[at] & 0x0F;
    if (tableClass > 1) return kJpegMalformed;
    if (id >= kHuffmanTableIds) return tableClass == 0 ? kJpegDcTableId : kJpegAcTableId;
    const std::span<const uint8_t, CJpegHuffman::kMaxCodeLength> counts(m_data + at + 1, CJpegHuffman::kMaxCodeLength);
    size_t total = 0;
    for (const uint8_t count : counts) total += count;
    at += 1 + CJpegHuffman::kMaxCodeLength;
    if (end - at < total) return kJpegMalformed;
    CJpegHuffman& table = *m_huffman[size_t(tableClass * kHuffmanTableIds + id)];
    if (size_t(table.Build(counts, std::span(m_data + at, total))) != total) return kJpegHuffmanCounts;
    at += total;
  }
  return kJpegOk;
}

int CJpegDecoder::ReadQuantTables(size_t at, size_t length) {
  if (length >= 1 && m_data[at] >= 16) return kJpegQuantPrecision;
  if (length % kQuantRecordSize != 0) return kJpegQuantLength;
  for (size_t record = at; record < at + length; record += kQuantRecordSize) {
    if (m_data[record] >= 16) return kJpegQuantPrecision;
    const int id = m_data[record] & 0x0F;
    if (id > kMaxQuantId) return kJpegMalformed;
    m_quant[size_t(id)] = m_data + record + 1;
  }
  return kJpegOk;
}

int CJpegDecoder::ReadRestartInterval(size_t at, size_t length) {
  if (length < 2) return kJpegMalformed;
  m_restartInterval = int(Be16(m_data + at));
  return kJpegOk;
}

int CJpegDecoder::ReadScan(size_t at, size_t length, size_t* end) {
  if (!m_frameRead) return kJpegScanBeforeFrame;
  const uint8_t* d = m_data + at;
  if (length < 1) return kJpegMalformed;
  const int count = d[0];
  if (length < 1 + 2 * size_t(count) + 3) return kJpegMalformed;
  if (count != m_nComponents) return kJpegPartialScan;
  for (int c = 0; c < count; ++c) {
    // Selectors are taken by position: the scan's i-th entry serves the frame's i-th component.
    SComponent& component = m_components[size_t(c)];
    const uint8_t selectors = d[2 + 2 * c];
    component.dcTable = selectors >> 4;
    component.acTable = selectors & 0x0F;
    if (component.dcTable >= kHuffmanTableIds) return kJpegDcTableId;
    if (component.acTable >= kHuffmanTableIds) return kJpegAcTableId;
    if (m_quant[size_t(component.quantId)] == nullptr) return kJpegMalformed;
  }
  const size_t start = at + length;
  if (start < m_size && m_data[start] == kFill) return kJpegMarkerInData;
  if (DataTooShortForBlocks(start)) return kJpegMarkerInData;
  const bool convert = m_nComponents == 1 || m_nComponents == 3;
  if (convert && !AllocateImage()) return kJpegNoMemory;
  if (const int result = DecodeScan(start, convert, end); result != kJpegOk) return result;
  return convert ? kJpegOk : kJpegComponentCount;
}

bool CJpegDecoder::DataTooShortForBlocks(size_t start) const {
  size_t j = start;
  while (j < m_size) {
    if (m_data[j] == kFill && j + 1 < m_size && m_data[j + 1] != kStuffing && !IsRestart(m_data[j + 1])) break;
    ++j;
  }
  const uint64_t blocks = uint64_t(m_mcusPerRow) * uint64_t(m_mcuRows) * uint64_t(m_blocksPerMcu);
  return uint64_t(j - start) * 8 < 2 * blocks;
}

bool CJpegDecoder::AllocateImage() {
  const uint64_t pixelBytes = uint64_t(m_width) * uint64_t(m_height) * 4;
  try {
    m_file.assign(kPixelsOffset + size_t(pixelBytes), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  uint8_t* p = m_file.data();
  p[0] = 'B';
  p[1] = 'M';
  Put32(p + 2, uint32_t(m_file.size()));
  Put32(p + 10, uint32_t(kPixelsOffset));
  uint8_t* info = p + 14;
  Put32(info, 40);
  Put32(info + 4, uint32_t(m_width));
  Put32(info + 8, uint32_t(m_height));
  info[12] = 1;   // planes
  info[14] = 32;  // bits per pixel
  // Compression, image size, resolutions and colour counts stay 0.
  try {
    for (int c = 0; c < m_nComponents; ++c) PrepareSampling(m_components[size_t(c)]);
    const size_t area = size_t(64) * size_t(m_hMax) * size_t(m_vMax);
    for (auto& plane : m_planes) plane.assign(area, 0);
    m_pixels.assign(area, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CJpegDecoder::PrepareSampling(SComponent& component) const {
  const int mcuWidth = 8 * m_hMax, mcuHeight = 8 * m_vMax;
  component.columnOffset.resize(size_t(mcuWidth));
  for (int x = 0; x < mcuWidth; ++x) {
    const int xi = x * component.h / m_hMax;
    component.columnOffset[size_t(x)] = (xi / 8) * kBlockSamples + xi % 8;
  }
  component.rowOffset.resize(size_t(mcuHeight));
  for (int y = 0; y < mcuHeight; ++y) {
    const int yi = y * component.v / m_vMax;
    component.rowOffset[size_t(y)] = (component.firstBlock + (yi / 8) * component.h) * kBlockSamples + (yi % 8) * 8;
  }
}

int CJpegDecoder::DecodeScan(size_t start, bool convert, size_t* end) {
  CJpegDecoderBits bits(m_data, start, m_size);
  for (int c = 0; c < m_nComponents; ++c) m_components[size_t(c)].predictor = 0;
  const int64_t mcuCount = int64_t(m_mcusPerRow) * m_mcuRows;
  int restart = 0;
  for (int64_t n = 0; n < mcuCount; ++n) {
    for (int c = 0; c < m_nComponents; ++c) {
      SComponent& component = m_components[size_t(c)];
      for (int b = 0; b < component.h * component.v; ++b) {
        int32_t* samples = &m_mcuSamples[size_t(component.firstBlock + b) * kBlockSamples];
        if (const int result = DecodeBlock(bits, component, samples); result != kJpegOk) return result;
      }
    }
    if (convert) ConvertMcu(int(n % m_mcusPerRow), int(n / m_mcusPerRow));
    if (m_restartInterval > 0 && (n + 1) % m_restartInterval == 0 && n + 1 != mcuCount) {
      const size_t at = bits.BytePosition();
      if (m_size - at < 2 || m_data[at] != kFill || m_data[at + 1] != kRst0 + restart) return kJpegRestartMissing;
      restart = (restart + 1) % 8;
      bits.Restart(at + 2);
      for (int c = 0; c < m_nComponents; ++c) m_components[size_t(c)].predictor = 0;
    }
  }
  *end = bits.BytePosition();
  return kJpegOk;
}

int CJpegDecoder::DecodeBlock(CJpegDecoderBits& bits, SComponent& component, int32_t* samples) {
  const uint8_t* quant = m_quant[size_t(component.quantId)];
  SJpegBlockCoefficients block;
  int symbol = 0;
  if (const int r = DecodeSymbol(bits, *m_huffman[size_t(component.dcTable)], &symbol); r != kJpegOk) return r;
  // A baseline difference has at most 11 bits; no code may ask for more than 16.
  if (symbol > kMaxDcCategory) return kJpegBadCode;
  int32_t diff = 0;
  if (const int r = Receive(bits, symbol, &diff); r != kJpegOk) return r;
  component.predictor += diff;
  // Coefficients are kept in 16 bits, which also keeps every sample sum of
  // 64 products with the basis (below 1024 in size) inside 32 bits.
  block.Add(0, int16_t(component.predictor * quant[0]));
  const CJpegHuffman& ac = *m_huffman[size_t(kHuffmanTableIds + component.acTable)];
  for (int k = 1; k < kBlockSamples;) {
    // Most coefficients come with their value in the next few bits.
    if (bits.Need(CJpegHuffman::kFastBits)) {
      const CJpegHuffman::SFastAc fast = ac.LookupFastAc(bits.Peek(CJpegHuffman::kFastBits));
      if (fast.length != 0) {
        bits.Skip(fast.length);
        k += fast.run;
        if (k < kBlockSamples) block.Add(kZigZagToNatural[k], int16_t(fast.value * quant[k]));
        ++k;
        continue;
      }
    }
    if (const int r = DecodeSymbol(bits, ac, &symbol); r != kJpegOk) return r;
    if (symbol == kEndOfBlock) break;
    if (symbol == kSixteenZeros) {
      k += 16;
      continue;
    }
    k += symbol >> 4;
    int32_t value = 0;
    if (const int r = Receive(bits, symbol & 0x0F, &value); r != kJpegOk) return r;
    if (k < kBlockSamples) block.Add(kZigZagToNatural[k], int16_t(value * quant[k]));
    ++k;
  }
  SumJpegBases(m_idct.data(), block, samples);
  return kJpegOk;
}


void CJpegDecoder::GatherPlane(const SComponent& component, int32_t* plane) const {
  const int mcuWidth = 8 * m_hMax, mcuHeight = 8 * m_vMax;
  const int32_t* samples = m_mcuSamples.data();
  for (int y = 0; y < mcuHeight; ++y) {
    const int32_t* row = samples + component.rowOffset[size_t(y)];
    int32_t* line = plane + y * mcuWidth;
    if (component.h == m_hMax) {
      // Full resolution across: each block's row is 8 samples in a row.
      for (int block = 0; block < component.h; ++block) std::memcpy(line + 8 * block, row + block * kBlockSamples, 8 * 4);
    } else if (2 * component.h == m_hMax) {
      // Half resolution across, as 4:2:0 and 4:2:2 chroma: each sample twice.
      for (int block = 0; block < component.h; ++block) {
        const int32_t* source = row + block * kBlockSamples;
        for (int x = 0; x < 16; ++x) line[16 * block + x] = source[x >> 1];
      }
    } else {
      for (int x = 0; x < mcuWidth; ++x) line[x] = row[component.columnOffset[size_t(x)]];
    }
  }
}

void CJpegDecoder::ConvertMcu(int mcuX, int mcuY) {
  const int mcuWidth = 8 * m_hMax, mcuHeight = 8 * m_vMax, area = mcuWidth * mcuHeight;
  const int x0 = mcuX * mcuWidth, y0 = mcuY * mcuHeight;
  const int width = std::min(mcuWidth, m_width - x0), height = std::min(mcuHeight, m_height - y0);
  // The MCU's samples are picked into one plane per component first, so
  // that the arithmetic runs over plain arrays; an MCU of one block per
  // component already is those planes.
  const int planes = m_nComponents == 1 ? 1 : 3;
  const int32_t* plane[3] = {};
  for (int c = 0; c < planes; ++c) {
    const SComponent& component = m_components[size_t(c)];
    if (area == kBlockSamples) {
      plane[c] = m_mcuSamples.data() + size_t(component.firstBlock) * kBlockSamples;
    } else {
      GatherPlane(component, m_planes[size_t(c)].data());
      plane[c] = m_planes[size_t(c)].data();
    }
  }
  uint32_t* pixels = m_pixels.data();
  if (planes == 1) {
    ConvertGreyLine(plane[0], area, pixels);
  } else {
    ConvertColourLine(plane[0], plane[1], plane[2], area, pixels);
  }
  for (int y = 0; y < height; ++y) {
    // The pixels start 58 bytes into the file, off any 4-byte boundary.
    std::memcpy(m_file.data() + kPixelsOffset + (size_t(m_height - 1 - (y0 + y)) * m_width + x0) * 4,
                pixels + y * mcuWidth, size_t(width) * 4);
  }
}

void CJpegDecoder::BuildIdctTable() {
  m_idct.resize(size_t(kBlockSamples) * kBlockSamples);
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) {
      // C(u)·C(v) as one exact factor, so that no rounding of two square
      // roots makes the DC entry fall short of 512.
      const double factor = u == 0 && v == 0 ? 0.5 : (u == 0 || v == 0) ? M_SQRT1_2 : 1.0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const double value = factor * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16) *
                               kIdctScale;
          // A value a rounding error away from a whole number is that number.
          const double whole = std::round(value);
          m_idct[size_t(v * 8 + u) * kBlockSamples + size_t(y * 8 + x)] =
              int16_t(std::abs(value - whole) < 1e-6 ? whole : std::trunc(value));
        }
      }
    }
  }
}
