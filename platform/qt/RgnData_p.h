#pragma once
#include <QRegion>
#include <vector>

#include "platform/Region.h"

class CRgnData {
 public:
  QRegion region;
};

inline QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
inline CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

struct CSpan;
// Spans sorted by row, then by x, become a canonical region.
QRegion RegionFromSpans(const std::vector<CSpan>& spans);
