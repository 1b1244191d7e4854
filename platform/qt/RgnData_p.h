#pragma once
// Private to the Qt back end: a region is a QRegion.

#include <QRegion>

#include "platform/Region.h"

class CRgnData {
 public:
  QRegion region;
};

inline QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
inline CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }
