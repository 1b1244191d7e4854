/*
 * Answers device capability queries from a surface's resolution, size and printable area, so that
 * even a surface without pixels reports plausible figures.
 */
#include "platform/DCSurface_p.h"

#include <cmath>

int StandardCaps(int index, int dpi, CSize sizePx, bool printer, const CRect& printable) {
  switch (index) {
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case HORZRES: return printable.Width();
    case VERTRES: return printable.Height();
    // Pixels become millimetres at 25.4 to the inch: 960 pixels at 96 dpi give 254. Zero dpi gives
    // 0 instead of a division by zero.
    case HORZSIZE: return dpi > 0 ? int(std::lround(printable.Width() * 25.4 / dpi)) : 0;
    case VERTSIZE: return dpi > 0 ? int(std::lround(printable.Height() * 25.4 / dpi)) : 0;
    case BITSPIXEL: return 32;
    case PHYSICALWIDTH: return printer ? sizePx.cx : 0;
    case PHYSICALHEIGHT: return printer ? sizePx.cy : 0;
    case PHYSICALOFFSETX: return printer ? printable.left : 0;
    case PHYSICALOFFSETY: return printer ? printable.top : 0;
    default: return 0;
  }
}

int CNullSurface::Caps(int index) const { return StandardCaps(index, m_dpi, m_size, m_printer, Bounds()); }
