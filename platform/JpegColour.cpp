#include "platform/JpegColour.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "platform/JpegBlockSums.h"

namespace {

constexpr int kChunk = 8;
constexpr int32_t kLevelShift = 128 * 4096;
constexpr int kIdctScale = 1024;
constexpr int32_t kCrToRed = 1436, kCbToGreen = 352, kCrToGreen = 731, kCbToBlue = 1815;
constexpr int kColourShift = 22;
constexpr int kGreyShift = 12;  // (s + 128·4096) · 1024 >> 22
// Green's chroma part held above this stays inside 32 bits; below it green
// is white whatever the luma.
constexpr int32_t kGreenChromaFloor = -(1 << 30) + 1;

// 0 below 0, 255 from 2^30 on, else the value shifted.
uint8_t Clamp(int64_t value) { return uint8_t(std::clamp<int64_t>(value >> kColourShift, 0, 255)); }

void Put(uint8_t* out, uint8_t blue, uint8_t green, uint8_t red) {
  out[0] = blue;
  out[1] = green;
  out[2] = red;
  out[3] = 0;
}

}  // namespace

namespace {

// The first count pixels of one MCU's part of pixel row y.
void ConvertPlain(const SJpegMcuRow& row, const int32_t* samples, int y, int count, uint8_t* out) {
  const int32_t* lines[3] = {};
  for (int c = 0; c < row.components; ++c) lines[c] = samples + row.planes[c].rowOffset[y];
  for (int x = 0; x < count; ++x, out += 4) {
    const int32_t s = lines[0][row.planes[0].columnOffset[x]];
    const int64_t luma = (int64_t(s) + kLevelShift) * kIdctScale;
    if (row.components == 1) {
      const uint8_t g = Clamp(luma);
      Put(out, g, g, g);
      continue;
    }
    const int64_t cb = lines[1][row.planes[1].columnOffset[x]], cr = lines[2][row.planes[2].columnOffset[x]];
    Put(out, Clamp(luma + kCbToBlue * cb), Clamp(luma - kCbToGreen * cb - kCrToGreen * cr), Clamp(luma + kCrToRed * cr));
  }
}

}  // namespace

void ConvertJpegMcuRowPlain(const SJpegMcuRow& row, const int32_t* samples) {
  for (int y = 0; y < row.height; ++y) {
    uint8_t* out = row.out + y * row.stride;
    for (int x = 0, mcu = 0; x < row.width; x += row.mcuWidth, ++mcu) {
      const int count = std::min(row.mcuWidth, row.width - x);
      ConvertPlain(row, samples + ptrdiff_t(mcu) * row.mcuSamples, y, count, out + 4 * x);
    }
  }
}

namespace {

// Eight samples of pixel columns 8·chunk on.
__attribute__((target("avx2"))) inline __m256i Load8(const SJpegPlane& plane, const int32_t* row, int chunk) {
  switch (plane.spread) {
    case EJpegSpread::kFull:
      return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + chunk * 64));
    case EJpegSpread::kDoubled: {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + (chunk / 2) * 64 + (chunk % 2) * 4));
      return _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(four), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    }
    case EJpegSpread::kPicked: break;
  }
  const __m256i offsets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plane.columnOffset + kChunk * chunk));
  return _mm256_i32gather_epi32(row, offsets, 4);
}

__attribute__((target("avx2"))) inline __m256i ClampShift(__m256i value, int shift) {
  const __m256i shifted = _mm256_srai_epi32(value, shift);
  return _mm256_min_epi32(_mm256_max_epi32(shifted, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

__attribute__((target("avx2"))) inline void Store(uint8_t* out, __m256i pixels, int count) {
  if (count == kChunk) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    return;
  }
  uint8_t part[kChunk * 4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(part), pixels);
  std::memcpy(out, part, size_t(count) * 4);
}

}  // namespace

__attribute__((target("avx2"))) void ConvertJpegMcuRowAvx2(const SJpegMcuRow& row, const int32_t* samples) {
  const __m256i levelShift = _mm256_set1_epi32(kLevelShift);
  const __m256i cbToBlue = _mm256_set1_epi32(kCbToBlue), crToRed = _mm256_set1_epi32(kCrToRed);
  const __m256i cbToGreen = _mm256_set1_epi32(kCbToGreen), crToGreen = _mm256_set1_epi32(kCrToGreen);
  const __m256i chromaFloor = _mm256_set1_epi32(kGreenChromaFloor);
  const bool grey = row.components == 1;
  for (int y = 0; y < row.height; ++y) {
    uint8_t* out = row.out + y * row.stride;
    for (int x0 = 0, mcu = 0; x0 < row.width; x0 += row.mcuWidth, ++mcu) {
      const int32_t* mcuSamples = samples + ptrdiff_t(mcu) * row.mcuSamples;
      const int width = std::min(row.mcuWidth, row.width - x0);
      if (!grey && row.largest[mcu] > kJpegNarrowSample) {
        ConvertPlain(row, mcuSamples, y, width, out + 4 * x0);
        continue;
      }
      const int32_t* lines[3] = {};
      for (int c = 0; c < row.components; ++c) lines[c] = mcuSamples + row.planes[c].rowOffset[y];
      for (int chunk = 0; chunk * kChunk < width; ++chunk) {
        uint8_t* at = out + 4 * (x0 + chunk * kChunk);
        const int count = std::min(kChunk, width - chunk * kChunk);
        const __m256i s = Load8(row.planes[0], lines[0], chunk);
        if (grey) {
          const __m256i g = ClampShift(_mm256_add_epi32(s, levelShift), kGreyShift);
          Store(at, _mm256_or_si256(_mm256_or_si256(g, _mm256_slli_epi32(g, 8)), _mm256_slli_epi32(g, 16)), count);
          continue;
        }
        const __m256i cb = Load8(row.planes[1], lines[1], chunk), cr = Load8(row.planes[2], lines[2], chunk);
        const __m256i luma = _mm256_slli_epi32(_mm256_add_epi32(s, levelShift), 10);
        const __m256i chroma = _mm256_max_epi32(
            _mm256_add_epi32(_mm256_mullo_epi32(cb, cbToGreen), _mm256_mullo_epi32(cr, crToGreen)), chromaFloor);
        const __m256i blue = ClampShift(_mm256_add_epi32(luma, _mm256_mullo_epi32(cb, cbToBlue)), kColourShift);
        const __m256i green = ClampShift(_mm256_sub_epi32(luma, chroma), kColourShift);
        const __m256i red = ClampShift(_mm256_add_epi32(luma, _mm256_mullo_epi32(cr, crToRed)), kColourShift);
        Store(at, _mm256_or_si256(_mm256_or_si256(blue, _mm256_slli_epi32(green, 8)), _mm256_slli_epi32(red, 16)),
              count);
      }
    }
  }
}

void ConvertJpegMcuRow(const SJpegMcuRow& row, const int32_t* samples) {
  static const bool avx2 = HasAvx2();
  if (avx2) {
    ConvertJpegMcuRowAvx2(row, samples);
  } else {
    ConvertJpegMcuRowPlain(row, samples);
  }
}
