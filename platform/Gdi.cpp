/*
 * Builds the stock, pattern and hatch forms of pens and brushes and decides when two brushes are
 * equal. The factories return plain values, so nothing has to be released or deselected. Brush
 * copies share one immutable pattern through a shared pointer.
 */
#include "platform/Gdi.h"

CPen CPen::Stock(int stockObject) {
  switch (stockObject) {
    case WHITE_PEN: return CPen(PS_SOLID, 0, RGB(255, 255, 255));
    case NULL_PEN: return CPen(PS_NULL, 0, 0);
    // BLACK_PEN and any unknown code end here.
    default: return CPen(PS_SOLID, 0, 0);
  }
}

CBrush CBrush::FromPattern(const Pattern& pattern) {
  CBrush b;
  b.m_style = BS_PATTERN;
  b.m_color = pattern[0];
  // The caller's array is copied, so it may change or go away afterwards.
  b.m_pattern = std::make_shared<const Pattern>(pattern);
  return b;
}

CBrush CBrush::Stock(int stockObject) {
  switch (stockObject) {
    case LTGRAY_BRUSH: return CBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return CBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return CBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return CBrush(RGB(0, 0, 0));
    case NULL_BRUSH: return Null();
    default: return CBrush(RGB(255, 255, 255));
  }
}

bool CBrush::operator==(const CBrush& o) const {
  // Only the fields that the style uses are compared, so leftover values in the others don't
  // matter.
  if (m_style != o.m_style) return false;
  switch (m_style) {
    case BS_NULL: return true;
    case BS_HATCHED: return m_color == o.m_color && m_hatch == o.m_hatch;
    case BS_PATTERN: return m_pattern && o.m_pattern && *m_pattern == *o.m_pattern;
    default: return m_color == o.m_color;
  }
}

const std::array<uint8_t, 8>& CBrush::HatchBits(int hatch) {
  // Row 0 first; bit 0x80 is the leftmost pixel of the 8-pixel cell.
  static const std::array<uint8_t, 8> kHatches[6] = {
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff},  // horizontal
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal, "\"
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal, "/"
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xff},  // cross
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
  };
  // A code outside 0-5 gives horizontal lines instead of reading past the table.
  return kHatches[hatch >= 0 && hatch < 6 ? hatch : 0];
}
