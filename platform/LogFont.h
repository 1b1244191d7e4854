#pragma once
// The logical font record and the text metrics of a selected font.

#include <cstdint>
#include <string>

#include "platform/Types.h"

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE GB2312_CHARSET = 134;

constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;

// Heights: negative is the character height (em) in device pixels, positive the
// cell height (em plus internal leading), 0 a default 12-point font. Width 0
// keeps the face's natural width; any other width stretches the font so that
// its average character width becomes that value. Angles are in 0.1 degree,
// counter-clockwise. The face is GB2312 bytes.
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = DEFAULT_QUALITY;
  BYTE lfPitchAndFamily = 0;
  std::string lfFaceName;
  friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

struct TEXTMETRIC {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // tmHeight - em
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = FW_NORMAL;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmCharSet = DEFAULT_CHARSET;
  friend bool operator==(const TEXTMETRIC&, const TEXTMETRIC&) = default;
};

// A font is its record; creating one never fails (the face table falls back).
class CFont {
 public:
  CFont() = default;
  explicit CFont(const LOGFONT& lf) : m_lf(lf) {}
  // The CreateFont argument order.
  static CFont Create(int height, int width, int escapement, int orientation, int weight,
                      BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                      const std::string& faceGb);
  const LOGFONT& GetLogFont() const { return m_lf; }
  friend bool operator==(const CFont&, const CFont&) = default;

 private:
  LOGFONT m_lf;
};
