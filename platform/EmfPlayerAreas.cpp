// The metafile player's regions, clipping and bitmaps.

#include <algorithm>
#include <cmath>

#include "platform/EmfPlayer_p.h"
#include "platform/EmfRecords.h"

namespace {

// ReadRegion consumes this header as three 32-bit words plus 20 skipped bytes: 12 + 20 = 32.
constexpr uint32_t kRgnDataHeaderSize = 32;
constexpr uint32_t kRdhRectangles = 1;
constexpr uint32_t kRectSize = 16;
constexpr uint32_t kDibPalColors = 1;

// A mapping that flips an axis swaps the edges of a rectangle; this puts them back in order before
// the rectangle is tested for emptiness or used for clipping.
CRect Normalised(CRect rc) {
  rc.NormalizeRect();
  return rc;
}

}  // namespace

std::optional<CRgn> CEmfPlayer::ReadRegion(CMetaReader& r, uint32_t size, bool referenceUnits) {
  // Once this has passed, size - kRgnDataHeaderSize below cannot wrap round.
  if (size < kRgnDataHeaderSize || size > r.Remaining()) return std::nullopt;
  const uint32_t headerSize = r.U32(), kind = r.U32(), count = r.U32();
  r.Skip(20);  // region size and bounds: the rectangles are what counts
  // Dividing the space left, rather than multiplying count, keeps a huge count from overflowing,
  // and it also bounds the reserve below. With size 64, (64 - 32) / 16 allows two rectangles.
  if (r.Short() || headerSize != kRgnDataHeaderSize || kind != kRdhRectangles ||
      count > (size - kRgnDataHeaderSize) / kRectSize)
    return std::nullopt;
  std::vector<CRect> rects;
  rects.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    CRect rc;
    rc = r.RectL();
    if (referenceUnits) {
      // Two opposite corners are mapped, and each coordinate is held within a million either way
      // before rounding, so that a huge value still fits an int.
      const CPointF a = m_dest.Apply(rc.left, rc.top), b = m_dest.Apply(rc.right, rc.bottom);
      rc = CRect(int(std::lround(std::clamp(a.x, -1e6, 1e6))), int(std::lround(std::clamp(a.y, -1e6, 1e6))),
                 int(std::lround(std::clamp(b.x, -1e6, 1e6))), int(std::lround(std::clamp(b.y, -1e6, 1e6))));
    } else {
      rc = MapRect(rc);
    }
    rc = Normalised(rc);
    m_dc.LPtoDP(&rc);
    // Empty rectangles are dropped without failing the record. A list with nothing left still
    // yields a region rather than nullopt, so a caller can tell it from bad data.
    if (!rc.IsRectEmpty()) rects.push_back(rc);
  }
  if (r.Short()) return std::nullopt;
  return CRgn::FromRects(rects);
}

void CEmfPlayer::RegionRecord(uint32_t type, CMetaReader& r) {
  const EmfRecord kind = EmfRecord(type);
  // This record starts with its size and mode and has no bounds in front, so it is read apart from
  // the painting records below.
  if (kind == EmfRecord::ExtSelectClipRgn) {
    const uint32_t size = r.U32();
    const int mode = r.I32();
    if (r.Short()) return;
    // An empty copy brings back the clip the metafile started with.
    if (size == 0 && mode == RGN_COPY) {
      SelectClip(nullptr, RGN_COPY);
      return;
    }
    if (m_mappingDirty) UpdateMapping();
    // Clip data is in reference device units, so it goes through m_dest; the window, viewport and
    // world mapping in m_toDc do not apply to it.
    const std::optional<CRgn> rgn = ReadRegion(r, size, true);
    if (rgn) SelectClip(&*rgn, mode);
    return;
  }
  r.Skip(16);  // bounds
  const uint32_t size = r.U32();
  uint32_t brushIndex = 0;
  CSize stroke;
  if (kind == EmfRecord::FillRgn || kind == EmfRecord::FrameRgn) brushIndex = r.U32();
  if (kind == EmfRecord::FrameRgn) {
    stroke.cx = r.I32();
    stroke.cy = r.I32();
  }
  if (r.Short()) return;
  // ReadRegion maps the rectangles through the current mapping, so this has to come before it.
  Realise();
  const std::optional<CRgn> rgn = ReadRegion(r, size, false);
  if (!rgn) return;
  // For PaintRgn and InvertRgn the index is still 0, which the object table never holds, so this
  // is null; those two cases do not look at it.
  const CBrush* brush = BrushAt(brushIndex);
  switch (kind) {
    case EmfRecord::PaintRgn: m_dc.PaintRgn(*rgn); break;
    case EmfRecord::InvertRgn: m_dc.InvertRgn(*rgn); break;
    case EmfRecord::FillRgn:
      if (brush) m_dc.FillRgn(*rgn, *brush);
      break;
    case EmfRecord::FrameRgn: {
      if (!brush) return;
      // The frame is what the region loses when shrunk by the stroke.
      const int w = std::max(1, int(std::lround(std::min(1e4, std::abs(stroke.cx * ScaleX())))));
      // Both strokes are kept between 1 and 10000. A stroke of 3 at scale 0.1 gives 0.3, rounds to
      // 0 and is raised to 1, so a frame does not vanish when the picture is small.
      const int h = std::max(1, int(std::lround(std::min(1e4, std::abs(stroke.cy * ScaleY())))));
      CRgn inner = *rgn;
      // Each pass intersects with a shifted copy of the whole region, not of the shrunken one. For
      // a span of 0 to 100 and w = 3, the copies cover 3 to 103 and -3 to 97, leaving 3 to 97, so
      // the frame gets 3 at either end. A span of 0 to 5 leaves nothing inside and is painted
      // whole.
      for (const CPoint shift : {CPoint(w, 0), CPoint(-w, 0), CPoint(0, h), CPoint(0, -h)}) {
        CRgn moved = *rgn;
        moved.OffsetRgn(shift.x, shift.y);
        CRgn kept;
        kept.CombineRgn(inner, moved, RGN_AND);
        inner = kept;
      }
      CRgn frame;
      frame.CombineRgn(*rgn, inner, RGN_DIFF);
      m_dc.FillRgn(frame, *brush);
      break;
    }
    default: break;
  }
}

