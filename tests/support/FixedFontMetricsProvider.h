#pragma once
// A font metrics provider with widths set up by the test, so that text layout
// can be worked out by hand. Sizes scale with the font's character height h
// (the magnitude of a negative lfHeight; a positive height is the cell height
// and gives h = height - internal leading): every value is h * per mille / 1000,
// rounded down.

#include <map>

#include "platform/FontMetricsProvider.h"

class CFixedFontMetricsProvider : public CFontMetricsProvider {
 public:
  struct Setup {
    int singleBytePerMille = 500;
    int doubleBytePerMille = 1000;
    int ascentPerMille = 800;
    int descentPerMille = 200;
    int internalLeadingPerMille = 0;
    int averagePerMille = 500;
    // Widths of particular single-byte characters.
    std::map<unsigned char, int> perMille;
  };
  CFixedFontMetricsProvider() = default;
  explicit CFixedFontMetricsProvider(Setup setup) : m_setup(std::move(setup)) {}

  void GetCharWidths(const LOGFONT& lf, int dpi, std::array<int, 256>& widths) override;
  int GetDoubleByteWidth(const LOGFONT& lf, int dpi) override;
  TEXTMETRIC GetTextMetrics(const LOGFONT& lf, int dpi) override;
  std::vector<std::string> EnumScalableFaces() override;
  int Calls() const { return m_calls; }

 private:
  int Em(const LOGFONT& lf) const;
  int Scale(const LOGFONT& lf, int perMille) const { return Em(lf) * perMille / 1000; }
  Setup m_setup;
  int m_calls = 0;
};
