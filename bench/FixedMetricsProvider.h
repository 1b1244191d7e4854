#pragma once
// Font metrics that need no fonts, for benchmarks that measure layout rather
// than the font engine: widths proportional to the font's height, single
// bytes half as wide as double bytes.

#include <array>
#include <string>
#include <vector>

#include "platform/FontMetricsProvider.h"

class CFixedMetricsProvider : public CFontMetricsProvider {
 public:
  void GetCharWidths(const LOGFONT& lf, int, std::array<int, 256>& widths) override {
    const int em = Em(lf);
    for (int b = 0; b < 256; ++b) widths[size_t(b)] = em / 2;
  }
  int GetDoubleByteWidth(const LOGFONT& lf, int) override { return Em(lf); }
  TEXTMETRIC GetTextMetrics(const LOGFONT& lf, int) override {
    TEXTMETRIC tm;
    tm.tmAscent = Em(lf) * 8 / 10;
    tm.tmDescent = Em(lf) - tm.tmAscent;
    tm.tmHeight = Em(lf);
    tm.tmAveCharWidth = Em(lf) / 2;
    tm.tmMaxCharWidth = Em(lf);
    return tm;
  }
  std::vector<std::string> EnumScalableFaces() override { return {"\xcb\xce\xcc\xe5"}; }

 private:
  static int Em(const LOGFONT& lf) { return lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight == 0 ? 16 : lf.lfHeight); }
};