// A null region ignores mode and restores m_initialClip, or no clip at all if there was none.
// Otherwise the region is combined first and cut back afterwards, because modes such as RGN_COPY
// or RGN_OR can reach beyond the starting clip.
void CEmfPlayer::SelectClip(const CRgn* rgn, int mode) {
  if (rgn == nullptr) {
    m_dc.SelectClipRgn(m_initialClip ? &*m_initialClip : nullptr);
    return;
  }
  m_dc.SelectClipRgn(rgn, mode);
  // The metafile never draws outside the clip it was given.
  if (m_initialClip) m_dc.SelectClipRgn(&*m_initialClip, RGN_AND);
}

void CEmfPlayer::ClipRect(CMetaReader& r, bool exclude) {
  CRect rc;
  rc = r.RectL();
  if (r.Short()) return;
  if (m_mappingDirty) UpdateMapping();
  const CRect d = Normalised(MapRect(rc));
  // Both calls can only shrink the current clip, so the starting clip needs no second intersection
  // as it does in SelectClip.
  if (exclude) m_dc.ExcludeClipRect(d);
  else m_dc.IntersectClipRect(d);
}

void CEmfPlayer::OffsetClip(CMetaReader& r) {
  const int dx = r.I32(), dy = r.I32();
  if (r.Short()) return;
  if (m_mappingDirty) UpdateMapping();
  CRgn clip;
  if (!m_dc.GetClipRgn(clip)) return;
  // An offset is a direction, not a point, so only the linear part of the map applies. With a = 2,
  // e = 100 and the other terms 0, dx = 5 moves the clip by 10, not to 110.
  const double mx = m_toDc.a * dx + m_toDc.c * dy, my = m_toDc.b * dx + m_toDc.d * dy;
  clip.OffsetRgn(int(std::lround(std::clamp(mx, -1e6, 1e6))), int(std::lround(std::clamp(my, -1e6, 1e6))));
  // Going through SelectClip trims whatever part of the moved clip has left the starting one.
  SelectClip(&clip, RGN_COPY);
}

void CEmfPlayer::ClipPath(CMetaReader& r) {
  const int mode = r.I32();
  if (r.Short()) return;
  CRgn rgn;
  // The region comes from the path already built in the device context; the record supplies only
  // the mode. If no region can be made, the clip stays as it is.
  if (m_dc.PathToRegion(rgn)) SelectClip(&rgn, mode);
}

// ---- bitmaps ----

