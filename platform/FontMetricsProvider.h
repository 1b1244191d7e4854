#pragma once
// Where text measurement comes from: widths of single-byte characters, the
// width of a double-byte character, and the text metrics of a font record at a
// device resolution. One provider serves the whole process; tests swap in a
// fixed-width one so that layout can be worked out by hand.
//
// Measured values are cached per font record and resolution, so repeated
// measuring costs a table look-up and no font work.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/LogFont.h"

class CFontMetricsProvider {
 public:
  virtual ~CFontMetricsProvider() = default;
  // Advance widths in device pixels of the single-byte characters 0 to 255 of
  // the font (bytes that lead a double-byte character get half the double-byte
  // width).
  virtual void GetCharWidths(const LOGFONT& lf, int dpi, std::array<int, 256>& widths) = 0;
  // The advance of one double-byte (GB2312) character in device pixels.
  virtual int GetDoubleByteWidth(const LOGFONT& lf, int dpi) = 0;
  // Height, ascent, descent, leadings, average and maximum widths.
  virtual TEXTMETRIC GetTextMetrics(const LOGFONT& lf, int dpi) = 0;
  // The scalable faces that fonts can name, as GB2312 bytes.
  virtual std::vector<std::string> EnumScalableFaces() = 0;
};

// What the cache keeps of one font record at one resolution.
struct CFontMeasures {
  std::array<int, 256> widths{};
  int doubleByteWidth = 0;
  TEXTMETRIC tm;
  bool symbol = false;  // every byte is one character (symbol faces)
};

// Installs the provider for the process (null: a new Qt one) and empties the
// measure cache. The composition installs the Qt one (ComposePlatform).
void SetFontMetricsProvider(std::unique_ptr<CFontMetricsProvider> provider);
// Asking before the composition is a fault of the program's start-up and ends
// the process.
CFontMetricsProvider& GetFontMetricsProvider();
// The provider that measures with the installed fonts through Qt.
std::unique_ptr<CFontMetricsProvider> CreateQtFontMetricsProvider();

// Cached measures of a record (escapement, underline and strike-out play no
// part). The reference stays valid until the provider is replaced.
const CFontMeasures& GetFontMeasures(const LOGFONT& lf, int dpi);

// The average character width and the internal leading of a record, from the
// same cache.
int GetAverageCharWidth(const LOGFONT& lf, int dpi);
int GetInternalLeading(const LOGFONT& lf, int dpi);
