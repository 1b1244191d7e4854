/*
 * Steps a size code by one and translates stored heights to points. Codes of 0 and below walk the
 * names one by one until an end is passed, where they turn into points and go on through the same
 * table search as positive codes. The two tables run in parallel, so an index found in the heights
 * picks the point size.
 */
#include "text/FontSizeCode.h"

#include <algorithm>
#include <array>

#include "base/FontSize.h"

namespace {

constexpr std::array<int, 26> kPointSizes = {5,  6,  7,  8,  9,  10, 11, 12,  14,  16,  18,  21,  24,
                                             27, 31, 36, 48, 72, 96, 128, 168, 272, 405, 524, 624, 748};
// The heights in 0.01 mm that older files stored for the sizes above.
constexpr std::array<int, 26> kLegacyHeights = {185,  221,  247,  281,  315,  370,  388,   425,   493,
                                                555,  637,  740,  842,  966,  1110, 1267,  1693,  2540,
                                                3386, 4515, 5926, 9600, 14300, 18500, 22000, 26400};
constexpr int kNamedMin = -14;
constexpr int kMaxStepPoints = 168;

}  // namespace

int StepSizeCode(int sizeCode, SizeStep step) {
  const bool grow = step == kSizeGrow;
  // Beyond the named sizes a code reads as 五号.
  if (sizeCode < kNamedMin) sizeCode = -9;
  if (sizeCode <= 0) {
    const bool leaves = (sizeCode == 0 && grow) || (sizeCode == kNamedMin && !grow);
    if (!leaves) return grow ? sizeCode + 1 : sizeCode - 1;
    // Into points: the height in points, rounded (36 for 初号, 5 for 小七号).
    sizeCode = (FontSizeToHeight(sizeCode) * 72 + 1270) / 2540;
  }
  if (!grow && sizeCode <= 5) return sizeCode;

  long long result;
  // The end without a neighbour in the step's direction is left out, so found + 1 and found - 1
  // stay inside the table.
  const auto first = grow ? kPointSizes.begin() : kPointSizes.begin() + 1;
  const auto last = grow ? kPointSizes.end() - 1 : kPointSizes.end();
  const auto found = std::find(first, last, sizeCode);
  if (found != last) {
    result = grow ? *(found + 1) : *(found - 1);
  } else {
    // Off the table a step is a tenth, at least 1: 20 grows to 22 and shrinks to 18.
    const long long tenth = std::max(1, sizeCode / 10);
    result = grow ? sizeCode + tenth : sizeCode - tenth;
  }
  // The cap holds for shrinking too: 405 finds 272 and answers 168.
  return int(std::min<long long>(result, kMaxStepPoints));
}

int LegacySizeToPoints(int value) {
  if (value < kLegacyHeights.front()) return value;
  const auto found = std::find(kLegacyHeights.begin(), kLegacyHeights.end(), value);
  return found != kLegacyHeights.end() ? kPointSizes[size_t(found - kLegacyHeights.begin())] : value;
}