void CEmfPlayer::DrawDib(const CDib& dib, bool topDown, const CRect& dest, const CRect& src, DWORD rop) {
  if (m_mappingDirty) UpdateMapping();
  const CPoint a = Map(dest.left, dest.top), b = Map(dest.right, dest.bottom);
  int w = b.x - a.x, h = b.y - a.y;
  // A negative destination size is kept, as it means mirroring, but an empty or negative source
  // size draws nothing.
  if (w == 0 || h == 0 || src.Width() <= 0 || src.Height() <= 0) return;
  // Rows count from the bitmap's top row here, from its bottom in the record
  // for bottom-up bitmaps.
  const int top = topDown ? src.top : dib.Height() - src.bottom;
  // For a bottom-up bitmap of 100 rows, source rows 10 to 30 give top = 100 - 30 = 70.
  int xs = src.left, ys = top, ws = src.Width(), hs = src.Height();
  int x = a.x, y = a.y;
  // A mapping that turns the picture round mirrors the pixels.
  if (w < 0) { x = b.x; w = -w; xs += ws; ws = -ws; }
  // The destination is made positive and the source is read backwards from its far edge. If a.y =
  // 60 and b.y = 20, h = -40 becomes y = 20, h = 40, and source rows ys = 0, hs = 10 become ys =
  // 10, hs = -10.
  if (h < 0) { y = b.y; h = -h; ys += hs; hs = -hs; }
  m_dc.StretchDIBits(x, y, w, h, xs, ys, ws, hs, dib, rop);
}

void CEmfPlayer::StretchDib(CMetaReader& r) {
  r.Skip(16);
  const int xDest = r.I32(), yDest = r.I32(), xSrc = r.I32(), ySrc = r.I32(), cxSrc = r.I32(), cySrc = r.I32();
  const uint32_t offInfo = r.U32(), infoSize = r.U32(), offBits = r.U32(), bitsSize = r.U32(), usage = r.U32(),
                 rop = r.U32();
  const int cxDest = r.I32(), cyDest = r.I32();
  if (r.Short() || usage == kDibPalColors) return;
  bool topDown = false;
  const std::optional<CDib> dib = RecordDib(r, offInfo, infoSize, offBits, bitsSize, &topDown);
  if (!dib) return;
  // The rectangles are passed on without being normalised, so a negative cxDest or cyDest reaches
  // DrawDib as a mirrored picture.
  DrawDib(*dib, topDown, CRect(CPoint(xDest, yDest), CSize(cxDest, cyDest)), CRect(CPoint(xSrc, ySrc), CSize(cxSrc, cySrc)), rop);
}

void CEmfPlayer::Blt(CMetaReader& r, bool stretch) {
  r.Skip(16);
  const int xDest = r.I32(), yDest = r.I32(), cxDest = r.I32(), cyDest = r.I32();
  const uint32_t rop = r.U32();
  const int xSrc = r.I32(), ySrc = r.I32();
  r.Skip(24);  // the source's transform: the source is the record's bitmap
  r.U32();     // its background colour
  const uint32_t usage = r.U32(), offInfo = r.U32(), infoSize = r.U32(), offBits = r.U32(), bitsSize = r.U32();
  // A plain blit has no source size fields, so the destination's size stands in. The declarators
  // are evaluated in order, which keeps the two reads in record order.
  const int cxSrc = stretch ? r.I32() : cxDest, cySrc = stretch ? r.I32() : cyDest;
  if (r.Short()) return;
  if (infoSize == 0) {
    // No source: the brush paints the destination.
    Realise();
    const CPoint a = Map(xDest, yDest), b = Map(xDest + cxDest, yDest + cyDest);
    m_dc.PatBlt(a.x, a.y, b.x - a.x, b.y - a.y, rop);
    return;
  }
  // This is tested only after the sourceless case, where the colour usage has no bearing.
  if (usage == kDibPalColors) return;
  const std::optional<CDib> dib = RecordDib(r, offInfo, infoSize, offBits, bitsSize, nullptr);
  // The source's coordinates are those of a device context, from the top.
  if (dib) DrawDib(*dib, true, CRect(CPoint(xDest, yDest), CSize(cxDest, cyDest)), CRect(CPoint(xSrc, ySrc), CSize(cxSrc, cySrc)), rop);
}

void CEmfPlayer::DibToDevice(CMetaReader& r) {
  r.Skip(16);
  const int xDest = r.I32(), yDest = r.I32(), xSrc = r.I32(), ySrc = r.I32(), cxSrc = r.I32(), cySrc = r.I32();
  // Neither a raster operation nor a destination size is read here, unlike in StretchDib, so cxSrc
  // and cySrc serve for both rectangles and the copy is SRCCOPY.
  const uint32_t offInfo = r.U32(), infoSize = r.U32(), offBits = r.U32(), bitsSize = r.U32(), usage = r.U32();
  if (r.Short() || usage == kDibPalColors) return;
  bool topDown = false;
  const std::optional<CDib> dib = RecordDib(r, offInfo, infoSize, offBits, bitsSize, &topDown);
  // The pixels land one to one on the reference device, so they scale with
  // the picture.
  if (dib) DrawDib(*dib, topDown, CRect(CPoint(xDest, yDest), CSize(cxSrc, cySrc)), CRect(CPoint(xSrc, ySrc), CSize(cxSrc, cySrc)), SRCCOPY);
}
