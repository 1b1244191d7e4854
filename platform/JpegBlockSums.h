#pragma once
// A block's samples as the sum of each coefficient times its basis (64
// 16-bit values of the decoder's own table). The coefficients and the basis
// are 16 bits wide and the sum is exact in 32 bits, so it is the same in any
// order: the vector form takes two coefficients at a time.

#include <array>
#include <cstddef>
#include <cstdint>

struct SJpegBlockCoefficients {
  static constexpr int kSamples = 64;
  std::array<uint8_t, kSamples> natural;
  std::array<int16_t, kSamples> value;
  int count = 0;
  // A zero adds nothing and is left out.
  void Add(int naturalIndex, int16_t coefficient) {
    if (coefficient == 0) return;
    natural[size_t(count)] = uint8_t(naturalIndex);
    value[size_t(count)] = coefficient;
    ++count;
  }
};

// bases[natural index * 64 + sample]; the 64 samples are written.
void SumJpegBasesPlain(const int16_t* bases, const SJpegBlockCoefficients& block, int32_t* samples);
// The same sums on AVX2; only where the processor has it.
void SumJpegBasesAvx2(const int16_t* bases, const SJpegBlockCoefficients& block, int32_t* samples);
bool HasAvx2();
// The vector form where the processor has it.
inline void SumJpegBases(const int16_t* bases, const SJpegBlockCoefficients& block, int32_t* samples) {
  static const bool avx2 = HasAvx2();
  if (avx2) {
    SumJpegBasesAvx2(bases, block, samples);
  } else {
    SumJpegBasesPlain(bases, block, samples);
  }
}
