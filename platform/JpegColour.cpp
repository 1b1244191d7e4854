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

#define VEXEL_AVX2 __attribute__((target("avx2")))

namespace {

// Eight samples of pixel columns 8·chunk on, for every spread but doubling.
template <EJpegSpread kSpread>
VEXEL_AVX2 inline __m256i Load8(const SJpegPlane& plane, const int32_t* line, int chunk) {
  if constexpr (kSpread == EJpegSpread::kFull) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + chunk * 64));
  } else {
    const __m256i offsets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plane.columnOffset + kChunk * chunk));
    return _mm256_i32gather_epi32(line, offsets, 4);
  }
}

// Each of the first or last four lanes twice.
VEXEL_AVX2 inline __m256i Doubled(__m256i values, int half) {
  return _mm256_permutevar8x32_epi32(values, half == 0 ? _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3)
                                                       : _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7));
}

// What the chroma adds to blue and red and takes from green, in 32 bits
// for narrow samples.
struct SChroma {
  __m256i blue, green, red;
};

VEXEL_AVX2 inline SChroma ChromaTerms(__m256i cb, __m256i cr) {
  const __m256i green = _mm256_add_epi32(_mm256_mullo_epi32(cb, _mm256_set1_epi32(kCbToGreen)),
                                         _mm256_mullo_epi32(cr, _mm256_set1_epi32(kCrToGreen)));
  return SChroma{_mm256_mullo_epi32(cb, _mm256_set1_epi32(kCbToBlue)),
                 _mm256_max_epi32(green, _mm256_set1_epi32(kGreenChromaFloor)),
                 _mm256_mullo_epi32(cr, _mm256_set1_epi32(kCrToRed))};
}

// Blue, green, red and 0 of eight pixels from their levels shifted into
// place; the two saturating packs, to 16 bits with sign and then to bytes
// without, hold each to 0..255 as the clamp does.
VEXEL_AVX2 inline __m256i Pack(__m256i blue, __m256i green, __m256i red) {
  const __m256i bytes =
      _mm256_packus_epi16(_mm256_packs_epi32(blue, green), _mm256_packs_epi32(red, _mm256_setzero_si256()));
  // Per lane: four blues, four greens, four reds, four zeros.
  const __m256i order = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5,
                                         9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  return _mm256_shuffle_epi8(bytes, order);
}

VEXEL_AVX2 inline __m256i Colour(__m256i y, const SChroma& chroma) {
  const __m256i luma = _mm256_slli_epi32(_mm256_add_epi32(y, _mm256_set1_epi32(kLevelShift)), 10);
  return Pack(_mm256_srai_epi32(_mm256_add_epi32(luma, chroma.blue), kColourShift),
              _mm256_srai_epi32(_mm256_sub_epi32(luma, chroma.green), kColourShift),
              _mm256_srai_epi32(_mm256_add_epi32(luma, chroma.red), kColourShift));
}

VEXEL_AVX2 inline void Store(uint8_t* out, __m256i pixels, int count) {
  if (count >= kChunk) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    return;
  }
  uint8_t part[kChunk * 4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(part), pixels);
  std::memcpy(out, part, size_t(count) * 4);
}

template <EJpegSpread kLuma, bool kPair>
VEXEL_AVX2 inline void PutChunk(const SJpegMcuRow& row, const int32_t* const lines[4], int count, uint8_t* out, int chunk,
                                const SChroma& chroma) {
  Store(out + 4 * kChunk * chunk, Colour(Load8<kLuma>(row.planes[0], lines[0], chunk), chroma), count - chunk * kChunk);
  if constexpr (kPair) {
    Store(out + row.stride + 4 * kChunk * chunk, Colour(Load8<kLuma>(row.planes[0], lines[3], chunk), chroma),
          count - chunk * kChunk);
  }
}

// One MCU's part of a pixel row: count pixels from lines of Y, Cb and Cr;
// with kPair also of the row below, whose chroma is the same, from the luma
// line lines[3].
template <EJpegSpread kLuma, EJpegSpread kChroma, bool kPair>
VEXEL_AVX2 void ColourPart(const SJpegMcuRow& row, const int32_t* const lines[4], int count, uint8_t* out) {
  for (int chunk = 0; chunk * kChunk < count; ++chunk) {
    if constexpr (kChroma == EJpegSpread::kDoubled) {
      // Eight chroma samples serve two chunks.
      const __m256i cb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines[1] + chunk / 2 * 64));
      const __m256i cr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines[2] + chunk / 2 * 64));
      const SChroma both = ChromaTerms(cb, cr);
      PutChunk<kLuma, kPair>(row, lines, count, out, chunk,
                             SChroma{Doubled(both.blue, 0), Doubled(both.green, 0), Doubled(both.red, 0)});
      if (++chunk * kChunk < count) {
        PutChunk<kLuma, kPair>(row, lines, count, out, chunk,
                               SChroma{Doubled(both.blue, 1), Doubled(both.green, 1), Doubled(both.red, 1)});
      }
    } else {
      PutChunk<kLuma, kPair>(
          row, lines, count, out, chunk,
          ChromaTerms(Load8<kChroma>(row.planes[1], lines[1], chunk), Load8<kChroma>(row.planes[2], lines[2], chunk)));
    }
  }
}

