/*
 * Replays a parsed enhanced metafile onto a device context, with its frame stretched over a given
 * rectangle. Play sets the starting defaults and hands the records in order to Record, which reads
 * their fields and passes them to the drawing and state methods. Points are mapped here, so the
 * device context receives pixels. Mapping changes are only noted; Realise brings the matrix, pen
 * and font up to date and has to run before anything is mapped or drawn. Saved states are kept in
 * step with the device context's own save levels.
 */
#include "platform/EmfPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/EmfPlayer_p.h"
#include "platform/EmfRecords.h"
#include "platform/WmfToEmf.h"

namespace {

// Mapped coordinates are held within a million pixels, pens and fonts within
// a thousand, so that a lying record cannot make a figure that takes minutes
// to fill or a glyph whose mask takes megabytes (a 1024-pixel font is 87 mm
// tall at 300 dpi).
constexpr double kMaxCoordinate = 1 << 20;
constexpr int kMaxPenWidth = 1024;
constexpr int kMaxFontHeight = 1024;

// NaN passes through std::clamp unchanged and has no defined rounding, so it is caught first.
// Infinity gives 0 too, not the limit.
int Clamp(double v, double limit) {
  if (!std::isfinite(v)) return 0;
  return int(std::lround(std::clamp(v, -limit, limit)));
}

// Logical units of the fixed mapping modes per millimetre.
double UnitsPerMillimetre(int mapMode) {
  // An inch is 25.4 mm. The 0 for every other mode tells UpdateMapping that there is no physical
  // unit, and it then takes one unit as one pixel.
  switch (mapMode) {
    case MM_LOMETRIC: return 10;
    case MM_HIMETRIC: return 100;
    case MM_LOENGLISH: return 100 / 25.4;
    case MM_HIENGLISH: return 1000 / 25.4;
    case MM_TWIPS: return 1440 / 25.4;
    default: return 0;
  }
}

}  // namespace

void PlayEnhMetaFile(CDC& dc, const CEmfFile& emf, const CRect& rc) {
  // A frame without width or height holds no picture: stretching it over the
  // rectangle would scale every figure without bound.
  const CRect& frame = emf.Frame();
  // The test for an empty file also protects the constructor, which divides by the reference
  // device's millimetres: only a successful Read guarantees that they are positive.
  if (emf.IsEmpty() || frame.left == frame.right || frame.top == frame.bottom) return;
  CEmfPlayer(dc, emf, rc).Play();
}

CEmfPlayer::CEmfPlayer(CDC& dc, const CEmfFile& emf, const CRect& rc)
    : m_dc(dc), m_emf(emf), m_rc(rc) {
  // The frame, in reference device pixels, stretched over the rectangle.
  const CRect& frame = emf.Frame();
  // The frame is in hundredths of a millimetre, hence the 100. A device of 1000 pixels over 250 mm
  // has 0.04 pixels per hundredth, so a frame from 0 to 5000 is 200 pixels wide; over a rectangle
  // 100 wide, sx becomes 0.5.
  const double pxPerHundredthX = double(emf.DevicePixels().cx) / (emf.DeviceMillimeters().cx * 100.0);
  const double pxPerHundredthY = double(emf.DevicePixels().cy) / (emf.DeviceMillimeters().cy * 100.0);
  double fx0 = frame.left * pxPerHundredthX, fx1 = frame.right * pxPerHundredthX;
  double fy0 = frame.top * pxPerHundredthY, fy1 = frame.bottom * pxPerHundredthY;
  const double sx = fx1 != fx0 ? rc.Width() / (fx1 - fx0) : 1, sy = fy1 != fy0 ? rc.Height() / (fy1 - fy0) : 1;
  // The offsets carry the frame's left and top onto the rectangle's left and top after scaling.
  m_dest = SXform{sx, 0, 0, sy, rc.left - fx0 * sx, rc.top - fy0 * sy};
}

