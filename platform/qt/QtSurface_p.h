#pragma once
// Private to the Qt back end: what its surfaces share.

#include <QImage>
#include <QRect>
#include <QRegion>

#include "platform/DCSurface_p.h"
#include "platform/qt/RgnData_p.h"

class QPainter;
// Draws prepared text; clip is the device context's visible area.
void PaintText(QPainter& p, const CTextDraw& text, QRegion clip, bool hasClip);

inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

// The pixels as an image that shares them (never written through).
inline QImage ImageOf(const CPixelView& v) {
  if (v.IsNull()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(v.bits), v.width, v.height, qsizetype(v.stride) * 4,
                v.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}
