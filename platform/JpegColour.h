#pragma once
// Pixels of one decoded MCU straight into the BMP rows: each component's
// samples are picked without upsampling filters (pixel x, y of the MCU reads
// its sample at x·H/Hmax, y·V/Vmax) and converted in the decoder's fixed
// point, grey as (s + 128·4096) >> 12 and colour by the JFIF factors times
// 1024 over samples taken times 1024.

#include <cstddef>
#include <cstdint>

// How a component's columns are picked, for the vector form: every sample
// (full resolution), each sample twice (half resolution across), or by the
// column offsets alone.
enum class EJpegSpread { kFull, kDoubled, kPicked };

// One component of the MCU: pixel row y reads the samples from
// rowOffset[y] on, pixel column x the sample columnOffset[x] past that.
struct SJpegPlane {
  const int* rowOffset = nullptr;
  const int* columnOffset = nullptr;
  EJpegSpread spread = EJpegSpread::kPicked;
};

// MCUs side by side in one row of MCUs, converted image row by image row so
// that the pixels are written in the order they lie.
struct SJpegMcuRow {
  int components = 1;  // 1 (grey) or 3 (Y, Cb, Cr)
  SJpegPlane planes[3];
  int mcuWidth = 8;
  // From one MCU's samples to the next one's.
  int mcuSamples = 64;
  // The part of the row inside the image.
  int width = 0;
  int height = 0;
  // Each MCU's largest sample magnitude.
  const uint32_t* largest = nullptr;
  // Where the top left pixel goes, and how far the next row down lies from it.
  uint8_t* out = nullptr;
  ptrdiff_t stride = 0;
};

// Samples of at most this size keep the colour sums inside 32 bits.
constexpr uint32_t kJpegNarrowSample = 1u << 19;

void ConvertJpegMcuRowPlain(const SJpegMcuRow& row, const int32_t* samples);
// The same on AVX2, where its MCUs' samples are narrow or the image grey;
// only where the processor has it.
void ConvertJpegMcuRowAvx2(const SJpegMcuRow& row, const int32_t* samples);
// The vector form where the processor has it.
void ConvertJpegMcuRow(const SJpegMcuRow& row, const int32_t* samples);