void CEmfPlayer::Play() {
  m_state.dcLevel = m_dc.SaveDC();
  CRgn clip;
  // Taken before the first record can change the clip.
  if (m_dc.GetClipRgn(clip)) m_initialClip = clip;
  // Every metafile starts from the device context's defaults.
  m_dc.SelectStockPen(BLACK_PEN);
  m_dc.SelectStockBrush(WHITE_BRUSH);
  m_dc.SetBkMode(OPAQUE);
  m_dc.SetBkColor(RGB(255, 255, 255));
  m_dc.SetTextColor(0);
  m_dc.SetROP2(R2_COPYPEN);
  m_dc.SetPolyFillMode(ALTERNATE);
  m_dc.SetTextAlign(0);
  m_dc.SetTextCharacterExtra(0);
  // The font already selected is in device pixels. The device mark keeps Realise from scaling or
  // turning it until the metafile brings a font of its own.
  m_state.font.lf = m_dc.GetCurrentFont().GetLogFont();
  m_state.font.device = true;
  for (const SEmfRecord& rec : m_emf.Records()) {
    if (rec.type == uint32_t(EmfRecord::Eof)) break;
    CMetaReader r(rec.data);
    // Past the type and size, so each handler starts at its record's first own field. Offsets
    // stored inside a record still count from the record's start.
    r.Seek(8);
    Record(rec.type, r);
  }
  // A path the metafile left open is not the caller's.
  m_dc.AbortPath();
  m_dc.RestoreDC(m_state.dcLevel);
}

// ---- mapping ----

void CEmfPlayer::UpdateMapping() {
  const SPlayState& s = m_state;
  SXform page;
  if (s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC) {
    // The window extents are divisors: the extent records in Record refuse a zero for this reason.
    double sx = double(s.viewportExt.cx) / s.windowExt.cx, sy = double(s.viewportExt.cy) / s.windowExt.cy;
    if (s.mapMode == MM_ISOTROPIC) {
      // Both axes take the smaller of the two scales and keep their own direction. A window of 100
      // by 100 on a viewport of 200 by -50 gives 2 and -0.5, which become 0.5 and -0.5.
      const double m = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(m, sx);
      sy = std::copysign(m, sy);
    }
    page = {sx, 0, 0, sy, s.viewportOrg.x - s.windowOrg.x * sx, s.viewportOrg.y - s.windowOrg.y * sy};
  } else {
    const double perMm = UnitsPerMillimetre(s.mapMode);
    double sx = 1, sy = 1;
    if (perMm > 0) {
      // On a device of 1000 pixels over 250 mm, MM_LOMETRIC makes one unit 0.4 pixels. The y scale
      // is negative because these modes count upwards while device rows count downwards.
      sx = m_emf.DevicePixels().cx / (m_emf.DeviceMillimeters().cx * perMm);
      sy = -m_emf.DevicePixels().cy / (m_emf.DeviceMillimeters().cy * perMm);
    }
    page = {sx, 0, 0, sy, s.viewportOrg.x - s.windowOrg.x * sx, s.viewportOrg.y - s.windowOrg.y * sy};
  }
  // A point passes through the world transform, then the window and viewport, then the fit to the
  // rectangle. The fit has to come last, since it expects reference device pixels.
  m_toDc = m_dest.After(page.After(s.world));
  m_mappingDirty = false;
  // Pen width and font size are derived from this matrix, so both must be selected anew.
  m_penDirty = m_fontDirty = true;
}

CPoint CEmfPlayer::Map(double x, double y) const {
  const CPointF p = m_toDc.Apply(x, y);
  return CPoint(Clamp(p.x, kMaxCoordinate), Clamp(p.y, kMaxCoordinate));
}

CRect CEmfPlayer::MapRect(const CRect& rc) const {
  // Without a turn two corners are enough, but a mirrored mapping can leave left greater than
  // right, and callers that need ordered sides must normalise. A turned rectangle is answered by
  // the upright box round its four corners.
  if (!m_toDc.Rotates()) {
    const CPoint a = Map(rc.left, rc.top), b = Map(rc.right, rc.bottom);
    return CRect(a, b);
  }
  const CPoint p[4] = {Map(rc.left, rc.top), Map(rc.right, rc.top), Map(rc.right, rc.bottom), Map(rc.left, rc.bottom)};
  CRect out(p[0], p[0]);
  for (const CPoint& q : p) {
    out.left = std::min(out.left, q.x);
    out.top = std::min(out.top, q.y);
    out.right = std::max(out.right, q.x);
    out.bottom = std::max(out.bottom, q.y);
  }
  return out;
}

