#pragma once
// Fonts for drawing: a logical font record becomes a Qt raw font of one of the
// installed faces through one explicit face table, with a cache of glyph
// indexes so that text output does no shaping.

#include <QFont>
#include <QRawFont>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/FontFaces_p.h"
#include "platform/LogFont.h"

// The installed family a face name (GB2312 bytes) is drawn with; never empty.
QString MapFaceName(const std::string& faceGb, BYTE charSet);

// A glyph's coverage as drawn at an integer pen position: the mask's top-left
// is (left, top) from the pen position on the baseline.
struct CGlyphMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height, 0..255
  // When every pixel is fully on or off (text without antialiasing): the on
  // pixels as runs, row by row, mask coordinates.
  struct Run {
    int16_t y, x1, x2;
  };
  bool binary = false;
  std::vector<Run> runs;
};

class CQtFontFace {
 public:
  explicit CQtFontFace(const LOGFONT& lf);
  // The face that draws the character: this one, or for a character this
  // face lacks the Song face's stand-in at the same size, so that a Latin
  // face's Chinese text is measured and drawn as in that face, not as boxes.
  const CQtFontFace& For(char32_t c) const;
  const QRawFont& Raw() const { return m_raw; }
  const QFont& Font() const { return m_font; }
  double EmPx() const { return m_emPx; }
  // Horizontal scale from the record's width (1 for a natural width).
  double Stretch() const { return m_stretch; }
  bool IsSymbol() const { return m_symbol; }
  quint32 Glyph(char32_t c) const;
  // Unscaled advance of a character in pixels, from the face that draws it.
  double Advance(char32_t c) const;
  // Faces have no natural average width of their own for double-byte fonts:
  // half the em is used there, the face's own average for Latin faces.
  double NaturalAverageWidth() const;
  double Ascent() const { return m_ascent; }
  double Descent() const { return m_descent; }
  bool IsCjk() const { return m_cjk; }
  // Rendered once per glyph and kept, so drawing text is a blit.
  const CGlyphMask& Mask(quint32 glyph) const;
  // The mask of a character, from the face that draws it.
  const CGlyphMask& MaskForChar(char32_t c) const;

 private:
  QRawFont m_raw;
  QFont m_font;
  double m_emPx = 16;
  double m_stretch = 1;
  double m_ascent = 0;
  double m_descent = 0;
  bool m_symbol = false;
  QString m_faceName;
  bool m_cjk = false;
  LOGFONT m_record;
  // Made on the first character this face lacks; owned, so that what it
  // hands out lives as long as this face.
  mutable std::unique_ptr<CQtFontFace> m_fallback;
  mutable std::vector<std::unique_ptr<quint32[]>> m_pages;
  mutable std::unordered_map<quint32, CGlyphMask> m_masks;
  mutable std::vector<std::unique_ptr<const CGlyphMask*[]>> m_maskPages;  // by character  // 256 glyphs each, 0xffffffff unknown
};

// The cached face of a record (the escapement plays no part). Valid until the
// process ends; the cache is bounded.
const CQtFontFace& QtFontFace(const LOGFONT& lf);
