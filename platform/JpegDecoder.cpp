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

constexpr uint8_t kZigZagToNatural[kBlockSamples] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

bool IsRestart(uint8_t m) { return m >= kRst0 && m <= kRst7; }
// Segments both walks step over by their length field.
bool IsSkipped(uint8_t m) { return m == kJpg || m == kDac || (m >= kDnl && m <= kApp15 && m != kDri) || m == kCom; }
bool IsFrame(uint8_t m) { return m >= kSof0 && m <= kFrameLast && m != kDht && m != kJpg && m != kDac; }
bool IsBadCode(uint8_t m) { return (m >= 0x01 && m <= 0xBF) || (m >= 0xF0 && m <= 0xFD); }

uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

// The first 0xFF at or after from, or end.
size_t FindFill(const uint8_t* data, size_t from, size_t end) {
  if (from >= end) return end;
  const void* at = std::memchr(data + from, kFill, end - from);
  return at == nullptr ? end : size_t(static_cast<const uint8_t*>(at) - data);
}

void Put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace

// Takes entropy-coded bits most significant first, from a buffer kept
// filled eight bytes at a time; past a marker or the end of the data it
// holds zeros, and Overrun tells when a code or value reached into them.
// It answers for its position as a reader that takes a byte only when a bit
// of it is asked for and looks kLookAhead bits ahead at every code: where
// such a reader stops decides which restart marker a damaged scan is checked
// against.
class CJpegDecoderBits {
 public:
  static constexpr int kLookAhead = 9;
  // Bits a code and its value may take together.
  static constexpr int kWanted = 32;

  CJpegDecoderBits(const uint8_t* data, size_t pos, size_t size) : m_data(data), m_pos(pos), m_size(size) {}

  // At least kWanted bits, real or past the marker, and the start of a code.
  void StartCode() {
    if (m_count < kWanted) Refill();
    m_codeCount = m_count;
  }
  uint32_t Peek(int count) const { return uint32_t(m_bits >> (64 - count)); }
  void Skip(int count) {
    m_bits <<= count;
    m_count -= count;
  }
  // The real bits not yet taken, before the marker.
  int Left() const { return m_count - m_padding; }
  bool Overrun() const { return m_count < m_padding; }
  // The first byte the byte-wise reader has not taken; the bits left of the
  // last one taken are padding.
  size_t BytePosition() const {
    const int left = Left();
    const int wanted = std::max(0, kLookAhead - (m_codeCount - m_count));
    // Bytes are taken whole: from the position up to a byte boundary at
    // least as far as the last code looked.
    const int toBoundary = left & 7;
    const int taken = wanted <= toBoundary ? toBoundary : toBoundary + ((wanted - toBoundary + 7) & ~7);
    const int ahead = std::max(0, left - taken) / 8;
    return m_pos - size_t(ahead) - size_t(std::popcount(m_stuffed & ((uint64_t(1) << ahead) - 1)));
  }
  void Restart(size_t pos) {
    m_pos = pos;
    m_bits = 0;
    m_count = m_padding = m_codeCount = 0;
    m_stuffed = 0;
    m_atMarker = false;
  }

 private:
  // Fills the buffer to more than 56 bits, eight bytes at once while none
  // of them is a fill byte.
  void Refill() {
    while (m_count <= 56) {
      if (m_atMarker) {
        const int zeros = (64 - m_count) & ~7;
        m_count += zeros;
        m_padding += zeros;
        return;
      }
      const int room = (64 - m_count) / 8;
      if (m_size - m_pos >= 8) {
        uint64_t word;
        std::memcpy(&word, m_data + m_pos, 8);
        word = __builtin_bswap64(word);
        if (!HasFillByte(word)) {
          m_bits |= (word >> (64 - 8 * room)) << (64 - m_count - 8 * room);
          m_stuffed <<= room;
          m_count += 8 * room;
          m_pos += size_t(room);
          continue;
        }
      }
      TakeByte();
    }
  }
  void TakeByte() {
    if (m_pos >= m_size) {
      m_atMarker = true;
      return;
    }
    const uint8_t byte = m_data[m_pos];
    bool stuffed = false;
    if (byte == kFill) {
      if (m_pos + 1 >= m_size || m_data[m_pos + 1] != kStuffing) {
        m_atMarker = true;
        return;
      }
      m_pos += 2;
      stuffed = true;
    } else {
      ++m_pos;
    }
    m_bits |= uint64_t(byte) << (56 - m_count);
    m_stuffed = (m_stuffed << 1) | uint64_t(stuffed);
    m_count += 8;
  }
  static bool HasFillByte(uint64_t word) {
    const uint64_t inverted = ~word;
    return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
  }