// The length on the device of one logical unit along x; ScaleY gives the same along y. A turn
// alone leaves both at 1.
double CEmfPlayer::ScaleX() const { return std::hypot(m_toDc.a, m_toDc.b); }
double CEmfPlayer::ScaleY() const { return std::hypot(m_toDc.c, m_toDc.d); }

void CEmfPlayer::Realise() {
  // Must come first, as UpdateMapping marks the pen and font for renewal and the checks below then
  // pick that up in the same call.
  if (m_mappingDirty) UpdateMapping();
  if (m_penDirty) {
    const SPenSpec& p = m_state.pen;
    // A cosmetic pen ignores the mapping and is at most one pixel wide. Others scale by the mean
    // of both axes: width 10 at scales 0.5 and 0.3 gives 4.
    const int width = p.cosmetic ? std::min(p.width, 1) : Clamp(p.width * (ScaleX() + ScaleY()) / 2, kMaxPenWidth);
    m_dc.SelectObject(CPen(p.style, std::max(0, width), p.color));
    m_penDirty = false;
  }
  if (m_fontDirty) {
    // A copy, so the state keeps the logical size. Scaling the stored font would shrink or grow it
    // again at every mapping change.
    LOGFONT lf = m_state.font.lf;
    if (!m_state.font.device) {
      lf.lfHeight = Clamp(lf.lfHeight * ScaleY(), kMaxFontHeight);
      lf.lfWidth = Clamp(lf.lfWidth * ScaleX(), kMaxFontHeight);
      // Text turns with the mapping's x axis.
      const double turn = std::atan2(-m_toDc.b, m_toDc.a) * 1800 / M_PI;
      // Escapement is in tenths of a degree, counter-clockwise, while device y runs down, hence
      // the minus on b. A quarter turn clockwise on the device adds -900.
      lf.lfEscapement = int(std::lround(lf.lfEscapement + turn));
      if (m_toDc.Mirrors() && m_toDc.d > 0) lf.lfEscapement = -lf.lfEscapement;
      // The remainder keeps its sign in C++, so -900 needs the added 3600 to become 2700.
      lf.lfEscapement = ((lf.lfEscapement % 3600) + 3600) % 3600;
    }
    m_dc.SelectObject(CFont(lf));
    m_fontDirty = false;
  }
}

// ---- records ----

bool CEmfPlayer::ReadPoints(CMetaReader& r, uint32_t count, bool small, std::vector<CPoint>& out) {
  const size_t each = small ? 4 : 8;
  // Tested before the vector is resized, so a false count cannot claim more memory than the
  // record's own bytes justify. Dividing avoids the overflow that multiplying the count could
  // cause.
  if (count > r.Remaining() / each) return false;
  out.resize(count);
  for (CPoint& p : out) {
    const double x = small ? r.I16() : r.I32(), y = small ? r.I16() : r.I32();
    p = Map(x, y);
  }
  return !r.Short();
}

void CEmfPlayer::Polys(uint32_t type, CMetaReader& r, bool small) {
  r.Skip(16);  // bounds
  const uint32_t count = r.U32();
  // ReadPoints maps each point as it reads it, so the matrix has to be current before that call,
  // not just before drawing.
  Realise();
  if (r.Short() || !ReadPoints(r, count, small, m_points) || m_points.empty()) return;
  const int n = int(m_points.size());
  switch (EmfRecord(type)) {
    case EmfRecord::Polygon:
    case EmfRecord::Polygon16: m_dc.Polygon(m_points.data(), n); break;
    case EmfRecord::Polyline:
    case EmfRecord::Polyline16: m_dc.Polyline(m_points.data(), n); break;
    case EmfRecord::PolyBezier:
    case EmfRecord::PolyBezier16: m_dc.PolyBezier(m_points.data(), n); break;
    case EmfRecord::PolylineTo:
    case EmfRecord::PolylineTo16:
      for (const CPoint& p : m_points) m_dc.LineTo(p);
      break;
    case EmfRecord::PolyBezierTo:
    case EmfRecord::PolyBezierTo16:
      // The curves start at the current position.
      m_points.insert(m_points.begin(), m_dc.GetCurrentPosition());
      // n was taken before the insertion, hence the one more. The inserted position is already in
      // device pixels, like the mapped points, and PolyBezier does not move it, so the next line
      // does.
      m_dc.PolyBezier(m_points.data(), n + 1);
      m_dc.MoveTo(m_points.back());
      break;
    default: break;
  }
}

