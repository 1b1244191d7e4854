#pragma once
// A picture: one bitmap drawn centred or tiled at its natural size, or
// stretched over the object's rectangle. It is the fill picture of filled
// objects and the page background too, and what the picture import returns.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Dibmap.h"
#include "model/BasicObj.h"

class CImage : public CBasicObj {
  DECLARE_SERIAL(CImage)
 public:
  enum DisplayMode : int { kCentred = 0, kTiled = 1, kStretched = 2 };
  static constexpr uint32_t kDefaultExtraValue = 0x00010101;

  // One piece of a drawing: where it goes (0.1 mm, relative to the object's
  // top-left corner) and which pixels (from the top row) it shows.
  struct SPart {
    CRect dest;
    CRect source;
    friend bool operator==(const SPart&, const SPart&) = default;
  };

  CImage();
  explicit CImage(const CRect& rect, CBasicObj* parent = nullptr);
  // Takes the bitmap (never null afterwards).
  CImage(const CRect& rect, CBasicObj* parent, std::unique_ptr<CDibmap> dib);
  ~CImage() override;

  // The base record, the bitmap in place, the display mode.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The base copy, the display mode and a copy of the bitmap.
  void CopyFrom(const CBasicObj& source) override;
  // On screen the natural size is computed again first.
  void Draw(CViewServices* view, CDC* dc) override;

  // A copy of the bitmap replaces the current one; null is ignored.
  void SetDib(CViewServices* view, const CDibmap* dib);
  const CDibmap& GetDib() const { return *m_pDib; }
  int GetDisplayMode() const { return m_nDisplayMode; }
  void SetDisplayMode(int mode) { m_nDisplayMode = mode; }
  CSize GetNaturalSize() const { return {m_nNaturalWidth, m_nNaturalHeight}; }
  uint32_t GetExtraValue() const { return m_nExtraValue; }
  void SetExtraValue(uint32_t value) { m_nExtraValue = value; }

  // The bitmap's pixels at 100 % zoom at the view's resolution, in 0.1 mm.
  void UpdateNaturalSize(CViewServices* view);
  // The natural size from the left-top corner.
  void RestoreOriginalSize(CViewServices* view);
  // The bitmap by display mode, without frame or tracker. Without a view
  // only the stretched mode draws, at the DC's origin in document units.
  void DrawPicture(CViewServices* view, CDC* dc);

  // The pieces of a bitmap of pw x ph pixels with the natural size nw x nh
  // in a rectangle of W x H by display mode: centred and cut symmetrically,
  // tiled from the top-left with the last column and row cut, or stretched.
  static std::vector<SPart> LayoutPicture(int mode, CSize rect, CSize natural, CSize pixels);

 protected:
  int m_nDisplayMode = kStretched;
  std::unique_ptr<CDibmap> m_pDib;
  int m_nNaturalWidth = 0;
  int m_nNaturalHeight = 0;
  uint32_t m_nExtraValue = kDefaultExtraValue;
};