  const uint8_t* m_data;
  size_t m_pos;
  size_t m_size;
  // The bits, the next one highest; below them zeros.
  uint64_t m_bits = 0;
  // One bit per byte in the buffer, the newest lowest: it came as 0xFF 0x00.
  uint64_t m_stuffed = 0;
  int m_count = 0;
  // The zeros past the marker among the count.
  int m_padding = 0;
  // The count where the last code started.
  int m_codeCount = 0;
  bool m_atMarker = false;
};

namespace {

// The symbol of a code longer than the fast look-up, trying each length.
int DecodeLongSymbol(CJpegDecoderBits& bits, const CJpegHuffman& table, int* symbol) {
  for (int length = std::max(table.ShortestLength(), CJpegHuffman::kFastBits + 1);
       length <= CJpegHuffman::kMaxCodeLength; ++length) {
    if (length > bits.Left()) return kJpegMarkerInData;
    const int found = table.Lookup(length, bits.Peek(length));
    if (found >= 0) {
      bits.Skip(length);
      *symbol = found;
      return kJpegOk;
    }
  }
  return kJpegBadCode;
}

// The symbol of the next code, whose first bits found that entry.
inline int DecodeSymbol(CJpegDecoderBits& bits, const CJpegHuffman& table, const CJpegHuffman::SFast& fast,
                        int* symbol) {
  if (fast.codeLength == 0) return DecodeLongSymbol(bits, table, symbol);
  bits.Skip(fast.codeLength);
  *symbol = fast.symbol;
  return kJpegOk;
}

// A value of that many bits, extended to its sign.
inline int32_t Receive(CJpegDecoderBits& bits, int size) {
  if (size == 0) return 0;
  int32_t v = int32_t(bits.Peek(size));
  bits.Skip(size);
  if (v < (1 << (size - 1))) v -= (1 << size) - 1;
  return v;
}

// A code or value that ran past the marker is what went wrong first.
int Fault(const CJpegDecoderBits& bits, int result) { return bits.Overrun() ? int(kJpegMarkerInData) : result; }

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
    m_folded = std::make_unique<JpegFoldedBases>();
    if (!FoldJpegBases(m_idct.data(), m_folded.get())) m_folded.reset();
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
  if (m_size < 2) return false;
  for (size_t i = FindFill(m_data, *at, m_size - 1); i < m_size - 1; i = FindFill(m_data, i + 1, m_size - 1)) {
    // A fill byte before a marker is one more 0xFF.
    if (m_data[i + 1] == kFill) continue;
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
  size_t j = FindFill(m_data, start, m_size);
  while (j < m_size && (j + 1 == m_size || m_data[j + 1] == kStuffing || IsRestart(m_data[j + 1])))
    j = FindFill(m_data, j + 1, m_size);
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
    PrepareConversion();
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
  component.spread = component.h == m_hMax       ? EJpegSpread::kFull
                     : 2 * component.h == m_hMax ? EJpegSpread::kDoubled
                                                 : EJpegSpread::kPicked;
}

int CJpegDecoder::DecodeScan(size_t start, bool convert, size_t* end) {
  CJpegDecoderBits bits(m_data, start, m_size);
  for (int c = 0; c < m_nComponents; ++c) m_components[size_t(c)].predictor = 0;
  const int64_t mcuCount = int64_t(m_mcusPerRow) * m_mcuRows;
  int restart = 0, mcuX = 0, mcuY = 0;
  for (int64_t n = 0; n < mcuCount; ++n) {
    // Without a conversion one MCU's samples are kept at a time.
    const int inStrip = convert ? mcuX % m_stripMcus : 0;
    int32_t* mcuSamples = m_mcuSamples.data() + size_t(inStrip) * size_t(m_blocksPerMcu) * kBlockSamples;
    uint32_t largest = 0;
    for (int c = 0; c < m_nComponents; ++c) {
      SComponent& component = m_components[size_t(c)];
      for (int b = 0; b < component.h * component.v; ++b) {
        int32_t* samples = mcuSamples + size_t(component.firstBlock + b) * kBlockSamples;
        uint32_t blockLargest = 0;
        if (const int result = DecodeBlock(bits, component, samples, &blockLargest); result != kJpegOk) return result;
        largest = std::max(largest, blockLargest);
      }
    }
    if (convert) {
      m_largest[size_t(inStrip)] = largest;
      if (inStrip + 1 == m_stripMcus || mcuX + 1 == m_mcusPerRow) ConvertStrip(mcuX - inStrip, mcuY);
    }
    if (++mcuX == m_mcusPerRow) {
      mcuX = 0;
      ++mcuY;
    }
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

int CJpegDecoder::DecodeBlock(CJpegDecoderBits& reader, SComponent& component, int32_t* samples, uint32_t* largest) {
  // A copy the compiler keeps in registers.
  CJpegDecoderBits bits = reader;
  const int result = DecodeCoefficients(bits, component, samples, largest);
  reader = bits;
  return result;
}

inline int CJpegDecoder::DecodeCoefficients(CJpegDecoderBits& bits, SComponent& component, int32_t* samples, uint32_t* largest) {
  const uint8_t* quant = m_quant[size_t(component.quantId)];
  SJpegBlockCoefficients block;
  // The mask in a register while the block is read.
  uint64_t mask = 0;
  auto add = [&block, &mask](int naturalIndex, int16_t coefficient) {
    block.value[size_t(naturalIndex)] = coefficient;
    mask |= uint64_t(coefficient != 0) << naturalIndex;
  };
  const CJpegHuffman& dc = *m_huffman[size_t(component.dcTable)];
  bits.StartCode();
  const CJpegHuffman::SFast& dcFast = dc.LookupFast(bits.Peek(CJpegHuffman::kFastBits));
  int32_t diff = 0;
  if (dcFast.length != 0 && dcFast.symbol <= 0x0F) {
    // The difference's bits came with its code.
    bits.Skip(dcFast.length);
    diff = dcFast.value;
  } else {
    int symbol = 0;
    if (const int r = DecodeSymbol(bits, dc, dcFast, &symbol); r != kJpegOk) return Fault(bits, r);
    // A baseline difference has at most 11 bits; no code may ask for more than 16.
    if (symbol > kMaxDcCategory) return Fault(bits, kJpegBadCode);
    diff = Receive(bits, symbol);
  }
  component.predictor += diff;
  // Coefficients are kept in 16 bits, which also keeps every sample sum of
  // 64 products with the basis (below 1024 in size) inside 32 bits.
  add(0, int16_t(component.predictor * quant[0]));
  const CJpegHuffman& ac = *m_huffman[size_t(kHuffmanTableIds + component.acTable)];
  for (int k = 1; k < kBlockSamples;) {
    bits.StartCode();
    const CJpegHuffman::SFast& fast = ac.LookupFast(bits.Peek(CJpegHuffman::kFastBits));
    // Most coefficients, the end of block and runs of zeros come whole.
    if (fast.length != 0) {
      bits.Skip(fast.length);
      k += fast.run;
      if (k < kBlockSamples) add(kZigZagToNatural[k], int16_t(fast.value * quant[k]));
      ++k;
      continue;
    }
    int symbol = 0;
    if (const int r = DecodeSymbol(bits, ac, fast, &symbol); r != kJpegOk) return Fault(bits, r);
    if (symbol == kEndOfBlock) break;
    if (symbol == kSixteenZeros) {
      k += 16;
      continue;
    }
    k += symbol >> 4;
    const int32_t value = Receive(bits, symbol & 0x0F);
    if (k < kBlockSamples) add(kZigZagToNatural[k], int16_t(value * quant[k]));
    ++k;
  }
  if (bits.Overrun()) return kJpegMarkerInData;
  block.mask = mask;
  *largest = SumBlock(block, samples);
  return kJpegOk;
}

uint32_t CJpegDecoder::SumBlock(const SJpegBlockCoefficients& block, int32_t* samples) const {
  if (m_flatDc != 0 && block.mask <= 1) {
    const int32_t level = block.mask == 0 ? 0 : m_flatDc * block.value[0];
    std::fill_n(samples, kBlockSamples, level);
    return level < 0 ? 0u - uint32_t(level) : uint32_t(level);
  }
  if (m_folded) return SumJpegFolded(*m_folded, block, samples);
  SumJpegBasesPlain(m_idct.data(), block, samples);
  uint32_t largest = 0;
  for (int i = 0; i < kBlockSamples; ++i)
    largest = std::max(largest, samples[i] < 0 ? 0u - uint32_t(samples[i]) : uint32_t(samples[i]));
  return largest;
}

void CJpegDecoder::PrepareConversion() {
  SJpegMcuRow& row = m_conversion;
  row.components = m_nComponents == 1 ? 1 : 3;
  for (int c = 0; c < row.components; ++c) {
    const SComponent& component = m_components[size_t(c)];
    row.planes[c] = SJpegPlane{component.rowOffset.data(), component.columnOffset.data(), component.spread};
  }
  row.mcuWidth = 8 * m_hMax;
  row.mcuSamples = m_blocksPerMcu * kBlockSamples;
  row.stride = -ptrdiff_t(m_width) * 4;
  // A frame can count no MCUs across: its strip holds one all the same.
  m_stripMcus = std::max(1, std::min(kStripSampleBytes / (row.mcuSamples * int(sizeof(int32_t))), m_mcusPerRow));
  m_mcuSamples.assign(size_t(m_stripMcus) * size_t(row.mcuSamples), 0);
  m_largest.assign(size_t(m_stripMcus), 0);
  row.largest = m_largest.data();
}

void CJpegDecoder::ConvertStrip(int firstMcu, int mcuY) {
  SJpegMcuRow& row = m_conversion;
  const int x0 = firstMcu * row.mcuWidth, y0 = mcuY * 8 * m_vMax;
  // Pixels of MCUs beyond the right or bottom edge are dropped; a frame
  // whose first component's sampling counts fewer MCUs than the image
  // needs leaves the pixels past them 0.
  row.width = std::min(m_stripMcus * row.mcuWidth, std::min(m_width, m_mcusPerRow * row.mcuWidth) - x0);
  row.height = std::min(8 * m_vMax, m_height - y0);
  if (row.width <= 0 || row.height <= 0) return;
  // Rows from the top are stored from the bottom; the pixels start 58 bytes
  // into the file, off any 4-byte boundary.
  row.out = m_file.data() + kPixelsOffset + (size_t(m_height - 1 - y0) * size_t(m_width) + size_t(x0)) * 4;
  ConvertJpegMcuRow(row, m_mcuSamples.data());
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
  const bool flat = std::all_of(m_idct.begin(), m_idct.begin() + kBlockSamples, [&](int16_t b) { return b == m_idct[0]; });
  m_flatDc = flat ? m_idct[0] : 0;
}
