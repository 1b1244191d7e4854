/*
 * Answers font queries by arithmetic on the per-mille figures in m_setup instead of measuring a
 * real font; each of the three metric queries also adds one to m_calls.
 */
#include "tests/support/FixedFontMetricsProvider.h"

#include "platform/Gb2312.h"

int CFixedFontMetricsProvider::Em(const LOGFONT& lf) const {
  // Negative heights give the em directly; positive ones are cell heights with leading to take
  // out: 24 at 200 per mille gives 24000 / 1200 = 20.
  if (lf.lfHeight < 0) return -lf.lfHeight;
  if (lf.lfHeight == 0) return 16;
  // cell = em + em * leading / 1000
  return lf.lfHeight * 1000 / (1000 + m_setup.internalLeadingPerMille);
}

void CFixedFontMetricsProvider::GetCharWidths(const LOGFONT& lf, int, std::array<int, 256>& widths) {
  ++m_calls;
  for (int b = 0; b < 256; ++b) {
    auto it = m_setup.perMille.find(static_cast<unsigned char>(b));
    int pm = it != m_setup.perMille.end() ? it->second : m_setup.singleBytePerMille;
    // A lead byte ignores its perMille entry and gets half the double-byte width, rounded down: 15
    // gives 7.
    widths[b] = IsLeadByte(uint8_t(b)) ? Scale(lf, m_setup.doubleBytePerMille) / 2 : Scale(lf, pm);
  }
}

int CFixedFontMetricsProvider::GetDoubleByteWidth(const LOGFONT& lf, int) {
  ++m_calls;
  return Scale(lf, m_setup.doubleBytePerMille);
}

TEXTMETRIC CFixedFontMetricsProvider::GetTextMetrics(const LOGFONT& lf, int) {
  ++m_calls;
  TEXTMETRIC tm;
  tm.tmAscent = Scale(lf, m_setup.ascentPerMille);
  tm.tmDescent = Scale(lf, m_setup.descentPerMille);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = Scale(lf, m_setup.internalLeadingPerMille);
  // A positive lfWidth overrides the average from the setup.
  tm.tmAveCharWidth = lf.lfWidth > 0 ? lf.lfWidth : Scale(lf, m_setup.averagePerMille);
  tm.tmMaxCharWidth = Scale(lf, m_setup.doubleBytePerMille);
  tm.tmWeight = lf.lfWeight;
  tm.tmItalic = lf.lfItalic;
  tm.tmCharSet = lf.lfCharSet;
  return tm;
}

std::vector<std::string> CFixedFontMetricsProvider::EnumScalableFaces() { return {"\xcb\xce\xcc\xe5", "Arial"}; }