void CEmfPlayer::PolyPolys(CMetaReader& r, bool small, bool polygon) {
  r.Skip(16);
  const uint32_t polys = r.U32(), total = r.U32();
  // Each count takes four bytes, so more polygons than the rest of the record can hold are refused
  // before the vector is allocated.
  if (r.Short() || polys == 0 || polys > r.Remaining() / 4) return;
  std::vector<int> counts(polys);
  uint64_t sum = 0;
  for (int& c : counts) {
    const uint32_t v = r.U32();
    // Added up in 64 bits: counts of 4294967295 and 5 would wrap to 4 in 32 bits and could pass
    // for a total of 4.
    sum += v;
    c = int(std::min<uint32_t>(v, INT32_MAX));
  }
  Realise();
  // With the sum equal to the total and that many points read, the counts cannot lead past the end
  // of m_points. The cut to INT32_MAX above only keeps the conversion defined; such a record fails
  // here.
  if (sum != total || !ReadPoints(r, total, small, m_points)) return;
  if (polygon) {
    m_dc.PolyPolygon(m_points.data(), counts.data(), int(polys));
    return;
  }
  size_t at = 0;
  for (int c : counts) {
    m_dc.Polyline(m_points.data() + at, c);
    at += size_t(c);
  }
}

void CEmfPlayer::BoxFigure(uint32_t type, CMetaReader& r) {
  CRect box;
  box = r.RectL();
  CPoint start, end;
  CSize corner;
  if (type == uint32_t(EmfRecord::RoundRect)) {
    corner.cx = r.I32();
    corner.cy = r.I32();
  } else if (type == uint32_t(EmfRecord::Arc) || type == uint32_t(EmfRecord::Chord) || type == uint32_t(EmfRecord::Pie)) {
    start.x = r.I32();
    start.y = r.I32();
    end.x = r.I32();
    end.y = r.I32();
  }
  // Nothing is drawn from a record that ends early. Figures without corner or arc fields pass the
  // defaults on, and CurvedFigure does not use them for those kinds.
  if (r.Short()) return;
  Realise();
  CurvedFigure(type, box, start, end, corner);
}

