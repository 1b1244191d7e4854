/*
 * Checks, reads and formats decimal number text, and chooses the bounds and step of a chart axis.
 * IsNumberText is the gate for reading: TextToDouble and CountDecimals go no further with text it
 * rejects. The axis part tries a scale rounded to powers of ten and falls back to six plain steps
 * when the doubles cannot carry it. The functions share no state, and several edit the caller's
 * string in place.
 */
#include "base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsNumberText(std::string text) {
  const std::string_view t = Trimmed(text);
  if (t.empty()) return false;
  size_t first = 0;
  // Only the first "-" is looked up here; a second one fails in the loop below as neither digit,
  // point nor comma.
  const size_t minus = t.find('-');
  if (minus != std::string_view::npos) {
    if (minus != 0) return false;
    if (t.size() == 1) return false;
    first = 1;
  }
  size_t mark = t.size();
  bool point = false;
  // Runs from right to left so that a comma is measured from the mark to its right, or from the
  // end of the text. In "1,234.5" the point sets mark to 5, and the comma must then stand at 1.
  for (size_t i = t.size(); i-- > first;) {
    const char c = t[i];
    if (IsDigit(c)) continue;
    if (c == '.') {
      if (point) return false;
      point = true;
      mark = i;
    } else if (c == ',') {
      // Testing mark < 4 first keeps the unsigned subtraction from wrapping round.
      if (mark < 4 || i != mark - 4) return false;
      mark = i;
    } else {
      return false;
    }
  }
  return true;
}

short TextToDouble(std::string_view text, double& value) {
  if (!IsNumberText(std::string(text))) return 0;
  std::string digits;
  for (char c : Trimmed(text))
    if (c != ',') digits += c;
  double v = 0;
  // from_chars is locale-independent; a text such as "." reads as 0, as the C
  // run time's conversion does.
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  if (std::from_chars(begin, end, v).ec != std::errc()) v = 0;
  value = v;
  // The class comes from the digits as written, not from the value: "1.50" counts two decimals and
  // gives 3, "1.5000000" counts seven and gives 4.
  const size_t point = digits.find('.');
  if (point == std::string::npos) return v <= 300000000.0 ? 1 : 2;
  return digits.size() - point - 1 <= 6 ? 3 : 4;
}

void TrimFractionZeros(std::string& text) {
  const size_t point = text.find('.');
  if (point == std::string::npos || point == 0) return;
  size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') --end;
  // When zeros were all that followed the point, the point goes too: "2.00" becomes "2", while
  // "3.100" becomes "3.1".
  if (end == point + 1) end = point;
  text.resize(end);
}

// Below 1e15 a double holds whole numbers exactly and the cast to long long cannot overflow.
// Negative zero is left out because its digits alone would lose the sign; NaN fails the first
// comparison.
bool FormatsAsWholeDigits(double value) {
  return std::fabs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value));
}

std::string FormatDecimal(double value, int decimals) {
  if (decimals > 30) decimals = 30;
  // A negative precision other than -1 is "%.*f" with the precision omitted.
  const bool natural = decimals == -1;
  // A whole number, what a table's formulas mostly give, is its digits; the
  // fixed conversion below would give them too, at many times the cost.
  if (natural && FormatsAsWholeDigits(value)) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    return std::string(digits, written.ptr);
  }
  if (decimals < 0) decimals = 6;
  // Room for the longest result: a sign, 309 whole digits, the point and the 30 decimals allowed
  // above make 341 characters.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string text = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
  if (natural) TrimFractionZeros(text);
  return text;
}

void AddThousands(std::string& text) {
  if (text.empty() || text.find(',') != std::string::npos) return;
  const size_t minus = text.find('-', 1);
  if (minus != std::string::npos) return;
  const bool negative = text[0] == '-';
  size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  // Inserting from the right leaves the positions still to come valid. "-123456" gets a comma at
  // 4, then pos reaches 1 and the loop stops, so none lands behind the minus.
  for (size_t pos = end; pos > 3;) {
    pos -= 3;
    if (pos == 0 || (pos == 1 && negative)) break;
    text.insert(pos, 1, ',');
  }
}

void RemoveCommas(std::string& text) {
  std::erase(text, ',');
}

int CountDecimals(const std::string& text) {
  if (!IsNumberText(text)) return -1;
  const size_t point = text.find('.');
  if (point == std::string::npos) return 0;
  return int(text.size() - point - 1);
}

// "007.50" becomes "7.5" and "0.50" becomes ".5"; zero itself, as "0" or "0.00", leaves an empty
// text.
void TrimNumberZeros(std::string& text) {
  size_t lead = 0;
  while (lead < text.size() && text[lead] == '0') ++lead;
  text.erase(0, lead);
  if (text.find('.') == std::string::npos) return;
  while (!text.empty()) {
    const char c = text.back();
    if (c == '0') {
      text.pop_back();
    } else {
      if (c == '.') text.pop_back();
      break;
    }
  }
}

