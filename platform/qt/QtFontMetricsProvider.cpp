/*
 * Measures a logical font through its cached Qt face and answers in whole pixels: widths per byte,
 * the width of a double-byte character, and a TEXTMETRIC. The face's advances are unscaled, so
 * they are multiplied by its stretch before rounding. The face list is built separately, as GB2312
 * names with the fixed ones ahead of the installed scalable families.
 */
#include <QFontDatabase>
#include <algorithm>
#include <cmath>

#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/qt/QtFont_p.h"
#include "platform/qt/QtText_p.h"

namespace {

class CQtFontMetricsProvider : public CFontMetricsProvider {
 public:
  void GetCharWidths(const LOGFONT& lf, int, std::array<int, 256>& widths) override {
    const CQtFontFace& face = QtFontFace(lf);
    // Each lead byte gets half a double-byte character, rounded up: a width of 15 gives 8, so the
    // two halves may add up to one pixel more than DoubleWidth.
    int half = (DoubleWidth(face) + 1) / 2;
    for (int b = 0; b < 256; ++b) {
      if (!face.IsSymbol() && IsLeadByte(b)) {
        widths[b] = half;
        continue;
      }
      char32_t c = !IsLeadByte(b) || face.IsSymbol() ? char32_t(b) : U'\uFFFD';
      // Control codes take no room, except in a symbol face, where all 256 codes are measured as
      // characters.
      widths[b] = b < 32 && !face.IsSymbol() ? 0 : int(std::lround(face.Advance(c) * face.Stretch()));
    }
  }

  int GetDoubleByteWidth(const LOGFONT& lf, int) override { return DoubleWidth(QtFontFace(lf)); }

  TEXTMETRIC GetTextMetrics(const LOGFONT& lf, int) override {
    const CQtFontFace& face = QtFontFace(lf);
    TEXTMETRIC tm;
    tm.tmAscent = int(std::lround(face.Ascent()));
    tm.tmDescent = int(std::lround(face.Descent()));
    // Summed from the rounded parts so the three fields agree: 13.6 and 2.6 give 14 + 3 = 17,
    // though 16.2 would round to 16.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - int(std::lround(face.EmPx())));
    tm.tmExternalLeading = 0;
    // A positive lfWidth is reported as it stands; zero or a negative one falls back to the face's
    // own average.
    double avg = lf.lfWidth > 0 ? lf.lfWidth : face.NaturalAverageWidth();
    tm.tmAveCharWidth = int(std::lround(avg));
    int maxW = DoubleWidth(face);
    for (char32_t c = 32; c < 127; ++c) maxW = std::max(maxW, int(std::lround(face.Advance(c) * face.Stretch())));
    tm.tmMaxCharWidth = maxW;
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmCharSet = face.IsSymbol() ? SYMBOL_CHARSET : lf.lfCharSet;
    return tm;
  }

  std::vector<std::string> EnumScalableFaces() override {
    std::vector<std::string> out;
    // The faces documents name come first; they always resolve through the
    // face table.
    for (const char* f : {"宋体", "新宋体", "仿宋_GB2312", "楷体_GB2312", "黑体", "Times New Roman", "Arial",
                          "Courier New", "Wingdings", "Wingdings 2", "Symbol"})
      out.push_back(Utf8ToGb2312(f));
    for (const QString& fam : QFontDatabase::families()) {
      if (!QFontDatabase::isSmoothlyScalable(fam)) continue;
      std::string gb = Gb2312FromQString(fam);
      if (!gb.empty() && std::find(out.begin(), out.end(), gb) == out.end()) out.push_back(gb);
    }
    return out;
  }

 private:
  static int DoubleWidth(const CQtFontFace& face) {
    if (face.IsSymbol()) return int(std::lround(face.EmPx() * face.Stretch()));
    // Full-width characters of the Song and black faces are one em wide.
    double adv = face.Advance(U'\u4E00');
    // A face that reports no advance for the ideograph still gets a usable width, one em.
    if (adv <= 0) adv = face.EmPx();
    return int(std::lround(adv * face.Stretch()));
  }
};

}  // namespace

std::unique_ptr<CFontMetricsProvider> CreateQtFontMetricsProvider() {
  return std::make_unique<CQtFontMetricsProvider>();
}