void CEmfPlayer::CurvedFigure(uint32_t type, const CRect& box, CPoint start, CPoint end, CSize corner) {
  const EmfRecord kind = EmfRecord(type);
  // Arcs are drawn counter-clockwise, and a clockwise one is the same curve with its ends
  // exchanged. In the unturned branch a mirrored mapping exchanges them once more, so both
  // together leave the order as read.
  if (m_state.clockwise) std::swap(start, end);
  if (!m_toDc.Rotates()) {
    const CRect d = MapRect(box);
    CPoint s = Map(start), e = Map(end);
    // A mirrored mapping turns the counter-clockwise arc round.
    if (m_toDc.Mirrors()) std::swap(s, e);
    switch (kind) {
      case EmfRecord::Rectangle: m_dc.Rectangle(d); break;
      case EmfRecord::Ellipse: m_dc.Ellipse(d); break;
      case EmfRecord::RoundRect:
        m_dc.RoundRect(d.left, d.top, d.right, d.bottom, Clamp(corner.cx * ScaleX(), kMaxCoordinate),
                       Clamp(corner.cy * ScaleY(), kMaxCoordinate));
        break;
      case EmfRecord::Arc: m_dc.Arc(d.left, d.top, d.right, d.bottom, s.x, s.y, e.x, e.y); break;
      case EmfRecord::Chord: m_dc.Chord(d.left, d.top, d.right, d.bottom, s.x, s.y, e.x, e.y); break;
      case EmfRecord::Pie: m_dc.Pie(d.left, d.top, d.right, d.bottom, s.x, s.y, e.x, e.y); break;
      default: break;
    }
    return;
  }
  // A turned mapping: the figure is flattened in logical units, then mapped.
  // One that reaches nothing the device context can show is not flattened,
  // unless a path takes it.
  CRect reach, figure = MapRect(box);
  m_dc.GetClipBox(&reach);
  // Sides must be in order before the rectangle is grown and intersected. The growth covers half
  // the pen's width plus two pixels: a pen of 10 adds 7 on each side.
  figure.NormalizeRect();
  const CPen& pen = m_dc.GetCurrentPen();
  const int grow = (pen.IsNull() ? 0 : pen.Width() / 2) + 2;
  figure.InflateRect(grow, grow);
  if (CRect meet; !m_inPath && !meet.IntersectRect(figure, reach)) return;
  // Flattened at its size on the device (logical units times the mapping's
  // largest stretch, at most), its steps are those of what it covers there,
  // and never more than those of a curve round the whole reach.
  const double k = std::max(std::hypot(ScaleX(), ScaleY()), 1e-9);
  const double stepRadius = m_inPath ? kAnyRadius : std::hypot(double(reach.Width()), double(reach.Height())) + 1;
  CPolygonF outline;
  // The factor k only sets how finely curves are divided and is taken out again before mapping.
  // With scales 3 and 4 it is 5, so a box 100 units wide is flattened as if it were 500 wide.
  const double l = box.left * k, t = box.top * k, rr = box.right * k, b = box.bottom * k;
  switch (kind) {
    case EmfRecord::Rectangle: outline = {{l, t}, {rr, t}, {rr, b}, {l, b}}; break;
    case EmfRecord::Ellipse: outline = EllipsePolygon(l, t, rr, b, stepRadius); break;
    case EmfRecord::RoundRect:
      outline = RoundRectPolygon(l, t, rr, b, corner.cx * k, corner.cy * k, stepRadius);
      break;
    default: {
      outline = ArcPolygon(l, t, rr, b, {start.x * k, start.y * k}, {end.x * k, end.y * k}, stepRadius);
      // The closing polygon then runs through the centre. A chord gets no extra point, so its ends
      // are joined directly.
      if (kind == EmfRecord::Pie) outline.insert(outline.begin(), {(l + rr) / 2, (t + b) / 2});
      break;
    }
  }
  m_points.clear();
  // The lower bound on k keeps this division finite when the mapping has shrunk to nothing.
  for (const CPointF& p : outline) m_points.push_back(Map(p.x / k, p.y / k));
  if (kind == EmfRecord::Arc) m_dc.Polyline(m_points.data(), int(m_points.size()));
  else m_dc.Polygon(m_points.data(), int(m_points.size()));
}

void CEmfPlayer::Text(CMetaReader& r, bool wide) {
  const std::span<const uint8_t> rec = r.Whole();
  r.Skip(16);  // bounds
  r.U32();     // graphics mode and scales: the mapping places the text
  r.U32();
  r.U32();
  const int x = r.I32(), y = r.I32();
  const uint32_t nChars = r.U32(), offString = r.U32(), options = r.U32();
  CRect rc;
  // When the option says there is no rectangle, none is read, and the offset of the advances is
  // taken from the place where it would have begun.
  if (!(options & ETO_NO_RECT)) {
    rc = r.RectL();
  }
  const uint32_t offDx = r.U32();
  const uint64_t unit = wide ? 2 : 1;
  // The offset is checked first, so the subtraction after it cannot wrap below zero.
  if (r.Short() || offString > rec.size() || nChars > (rec.size() - offString) / unit) return;
  // With ETO_PDY the advances come in x, y pairs.
  constexpr uint32_t kEtoPdy = 0x2000;
  const uint64_t dxEntries = uint64_t(nChars) * ((options & kEtoPdy) ? 2 : 1);
  // A missing or overlong table of advances does not drop the text: it is drawn without one, by
  // the font's own widths.
  const bool hasDx = offDx != 0 && offDx <= rec.size() && dxEntries <= (rec.size() - offDx) / 4;
  Realise();
  // Advances become device pixels along the text, rounded as they add up.
  std::vector<int> dx;
  if (hasDx) {
    CMetaReader d(rec);
    d.Seek(offDx);
    dx.resize(nChars);
    const double scale = ScaleX();
    double pen = 0;
    int placed = 0;
    for (int& v : dx) {
      pen += d.I32() * scale;
      if (options & kEtoPdy) d.I32();
      // Rounding the running position keeps errors from piling up. Three advances of 3 at scale
      // 0.5 reach 1.5, 3 and 4.5, placed at 2, 3 and 5, so the advances are 2, 1 and 2; rounding
      // each alone would end at 6.
      const int at = Clamp(pen, kMaxCoordinate);
      v = at - placed;
      placed = at;
    }
  }
  const CPoint at = Map(x, y);
  const CRect mapped = MapRect(rc);
  // Other options are held back. The pair option in particular must not go through, because dx now
  // holds one advance per character.
  const UINT drawOptions = options & (ETO_OPAQUE | ETO_CLIPPED);
  const CRect* rect = (options & ETO_NO_RECT) || drawOptions == 0 ? nullptr : &mapped;
  if (wide) {
    std::u16string text(nChars, u'\0');
    CMetaReader s(rec);
    s.Seek(offString);
    // Read unit by unit, since the text may start at an odd offset, where the bytes cannot be
    // viewed as char16_t.
    for (char16_t& c : text) c = s.U16();
    m_dc.ExtTextOutW(at.x, at.y, drawOptions, rect, text, hasDx ? dx.data() : nullptr);
  } else {
    const char* text = reinterpret_cast<const char*>(rec.data() + offString);
    m_dc.ExtTextOut(at.x, at.y, drawOptions, rect, text, int(nChars), hasDx ? dx.data() : nullptr);
  }
}

