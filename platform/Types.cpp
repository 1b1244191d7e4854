#include "platform/Types.h"

#include <cstdlib>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = int64_t(number) * numerator;
  const int64_t half = std::llabs(int64_t(denominator)) / 2;
  // Round half away from zero, the sign of the quotient deciding the direction.
  const bool negative = (product < 0) != (denominator < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(int64_t(denominator));
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int(result);
}
