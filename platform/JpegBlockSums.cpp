#include "platform/JpegBlockSums.h"

#include <immintrin.h>

#include <cstring>

namespace {
constexpr int kSamples = SJpegBlockCoefficients::kSamples;
}  // namespace

void SumJpegBasesPlain(const int16_t* bases, const SJpegBlockCoefficients& block, int32_t* samples) {
  int32_t sum[kSamples] = {};
  for (int i = 0; i < block.count; ++i) {
    const int16_t* basis = bases + size_t(block.natural[size_t(i)]) * kSamples;
    const int32_t coefficient = block.value[size_t(i)];
    for (int j = 0; j < kSamples; ++j) sum[j] += coefficient * int32_t(basis[j]);
  }
  std::memcpy(samples, sum, sizeof sum);
}

// Pairs of coefficients against their bases interleaved, each pair of
// products added in one step; the 64 sums stay in registers.
__attribute__((target("avx2"))) void SumJpegBasesAvx2(const int16_t* bases, const SJpegBlockCoefficients& block,
                                                      int32_t* samples) {
  __m256i low[4], high[4];
  for (int q = 0; q < 4; ++q) low[q] = high[q] = _mm256_setzero_si256();
  for (int i = 0; i < block.count; i += 2) {
    const bool pair = i + 1 < block.count;
    const int16_t* first = bases + size_t(block.natural[size_t(i)]) * kSamples;
    const int16_t* second = pair ? bases + size_t(block.natural[size_t(i + 1)]) * kSamples : first;
    const uint32_t c1 = uint16_t(block.value[size_t(i)]);
    const uint32_t c2 = pair ? uint16_t(block.value[size_t(i + 1)]) : 0;
    const __m256i factors = _mm256_set1_epi32(int32_t(c1 | c2 << 16));
    for (int q = 0; q < 4; ++q) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 16 * q));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + 16 * q));
      // Per 128-bit half: samples 0-3 and 8-11 of the 16, then 4-7 and 12-15.
      low[q] = _mm256_add_epi32(low[q], _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), factors));
      high[q] = _mm256_add_epi32(high[q], _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), factors));
    }
  }
  for (int q = 0; q < 4; ++q) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + 16 * q), _mm256_permute2x128_si256(low[q], high[q], 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + 16 * q + 8),
                        _mm256_permute2x128_si256(low[q], high[q], 0x31));
  }
}

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
