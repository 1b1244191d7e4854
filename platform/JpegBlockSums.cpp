/*
 * Turns a block's coefficients into 64 samples, either directly or through a folded table.
 * FoldJpegBases must first accept the table; the folded sums then work out one 4x4 quadrant for
 * each parity class and derive the other three quadrants by changing signs. The plain and AVX2
 * folded forms give the same samples and the same largest magnitude.
 */
#include "platform/JpegBlockSums.h"

#include <immintrin.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kSamples = SJpegBlockCoefficients::kSamples;
// Frequencies by parity: 0 both even, 1 odd u, 2 odd v, 3 both odd.
constexpr int kClasses = 4;
// Bit n stands for row v = n / 8 and column u = n % 8. For n = 10, u is 2 and v is 1, so it falls
// in class 2.
constexpr uint64_t kEvenColumns = 0x5555555555555555ull, kEvenRows = 0x00FF00FF00FF00FFull;
constexpr uint64_t kClassMask[kClasses] = {kEvenColumns & kEvenRows, ~kEvenColumns & kEvenRows,
                                           kEvenColumns & ~kEvenRows, ~kEvenColumns & ~kEvenRows};

// Negating as unsigned keeps the lowest int32 value defined: it gives 2^31.
uint32_t Magnitude(int32_t value) { return value < 0 ? 0u - uint32_t(value) : uint32_t(value); }
}  // namespace

void SumJpegBasesPlain(const int16_t* bases, const SJpegBlockCoefficients& block, int32_t* samples) {
  int32_t sum[kSamples] = {};
  // Clearing the lowest set bit each round visits just the coefficients in the mask; the other
  // entries of value may be uninitialised.
  for (uint64_t m = block.mask; m != 0; m &= m - 1) {
    const int n = __builtin_ctzll(m);
    const int16_t* basis = bases + size_t(n) * kSamples;
    const int32_t coefficient = block.value[size_t(n)];
    for (int j = 0; j < kSamples; ++j) sum[j] += coefficient * int32_t(basis[j]);
  }
  std::memcpy(samples, sum, sizeof sum);
}

// Checks every sample against its mirror in both directions while copying the top-left quadrant.
// On false the folded table may be partly written and must not be used.
bool FoldJpegBases(const int16_t* bases, JpegFoldedBases* folded) {
  for (int n = 0; n < kSamples; ++n) {
    const int16_t* basis = bases + size_t(n) * kSamples;
    // n = 9 has u = 1 and v = 1, so both mirrors must change the sign.
    const int uSign = (n & 1) ? -1 : 1, vSign = ((n >> 3) & 1) ? -1 : 1;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int value = basis[y * 8 + x];
        if (basis[y * 8 + 7 - x] != uSign * value || basis[(7 - y) * 8 + x] != vSign * value) return false;
        if (x < 4 && y < 4) (*folded)[size_t(n * 16 + y * 4 + x)] = value;
      }
    }
  }
  return true;
}

// Mirroring a column negates the odd-u classes 1 and 3, and mirroring a row negates the odd-v
// classes 2 and 3. Four class sums therefore give four samples.
uint32_t SumJpegFoldedPlain(const JpegFoldedBases& folded, const SJpegBlockCoefficients& block, int32_t* samples) {
  int32_t quadrant[kClasses][16] = {};
  for (int c = 0; c < kClasses; ++c) {
    for (uint64_t m = block.mask & kClassMask[c]; m != 0; m &= m - 1) {
      const int n = __builtin_ctzll(m);
      const int32_t* basis = folded.data() + size_t(n) * 16;
      const int32_t coefficient = block.value[size_t(n)];
      for (int j = 0; j < 16; ++j) quadrant[c][j] += coefficient * basis[j];
    }
  }
  uint32_t largest = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int j = y * 4 + x;
      // Classes: 0 even/even, 1 odd u, 2 odd v, 3 both odd.
      const int32_t even = quadrant[0][j] + quadrant[2][j], odd = quadrant[1][j] + quadrant[3][j];
      const int32_t evenBelow = quadrant[0][j] - quadrant[2][j], oddBelow = quadrant[1][j] - quadrant[3][j];
      // Class sums 10, 3, 2 and 1 give even 12, odd 4, evenBelow 8 and oddBelow 2, hence the
      // samples 16, 8, 10 and 6.
      const int32_t values[4] = {even + odd, even - odd, evenBelow + oddBelow, evenBelow - oddBelow};
      // For x = 1, y = 0 these are the samples 1, 6, 57 and 62.
      const int at[4] = {y * 8 + x, y * 8 + 7 - x, (7 - y) * 8 + x, (7 - y) * 8 + 7 - x};
      for (int q = 0; q < 4; ++q) {
        samples[at[q]] = values[q];
        const uint32_t m = Magnitude(values[q]);
        if (m > largest) largest = m;
      }
    }
  }
  return largest;
}

