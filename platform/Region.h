#pragma once
// Regions: sets of pixels built from rectangles, ellipses, rounded rectangles
// and polygons, combined and tested. A region is a value (copies share their
// data until one changes). Pixel rules are GDI's: right and bottom edges of a
// rectangle are outside, curved shapes hold the pixels whose centres are inside.

#include <memory>
#include <vector>

#include "platform/Types.h"

class CRgnData;

class CRgn {
 public:
  CRgn();  // empty
  ~CRgn();
  CRgn(const CRgn&);
  CRgn& operator=(const CRgn&);
  CRgn(CRgn&&) noexcept;
  CRgn& operator=(CRgn&&) noexcept;

  static CRgn FromRect(const CRect& rc);
  static CRgn FromEllipse(const CRect& rc);
  static CRgn FromRoundRect(const CRect& rc, int cornerWidth, int cornerHeight);
  // mode ALTERNATE or WINDING
  static CRgn FromPolygon(const CPoint* points, int count, int mode);
  // Made of these rectangles (each one is trusted to be normalised).
  static CRgn FromRects(const std::vector<CRect>& rects);

  // GDI's CombineRgn: this = a op b; answers NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int CombineRgn(const CRgn& a, const CRgn& b, int mode);
  int OffsetRgn(int dx, int dy);
  bool PtInRegion(CPoint p) const;
  // True when any pixel of the rectangle is in the region.
  bool RectInRegion(const CRect& rc) const;
  int GetRgnBox(CRect& box) const;
  CRect GetBox() const;
  bool IsEmpty() const;
  // The region as disjoint rectangles, sorted by top then left.
  std::vector<CRect> GetRects() const;
  bool operator==(const CRgn& o) const;

  // For the platform's back ends; CRgnData is private to them.
  const CRgnData& Data() const { return *m_data; }
  explicit CRgn(std::shared_ptr<const CRgnData> data);

 private:
  std::shared_ptr<const CRgnData> m_data;
};
