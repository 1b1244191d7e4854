#include "base/NumberConvert.h"

#include <climits>
#include <cmath>

#include "base/NumberText.h"

namespace {

int ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

}  // namespace

std::string IntToText(int value) { return std::to_string(value); }

int TextToInt(const std::string& text) {
  double v = 0;
  if (TextToDouble(text, v) == 0) return 0;
  return ClampToInt(std::trunc(v));
}

double TextToReal(const std::string& text) {
  double v = 0;
  if (TextToDouble(text, v) == 0) return 0;
  return v;
}

int RoundToInt(double value) {
  if (value == 0) return 0;
  const double whole = std::trunc(value);
  const double dropped = std::fabs(value - whole);
  double r = whole;
  if (dropped >= 0.5) r += value > 0 ? 1 : -1;
  return ClampToInt(r);
}

int RoundIfNearInt(float value) {
  const float whole = std::trunc(value);
  const float dropped = std::fabs(value - whole);
  float r = whole;
  if (dropped > 0.99f) r += value > 0 ? 1 : -1;
  return ClampToInt(r);
}

double Factorial(double value) {
  const int n = RoundToInt(value);
  // Unsigned, so that the absolute value of INT_MIN is representable.
  const unsigned count = n < 0 ? 0u - unsigned(n) : unsigned(n);
  double product = 1;
  // Past 170! the product is infinite; multiplying on would only keep a
  // formula cell busy for billions of steps.
  for (unsigned i = 2; i <= count && !std::isinf(product); ++i) product *= i;
  return product;
}