int Sign(double value) {
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

int FindFrom(int start, const std::string& text, std::string_view sub) {
  if (start < 0) start = 0;
  if (size_t(start) > text.size()) return -1;
  const size_t pos = text.find(sub, size_t(start));
  return pos == std::string::npos ? -1 : int(pos);
}

// The value must be finite and not zero, since an infinite or NaN logarithm has no int to convert
// to.
int RoundedLog10(double value) {
  return int(std::round(std::log10(std::fabs(value))));
}

namespace {

// More steps than any resolvable range needs: a loop that would run longer
// walks a range the doubles cannot resolve.
constexpr int kMaxScaleSteps = 100000;
constexpr int kPlainScaleSteps = 6;

// Six steps up from the minimum, for a range that no rounding can serve.
void PlainAxisScale(double& maximum, double& minimum, double& step, double lo) {
  if (!std::isfinite(lo)) lo = 0;
  // The floor of 1.0 keeps the step above zero when lo is 0. For lo = 12 the step is 2 and the
  // axis runs from 12 to 24.
  step = std::max(std::fabs(lo), 1.0) / kPlainScaleSteps;
  minimum = lo;
  maximum = lo + kPlainScaleSteps * step;
}

// The rounded scale for hi above lo, both finite; false when the doubles
// cannot resolve its steps.
bool RoundedAxisScale(double hi, double lo, double& maximum, double& minimum, double& step) {
  double range = hi - lo;
  double m = lo;
  // Positive data that spans more than half of its maximum starts at zero: for 40 to 100, twice 60
  // exceeds 100, so the range becomes 100.
  if (hi > 0 && lo > 0 && 2 * range > hi) {
    m = 0;
    range = hi;
  }
  double s = range / 6;
  // Written as !(s > 0) so that NaN fails as well as zero and reversed ranges; the second test
  // catches a difference that overflowed.
  if (!(s > 0) || !std::isfinite(s)) return false;
  // g is the power of ten nearest to s on a logarithmic scale. A range of 100 gives s = 16.7 and g
  // = 10, and the step becomes 20.
  const double g = std::pow(10.0, RoundedLog10(s));
  if (s <= g * 2 / 3) {
    s = g;
  } else if (s <= 2 * g) {
    s = 2 * g;
  } else {
    // Only s between 2g and about 3.16g gets here, so n is 2 or 3 and an odd one goes up: with g =
    // 10, 25 gives 20 and 30 gives 40.
    double n = std::fabs(std::trunc(s / g));
    if (std::fmod(n, 2.0) != 0) n += 1;
    s = n * g;
  }
  // Starts from a round number at or above lo and walks down by whole steps until it is more than
  // half a step below lo. Data from 65 to 95 has step 10: m starts at 100 and ends at 50, and the
  // top then climbs to 100.
  if (m != 0) {
    const double g2 = std::pow(10.0, RoundedLog10(m));
    m = m > 0 ? g2 * (std::trunc(m / g2) + 1) : g2 * std::trunc(m / g2);
    // The zero test must come first, because RoundedLog10 cannot take 0.
    if (m == 0 || RoundedLog10(m) < RoundedLog10(s)) m = 0;
    int steps = 0;
    while (m >= lo - s / 2) {
      // m - s == m means the step is too small to change m, so the loop would never end.
      if (++steps > kMaxScaleSteps || m - s == m) return false;
      m -= s;
    }
  }
  double top = m;
  int steps = 0;
  while (top < hi) {
    if (++steps > kMaxScaleSteps || top + s == top) return false;
    top += s;
  }
  maximum = top;
  minimum = m;
  step = s;
  return true;
}

}  // namespace

void CalcAxisScale(double& maximum, double& minimum, double& step) {
  double hi = maximum;
  double lo = minimum;
  if (!std::isfinite(hi) || !std::isfinite(lo)) {
    PlainAxisScale(maximum, minimum, step, std::isfinite(lo) ? lo : hi);
    return;
  }
  // A single value gets a range of one. For values so large that adding 1 changes nothing, the
  // range stays zero and the plain scale takes over.
  if (hi == lo) hi += 1;
  const bool mirrored = hi < 0 && lo < 0;
  // All-negative data is scaled as its positive mirror image, then negated and swapped back: -90
  // to -10 is handled as 10 to 90 and gives an axis from -100 to 0 in steps of 20.
  if (mirrored) {
    const double oldHi = hi;
    hi = -lo;
    lo = -oldHi;
  }
  double top = 0, bottom = 0, s = 0;
  if (!RoundedAxisScale(hi, lo, top, bottom, s)) {
    // Starts from the caller's own minimum, not the mirrored lo; maximum and minimum are still
    // untouched, as RoundedAxisScale writes its results only on success.
    PlainAxisScale(maximum, minimum, step, minimum);
    return;
  }
  maximum = mirrored ? -bottom : top;
  minimum = mirrored ? -top : bottom;
  step = s;
}
