#pragma once
// A block's samples as the sum of each coefficient times its basis (64
// 16-bit values of the decoder's own table). The coefficients and the basis
// are 16 bits wide and the sum is exact in 32 bits, so it is the same in any
// order.
//
// The table is mirror-symmetric as the cosines are: a frequency of odd u
// changes sign from column x to column 7 - x, one of odd v from row y to row
// 7 - y. Summing each parity class over one quadrant and mirroring gives the
// same sums with a quarter of the products; the plain sums remain for a
// table without that symmetry.

#include <array>
#include <cstddef>
#include <cstdint>

struct SJpegBlockCoefficients {
  static constexpr int kSamples = 64;
  // By natural index; only those named in the mask are set.
  std::array<int16_t, kSamples> value;
  uint64_t mask = 0;
  // A zero adds nothing and is left out.
  void Add(int naturalIndex, int16_t coefficient) {
    value[size_t(naturalIndex)] = coefficient;
    mask |= uint64_t(coefficient != 0) << naturalIndex;
  }
};

// bases[natural index * 64 + sample]; the 64 samples are written.
void SumJpegBasesPlain(const int16_t* bases, const SJpegBlockCoefficients& block, int32_t* samples);

// Each frequency's 16 values of rows and columns 0-3, in 32 bits.
using JpegFoldedBases = std::array<int32_t, SJpegBlockCoefficients::kSamples * 16>;
// False when the table lacks the mirror symmetry.
bool FoldJpegBases(const int16_t* bases, JpegFoldedBases* folded);
// The same sums as SumJpegBasesPlain from the folded table; the answer is
// the largest magnitude among the samples.
uint32_t SumJpegFoldedPlain(const JpegFoldedBases& folded, const SJpegBlockCoefficients& block, int32_t* samples);
// The same on AVX2; only where the processor has it.
uint32_t SumJpegFoldedAvx2(const JpegFoldedBases& folded, const SJpegBlockCoefficients& block, int32_t* samples);
bool HasAvx2();
// The vector form where the processor has it.
inline uint32_t SumJpegFolded(const JpegFoldedBases& folded, const SJpegBlockCoefficients& block, int32_t* samples) {
  static const bool avx2 = HasAvx2();
  return avx2 ? SumJpegFoldedAvx2(folded, block, samples) : SumJpegFoldedPlain(folded, block, samples);
}