// Each class's quadrant in two registers (rows 0-1 and 2-3 of columns 0-3);
// the mirrored halves are the quadrant's rows reversed within each lane.
__attribute__((target("avx2"))) uint32_t SumJpegFoldedAvx2(const JpegFoldedBases& folded,
                                                           const SJpegBlockCoefficients& block, int32_t* samples) {
  __m256i quadrant[kClasses][2];
  for (int c = 0; c < kClasses; ++c) {
    __m256i upper = _mm256_setzero_si256(), lower = _mm256_setzero_si256();
    for (uint64_t m = block.mask & kClassMask[c]; m != 0; m &= m - 1) {
      const int n = __builtin_ctzll(m);
      const int32_t* basis = folded.data() + size_t(n) * 16;
      const __m256i coefficient = _mm256_set1_epi32(block.value[size_t(n)]);
      // The unaligned load is needed because a std::array of int32_t promises only 4-byte
      // alignment.
      upper = _mm256_add_epi32(upper, _mm256_mullo_epi32(coefficient, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(basis))));
      lower =
          _mm256_add_epi32(lower, _mm256_mullo_epi32(coefficient, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(basis + 8))));
    }
    quadrant[c][0] = upper;
    quadrant[c][1] = lower;
  }
  __m256i largest = _mm256_setzero_si256();
  for (int half = 0; half < 2; ++half) {
    const __m256i even = _mm256_add_epi32(quadrant[0][half], quadrant[2][half]);
    const __m256i odd = _mm256_add_epi32(quadrant[1][half], quadrant[3][half]);
    const __m256i evenBelow = _mm256_sub_epi32(quadrant[0][half], quadrant[2][half]);
    const __m256i oddBelow = _mm256_sub_epi32(quadrant[1][half], quadrant[3][half]);
    // Reverses the four values in each 128-bit lane: columns 4-7 mirror columns 3-0, so the right
    // half comes out backwards.
    constexpr int kReverse = _MM_SHUFFLE(0, 1, 2, 3);
    const __m256i left = _mm256_add_epi32(even, odd);
    const __m256i right = _mm256_shuffle_epi32(_mm256_sub_epi32(even, odd), kReverse);
    const __m256i leftBelow = _mm256_add_epi32(evenBelow, oddBelow);
    const __m256i rightBelow = _mm256_shuffle_epi32(_mm256_sub_epi32(evenBelow, oddBelow), kReverse);
    // Quadrant rows 2·half and 2·half + 1 are sample rows of that number
    // and, below, 7 minus it.
    const __m256i rows[4] = {_mm256_permute2x128_si256(left, right, 0x20), _mm256_permute2x128_si256(left, right, 0x31),
                             _mm256_permute2x128_si256(leftBelow, rightBelow, 0x20),
                             _mm256_permute2x128_si256(leftBelow, rightBelow, 0x31)};
    // Half 0 fills sample rows 0, 1, 7 and 6; half 1 fills 2, 3, 5 and 4.
    const int at[4] = {2 * half, 2 * half + 1, 7 - 2 * half, 6 - 2 * half};
    for (int r = 0; r < 4; ++r) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + 8 * at[r]), rows[r]);
      // The absolute value of the lowest int32 keeps its bit pattern, which the unsigned maximum
      // reads as 2^31, matching Magnitude.
      largest = _mm256_max_epu32(largest, _mm256_abs_epi32(rows[r]));
    }
  }
  // Folds eight maxima to four, then two, then one, which ends in the lowest lane.
  const __m128i four = _mm_max_epu32(_mm256_castsi256_si128(largest), _mm256_extracti128_si256(largest, 1));
  const __m128i two = _mm_max_epu32(four, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 0, 3, 2)));
  const __m128i one = _mm_max_epu32(two, _mm_shuffle_epi32(two, _MM_SHUFFLE(2, 3, 0, 1)));
  return uint32_t(_mm_cvtsi128_si32(one));
}

// Asked at run time, since the target attribute compiles the AVX2 function even when the rest of
// the program is built for older processors.
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