template <EJpegSpread kLuma, EJpegSpread kChroma>
VEXEL_AVX2 void ColourRow(const SJpegMcuRow& row, const int32_t* samples) {
  for (int y = 0; y < row.height;) {
    // Rows that share their chroma, as those of vertically halved chroma
    // do, share its arithmetic too.
    const bool pair = y + 1 < row.height && row.planes[1].rowOffset[y + 1] == row.planes[1].rowOffset[y] &&
                      row.planes[2].rowOffset[y + 1] == row.planes[2].rowOffset[y];
    uint8_t* out = row.out + y * row.stride;
    for (int x = 0, mcu = 0; x < row.width; x += row.mcuWidth, ++mcu) {
      const int32_t* mcuSamples = samples + ptrdiff_t(mcu) * row.mcuSamples;
      const int count = std::min(row.mcuWidth, row.width - x);
      if (row.largest[mcu] > kJpegNarrowSample) {
        ConvertPlain(row, mcuSamples, y, count, out + 4 * x);
        if (pair) ConvertPlain(row, mcuSamples, y + 1, count, out + row.stride + 4 * x);
        continue;
      }
      const int32_t* lines[4] = {mcuSamples + row.planes[0].rowOffset[y], mcuSamples + row.planes[1].rowOffset[y],
                                 mcuSamples + row.planes[2].rowOffset[y],
                                 mcuSamples + row.planes[0].rowOffset[pair ? y + 1 : y]};
      if (pair) {
        ColourPart<kLuma, kChroma, true>(row, lines, count, out + 4 * x);
      } else {
        ColourPart<kLuma, kChroma, false>(row, lines, count, out + 4 * x);
      }
    }
    y += pair ? 2 : 1;
  }
}

// One block per MCU, eight pixels.
VEXEL_AVX2 void GreyRow(const SJpegMcuRow& row, const int32_t* samples) {
  const __m256i order = _mm256_setr_epi8(0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1, 3, 3, 3, -1, 0, 0, 0, -1, 1, 1, 1, -1,
                                         2, 2, 2, -1, 3, 3, 3, -1);
  for (int y = 0; y < row.height; ++y) {
    uint8_t* out = row.out + y * row.stride;
    const int32_t* line = samples + row.planes[0].rowOffset[y];
    for (int x = 0; x < row.width; x += kChunk, line += row.mcuSamples) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line));
      const __m256i g = _mm256_srai_epi32(_mm256_add_epi32(s, _mm256_set1_epi32(kLevelShift)), kGreyShift);
      const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(g, g), _mm256_setzero_si256());
      Store(out + 4 * x, _mm256_shuffle_epi8(bytes, order), row.width - x);
    }
  }
}

// MCUs of one block of each component, as 4:4:4 gives: each pixel row of
// an MCU is one row of each block, with nothing to pick or share.
VEXEL_AVX2 void ColourBlocks(const SJpegMcuRow& row, const int32_t* samples) {
  for (int y = 0; y < row.height; ++y) {
    uint8_t* out = row.out + y * row.stride;
    for (int x = 0, mcu = 0; x < row.width; x += kChunk, ++mcu) {
      const int32_t* mcuSamples = samples + ptrdiff_t(mcu) * row.mcuSamples;
      if (row.largest[mcu] > kJpegNarrowSample) {
        ConvertPlain(row, mcuSamples, y, std::min(kChunk, row.width - x), out + 4 * x);
        continue;
      }
      const int32_t* line = mcuSamples + 8 * y;
      const __m256i luma = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line));
      const __m256i cb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + 64));
      const __m256i cr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + 128));
      Store(out + 4 * x, Colour(luma, ChromaTerms(cb, cr)), row.width - x);
    }
  }
}

}  // namespace

VEXEL_AVX2 void ConvertJpegMcuRowAvx2(const SJpegMcuRow& row, const int32_t* samples) {
  const EJpegSpread luma = row.planes[0].spread, chroma = row.planes[1].spread;
  if (row.components == 1) {
    GreyRow(row, samples);
  } else if (row.mcuSamples == 3 * 64) {
    ColourBlocks(row, samples);
  } else if (luma != EJpegSpread::kFull || row.planes[2].spread != chroma) {
    // Offsets serve every spread.
    ColourRow<EJpegSpread::kPicked, EJpegSpread::kPicked>(row, samples);
  } else if (chroma == EJpegSpread::kFull) {
    ColourRow<EJpegSpread::kFull, EJpegSpread::kFull>(row, samples);
  } else if (chroma == EJpegSpread::kDoubled) {
    ColourRow<EJpegSpread::kFull, EJpegSpread::kDoubled>(row, samples);
  } else {
    ColourRow<EJpegSpread::kFull, EJpegSpread::kPicked>(row, samples);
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