void CEmfPlayer::SaveState() {
  if (m_saved.size() >= size_t(kMaxMetafileSaveDepth)) {
    // Saves past the limit are counted, not made, so that RestoreState can pair them with their
    // restores before it touches a real one.
    ++m_ignoredSaves;
    return;
  }
  // The pushed copy holds the save level from before this save; only then does the current state
  // take the new level. RestoreState relies on this order.
  m_saved.push_back(m_state);
  m_state.dcLevel = m_dc.SaveDC();
}

void CEmfPlayer::RestoreState(int relative) {
  // A negative value counts back from the latest save, a positive one names a save from the first.
  // With three saves held and none ignored, -1 goes back one and 1 goes back three.
  int back = relative < 0 ? -relative : int(m_saved.size()) + 1 - relative;
  // Saves beyond the depth were never made; restoring them restores nothing.
  const int ignored = std::min(back, m_ignoredSaves);
  m_ignoredSaves -= ignored;
  back -= ignored;
  if (back <= 0 || back > int(m_saved.size())) return;
  // dcLevel is the level of the latest save, so going back one restores that level itself. If Play
  // saved level 1 and the metafile 2, 3 and 4, going back three restores level 2.
  m_dc.RestoreDC(m_state.dcLevel - back + 1);
  const size_t keep = m_saved.size() - size_t(back);
  m_state = m_saved[keep];
  m_saved.resize(keep);
  // The restored state may have another mapping, pen or font, so what was derived from the dropped
  // one is no longer valid.
  MappingChanged();
}

void CEmfPlayer::SetWorld(CMetaReader& r, bool modify) {
  SXform x;
  x.a = r.F32();
  x.b = r.F32();
  x.c = r.F32();
  x.d = r.F32();
  x.e = r.F32();
  x.f = r.F32();
  const uint32_t mode = modify ? r.U32() : MWT_SET;
  if (r.Short()) return;
  // One value that is not finite or is too large discards the whole record and leaves the world
  // transform as it was.
  for (double v : {x.a, x.b, x.c, x.d, x.e, x.f})
    if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) return;
  switch (mode) {
    case MWT_IDENTITY: m_state.world = SXform(); break;
    // Left multiplication applies the new transform before the present one, right multiplication
    // after it. With a shift of 10 in place and a new scale of 2, x = 1 goes to 12 by the left and
    // to 22 by the right.
    case MWT_LEFTMULTIPLY: m_state.world = m_state.world.After(x); break;
    case MWT_RIGHTMULTIPLY: m_state.world = x.After(m_state.world); break;
    case MWT_SET: m_state.world = x; break;
    default: return;
  }
  MappingChanged();
}

