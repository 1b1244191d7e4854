#pragma once
// One decoding of a baseline JPEG (sequential DCT, Huffman coded, one
// interleaved scan of every component) into the bytes of a 32-bit BMP file.
// The arithmetic is the decoder's own and fixed: the inverse DCT adds each
// coefficient times a truncated basis table, samples are picked without
// upsampling filters, and colours convert in fixed point, so an imported JPEG
// gives the same stored bitmap everywhere.
//
// The input is untrusted: every segment is checked against the data, the
// tables against what they can hold, and memory for the image is taken only
// once the entropy-coded data could hold it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/JpegBlockSums.h"
#include "platform/JpegColour.h"
#include "platform/JpegHuffman.h"

class CJpegDecoderBits;

class CJpegDecoder {
 public:
  // The BMP file the decoder gives: file header, information header, 4 zero
  // bytes, then the pixels (blue, green, red, 0), bottom row first.
  static constexpr size_t kPixelsOffset = 58;
  // Images of more pixels are refused as memory that cannot be had.
  static constexpr uint64_t kMaxPixels = 64ull << 20;
  static constexpr int kMaxComponents = 4;
  static constexpr int kMaxBlocksPerMcu = 10;
  static constexpr int kSamplesPerBlock = 64;
  // The samples of a strip of MCUs converted together.
  static constexpr int kStripSampleBytes = 16 << 10;

  CJpegDecoder();
  ~CJpegDecoder();
  CJpegDecoder(const CJpegDecoder&) = delete;
  CJpegDecoder& operator=(const CJpegDecoder&) = delete;

  // 0 on success, else the first error's code (JpegResult).
  int Decode(const uint8_t* data, size_t size);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The whole BMP file; empty until a decoding succeeded.
  const std::vector<uint8_t>& FileImage() const { return m_file; }
  std::vector<uint8_t> TakeFileImage() { return std::move(m_file); }

 private:
  struct SComponent {
    int h = 1;
    int v = 1;
    int quantId = 0;
    int dcTable = 0;
    int acTable = 0;
    int firstBlock = 0;  // within the MCU
    int64_t predictor = 0;
    // Where each pixel row and column of the MCU finds its sample.
    std::vector<int> rowOffset;
    std::vector<int> columnOffset;
    EJpegSpread spread = EJpegSpread::kPicked;
  };

  // Walks bytes from at to the next 0xFF that starts a marker; false at the end.
  bool NextMarker(size_t* at, uint8_t* code) const;
  int PreScan() const;
  int MainWalk();
  int ReadFrame(size_t at, size_t length);
  int ReadHuffmanTables(size_t at, size_t length);
  int ReadQuantTables(size_t at, size_t length);
  int ReadRestartInterval(size_t at, size_t length);
  // Decodes the scan whose header lies there; end is set past its data.
  int ReadScan(size_t at, size_t length, size_t* end);
  int DecodeScan(size_t start, bool convert, size_t* end);
  // largest is set to the largest magnitude among the block's samples.
  int DecodeBlock(CJpegDecoderBits& bits, SComponent& component, int32_t* samples, uint32_t* largest);
  int DecodeCoefficients(CJpegDecoderBits& bits, SComponent& component, int32_t* samples, uint32_t* largest);
  uint32_t SumBlock(const SJpegBlockCoefficients& block, int32_t* samples) const;
  // The segment whose marker is there: false when its length field is short
  // or runs past the data; length is what follows the field.
  bool Segment(size_t markerAt, size_t* length) const;
  void PrepareSampling(SComponent& component) const;
  // The scan data up to its first marker other than a restart could not
  // hold 2 bits for every block.
  bool DataTooShortForBlocks(size_t start) const;
  void PrepareConversion();
  // Converts the MCUs of a strip as soon as they are decoded, while their
  // samples are still in the nearest cache.
  void ConvertStrip(int firstMcu, int mcuY);
  bool AllocateImage();
  void BuildIdctTable();

  const uint8_t* m_data = nullptr;
  size_t m_size = 0;

  // The 64 entries, zig-zag order, of each defined table id.
  std::array<const uint8_t*, 4> m_quant{};
  // DC tables 0 and 1, then AC tables 0 and 1.
  std::vector<std::unique_ptr<CJpegHuffman>> m_huffman;
  bool m_frameRead = false;
  int m_width = 0;
  int m_height = 0;
  int m_nComponents = 0;
  std::array<SComponent, kMaxComponents> m_components{};
  int m_blocksPerMcu = 0;
  int m_hMax = 1;
  int m_vMax = 1;
  int m_mcusPerRow = 0;
  int m_mcuRows = 0;
  int m_restartInterval = 0;

  // basis[natural frequency index][sample index]; every entry is at most
  // 1024 in size.
  std::vector<int16_t> m_idct;
  // The same table folded to one quadrant, where it is symmetric.
  std::unique_ptr<JpegFoldedBases> m_folded;
  // The DC basis, where it is one value throughout: a block of the DC alone
  // is that value times the coefficient.
  int32_t m_flatDc = 0;
  // The samples of the current MCU's blocks; while the image is converted,
  // of every MCU of the current strip, with each one's largest magnitude.
  std::vector<int32_t> m_mcuSamples;
  std::vector<uint32_t> m_largest;
  SJpegMcuRow m_conversion;
  int m_stripMcus = 1;
  std::vector<uint8_t> m_file;
};