void CEmfPlayer::Record(uint32_t type, CMetaReader& r) {
  SPlayState& s = m_state;
  switch (EmfRecord(type)) {
    case EmfRecord::Polygon: case EmfRecord::Polyline: case EmfRecord::PolyBezier:
    case EmfRecord::PolylineTo: case EmfRecord::PolyBezierTo:
      Polys(type, r, false);
      break;
    case EmfRecord::Polygon16: case EmfRecord::Polyline16: case EmfRecord::PolyBezier16:
    case EmfRecord::PolylineTo16: case EmfRecord::PolyBezierTo16:
      Polys(type, r, true);
      break;
    case EmfRecord::PolyPolygon: PolyPolys(r, false, true); break;
    case EmfRecord::PolyPolygon16: PolyPolys(r, true, true); break;
    case EmfRecord::PolyPolyline: PolyPolys(r, false, false); break;
    case EmfRecord::PolyPolyline16: PolyPolys(r, true, false); break;
    case EmfRecord::SetWindowExtEx:
    case EmfRecord::SetViewportExtEx: {
      const int cx = r.I32(), cy = r.I32();
      if (r.Short() || cx == 0 || cy == 0) break;
      (type == uint32_t(EmfRecord::SetWindowExtEx) ? s.windowExt : s.viewportExt) = CSize(cx, cy);
      MappingChanged();
      break;
    }
    case EmfRecord::SetWindowOrgEx:
    case EmfRecord::SetViewportOrgEx: {
      const int x = r.I32(), y = r.I32();
      if (r.Short()) break;
      (type == uint32_t(EmfRecord::SetWindowOrgEx) ? s.windowOrg : s.viewportOrg) = CPoint(x, y);
      MappingChanged();
      break;
    }
    case EmfRecord::ScaleWindowExtEx:
    case EmfRecord::ScaleViewportExtEx: {
      const int xNum = r.I32(), xDen = r.I32(), yNum = r.I32(), yDen = r.I32();
      if (r.Short() || xDen == 0 || yDen == 0) break;
      CSize& ext = type == uint32_t(EmfRecord::ScaleWindowExtEx) ? s.windowExt : s.viewportExt;
      // Multiplied in 64 bits before dividing, so 200 by 3/4 is exactly 150 and large factors do
      // not overflow. An extent of 1 halved becomes 0 and is refused below, as it would later be a
      // divisor.
      const int64_t cx = int64_t(ext.cx) * xNum / xDen, cy = int64_t(ext.cy) * yNum / yDen;
      if (cx == 0 || cy == 0 || std::abs(cx) > INT32_MAX || std::abs(cy) > INT32_MAX) break;
      ext = CSize(int(cx), int(cy));
      MappingChanged();
      break;
    }
    case EmfRecord::SetMapMode: {
      const int mode = r.I32();
      if (r.Short() || mode < MM_TEXT || mode > MM_ANISOTROPIC) break;
      s.mapMode = mode;
      MappingChanged();
      break;
    }
    case EmfRecord::SetWorldTransform: SetWorld(r, false); break;
    case EmfRecord::ModifyWorldTransform: SetWorld(r, true); break;
    case EmfRecord::SetBrushOrgEx: { const int x = r.I32(), y = r.I32(); if (!r.Short()) m_dc.SetBrushOrg(x, y); break; }
    case EmfRecord::SetPixelV: {
      const int x = r.I32(), y = r.I32();
      const uint32_t c = r.U32();
      if (r.Short()) break;
      Realise();
      const CPoint p = Map(x, y);
      // Only the red, green and blue bytes are kept, here and for the text and background colours.
      m_dc.SetPixel(p.x, p.y, c & 0xFFFFFF);
      break;
    }
    case EmfRecord::SetBkMode: { const int v = r.I32(); if (!r.Short()) m_dc.SetBkMode(v); break; }
    case EmfRecord::SetPolyFillMode: { const int v = r.I32(); if (!r.Short() && (v == ALTERNATE || v == WINDING)) m_dc.SetPolyFillMode(v); break; }
    case EmfRecord::SetRop2: { const int v = r.I32(); if (!r.Short()) m_dc.SetROP2(v); break; }
    // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so this mask
    // keeps every horizontal and vertical alignment and drops the other flags.
    case EmfRecord::SetTextAlign: { const uint32_t v = r.U32(); if (!r.Short()) m_dc.SetTextAlign(v & (TA_UPDATECP | TA_CENTER | TA_BASELINE)); break; }
    case EmfRecord::SetTextColor: { const uint32_t c = r.U32(); if (!r.Short()) m_dc.SetTextColor(c & 0xFFFFFF); break; }
    case EmfRecord::SetBkColor: { const uint32_t c = r.U32(); if (!r.Short()) m_dc.SetBkColor(c & 0xFFFFFF); break; }
    case EmfRecord::SetArcDirection: { const int v = r.I32(); if (!r.Short()) s.clockwise = v == 2; break; }
    case EmfRecord::MoveToEx:
    case EmfRecord::LineTo: {
      const int x = r.I32(), y = r.I32();
      if (r.Short()) break;
      Realise();
      if (type == uint32_t(EmfRecord::LineTo)) m_dc.LineTo(Map(x, y));
      else m_dc.MoveTo(Map(x, y));
      break;
    }
    case EmfRecord::Rectangle: case EmfRecord::Ellipse: case EmfRecord::RoundRect:
    case EmfRecord::Arc: case EmfRecord::Chord: case EmfRecord::Pie:
      BoxFigure(type, r);
      break;
    case EmfRecord::SaveDC: SaveState(); break;
    case EmfRecord::RestoreDC: { const int v = r.I32(); if (!r.Short()) RestoreState(v); break; }
    case EmfRecord::CreatePen: CreatePen(r); break;
    case EmfRecord::ExtCreatePen: ExtCreatePen(r); break;
    case EmfRecord::CreateBrushIndirect: CreateBrush(r); break;
    case EmfRecord::CreateDIBPatternBrushPt: CreatePatternBrush(r, false); break;
    case EmfRecord::CreateMonoBrush: CreatePatternBrush(r, true); break;
    case EmfRecord::ExtCreateFontIndirectW: CreateFont(r); break;
    case EmfRecord::CreatePalette: {
      const uint32_t ih = r.U32();
      // Palettes change no drawing, but the entry is still filled so that the handle stands for a
      // palette and not for an object created there earlier.
      if (!r.Short() && HandleInTable(ih)) m_objects[ih] = SEmfObject{EmfObjectKind::Palette, {}, {}, {}};
      break;
    }
    case EmfRecord::SelectObject: { const uint32_t ih = r.U32(); if (!r.Short()) SelectObject(ih); break; }
    case EmfRecord::DeleteObject: { const uint32_t ih = r.U32(); if (!r.Short()) DeleteObject(ih); break; }
    // A BeginPath that fails leaves the flag as it was, so a path already open still counts.
    // CurvedFigure reads the flag to keep figures that lie out of sight.
    case EmfRecord::BeginPath: m_inPath = m_dc.BeginPath() || m_inPath; break;
    case EmfRecord::EndPath: m_dc.EndPath(), m_inPath = false; break;
    case EmfRecord::CloseFigure: m_dc.CloseFigure(); break;
    case EmfRecord::AbortPath: m_dc.AbortPath(), m_inPath = false; break;
    // Pens are selected only on demand, so a pen chosen or a mapping changed after the path was
    // built takes effect here.
    case EmfRecord::FillPath: Realise(); m_dc.FillPath(); break;
    case EmfRecord::StrokePath: Realise(); m_dc.StrokePath(); break;
    case EmfRecord::StrokeAndFillPath: Realise(); m_dc.StrokeAndFillPath(); break;
    case EmfRecord::SelectClipPath: ClipPath(r); break;
    case EmfRecord::ExtTextOutA: Text(r, false); break;
    case EmfRecord::ExtTextOutW: Text(r, true); break;
    case EmfRecord::FillRgn: case EmfRecord::FrameRgn: case EmfRecord::InvertRgn: case EmfRecord::PaintRgn:
    case EmfRecord::ExtSelectClipRgn:
      RegionRecord(type, r);
      break;
    case EmfRecord::ExcludeClipRect: ClipRect(r, true); break;
    case EmfRecord::IntersectClipRect: ClipRect(r, false); break;
    case EmfRecord::OffsetClipRgn: OffsetClip(r); break;
    case EmfRecord::StretchDIBits: StretchDib(r); break;
    case EmfRecord::BitBlt: Blt(r, false); break;
    case EmfRecord::StretchBlt: Blt(r, true); break;
    case EmfRecord::SetDIBitsToDevice: DibToDevice(r); break;
    default:
      // The header, comments, palettes, colour adjustment and every record
      // this player does not know draw nothing.
      break;
  }
}
