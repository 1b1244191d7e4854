/*
 * Turns drawing calls made in device pixels into the operators of PDF pages. Begin opens the file
 * and reserves the ids of the page tree and of the shared resources, because each page refers to
 * both before End writes them. Figures, text and images append to m_page, which ClosePage writes
 * out as one stream. The fill, stroke, line style and clip members mirror what that stream has set
 * so far, so that repeats are left out; code that changes this state by another way must reset
 * them. Fonts, images, patterns and opacities gather over the whole job and are named by their
 * place in their id lists.
 */
#include "platform/qt/PdfSurface_p.h"

#include <QFont>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/qt/PdfFont_p.h"
#include "platform/qt/QtFont_p.h"
#include "platform/qt/QtSurface_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

// Big-endian, as font tables are: the bytes 02 BC give 700. Reading past the end answers 0, so a
// table the font lacks counts as no weight and no flags.
uint32_t U16(const QByteArray& t, qsizetype at) {
  if (at < 0 || at + 2 > t.size()) return 0;
  return uint32_t(uint8_t(t[at])) << 8 | uint8_t(t[at + 1]);
}

// PDF wants components from 0 to 1, so 128 becomes about 0.502. The operator is left to the
// caller, who adds rg for filling or RG for stroking.
void AppendColour(std::string& out, COLORREF c) {
  AppendPdfNumber(out, GetRValue(c) / 255.0, 3);
  out += ' ';
  AppendPdfNumber(out, GetGValue(c) / 255.0, 3);
  out += ' ';
  AppendPdfNumber(out, GetBValue(c) / 255.0, 3);
}

// The number is an index into the id list of that kind, as in /F0 or /I3. Pages and the resource
// dictionary build the name the same way, so entries of those lists must not move while the file
// is open.
void AppendName(std::string& out, char kind, size_t number) {
  out += '/';
  out += kind;
  AppendPdfInt(out, long(number));
}

void AppendRef(std::string& out, int id) {
  AppendPdfInt(out, id);
  out += " 0 R";
}

// The pixels of a tile that repeats a brush, as 0xAARRGGBB rows.
std::vector<uint32_t> BrushTile(const CBrush& b, const CDCState& st, int dpi, int& size, bool& alpha) {
  std::vector<uint32_t> tile;
  if (b.Style() == BS_HATCHED) {
    // The 8-pixel hatch scaled to the printer, as screen-sized lines.
    const int k = std::max(1, dpi / 96);
    // At 600 dpi k is 6 and the tile 48 pixels wide; its pixel 13 of a row then reads hatch column
    // 2, mask 0x20.
    size = 8 * k;
    // Without an opaque background the gaps stay 0, alpha included, and TilePattern leaves them
    // out. The lines get full alpha, so that a black hatch can still be told from a gap.
    alpha = st.bkMode != OPAQUE;
    const uint32_t back = alpha ? 0 : (ToQRgb(st.bkColor) | 0xff000000u);
    const uint32_t fore = ToQRgb(b.Color()) | 0xff000000u;
    const auto& bits = CBrush::HatchBits(b.Hatch());
    tile.resize(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        tile[size_t(y * size + x)] = (bits[size_t(y / k)] & (0x80 >> (x / k))) ? fore : back;
  } else {
    // Pattern brushes keep one device pixel for each of their 64 cells, whatever the resolution; a
    // brush without pattern data gives a black tile.
    size = 8;
    alpha = false;
    tile.assign(64, 0xff000000u);
    if (const CBrush::Pattern* p = b.GetPattern())
      for (size_t i = 0; i < 64; ++i) tile[i] = ToQRgb((*p)[i]) | 0xff000000u;
  }
  return tile;
}

}  // namespace

// An inch is 254 tenths of a millimetre: 2100 by 2970 at 600 dpi gives 4961 by 7016 pixels and 595
// by 842 points. The pixel size is worked out from m_dpi, so m_dpi has to be declared before
// m_paperPx in the class.
CPdfSurface::CPdfSurface(std::string fileName, int widthTenthMm, int heightTenthMm, int dpi)
    : m_fileName(std::move(fileName)),
      m_dpi(std::max(1, dpi)),
      m_paperPx(int(std::lround(widthTenthMm / 254.0 * m_dpi)), int(std::lround(heightTenthMm / 254.0 * m_dpi))),
      // Whole points, as readers know the paper sizes.
      m_widthPt(std::round(std::max(1, widthTenthMm) * 72 / 254.0)),
      m_heightPt(std::round(std::max(1, heightTenthMm) * 72 / 254.0)) {}

// Finishes a file the caller left open. The result of writing is lost here, so a caller who needs
// it has to call End itself.
CPdfSurface::~CPdfSurface() { End(); }

int CPdfSurface::Caps(int index) const { return StandardCaps(index, m_dpi, m_paperPx, true, Bounds()); }

// Calling it again while the file is open changes nothing and answers true. The first page is
// opened at once, so drawing works even before NewPage.
bool CPdfSurface::Begin() {
  if (m_file.IsOpen()) return true;
  if (!m_file.Open(m_fileName)) return false;
  m_pagesId = m_file.Reserve();
  m_resourcesId = m_file.Reserve();
  m_pageStarted = false;
  OpenPage();
  return true;
}

// Begin followed by two NewPage calls gives two pages: the first call only sets the flag, the
// second closes page one and opens the next.
bool CPdfSurface::NewPage() {
  if (!m_file.IsOpen()) return false;
  // The job's first page is the one Begin opened.
  if (m_pageStarted) {
    ClosePage();
    OpenPage();
  }
  m_pageStarted = true;
  return true;
}

// A new content stream starts from the reader's default state, so what is remembered of the last
// page must go. Otherwise a colour equal to the last one used would be skipped and the figure
// drawn in the default black.
void CPdfSurface::OpenPage() {
  m_page.clear();
  m_clip.reset();
  m_fill.reset();
  m_stroke.reset();
  m_strokeStyle.clear();
  // Device pixels from the paper's top left, as every figure arrives.
  const double scale = 72.0 / m_dpi;
  // The matrix scales to points and turns y over. At 600 dpi the scale is 0.12, so pixel (600,
  // 600) on a page 842 points high lands at (72, 770).
  AppendPdfNumber(m_page, scale, 5);
  m_page += " 0 0 ";
  AppendPdfNumber(m_page, -scale, 5);
  m_page += " 0 ";
  AppendPdfNumber(m_page, m_heightPt);
  m_page += " cm\n";
  m_pageOpen = true;
}

void CPdfSurface::ClosePage() {
  if (!m_pageOpen) return;
  // Clip leaves one q open while a clip is set; it has to be matched before the stream ends.
  if (m_clip) m_page += "Q\n";
  const int content = m_file.Reserve(), page = m_file.Reserve();
  m_file.Stream(content, "", m_page);
  std::string d = "/Type/Page/Parent ";
  AppendRef(d, m_pagesId);
  d += "/Resources ";
  AppendRef(d, m_resourcesId);
  d += "/MediaBox[0 0 ";
  AppendPdfNumber(d, m_widthPt);
  d += ' ';
  AppendPdfNumber(d, m_heightPt);
  d += "]/Contents ";
  AppendRef(d, content);
  m_file.Dictionary(page, d);
  // The order of closing is the order of the pages in the document, since End lists the kids from
  // here.
  m_pageIds.push_back(page);
  m_pageOpen = false;
}

// Answers true when no file is open. The last page is closed first; the fonts follow, because only
// then is it settled which glyphs the subsets need. The resource dictionary and the page tree fill
// the ids reserved in Begin.
bool CPdfSurface::End() {
  if (!m_file.IsOpen()) return true;
  ClosePage();
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    // Six capitals, unique in the file, name a subset.
    std::string tag = "VXAAAA";
    // The font's index in base 26, filled in from the last letter: font 0 is VXAAAA, font 27 is
    // VXAABB. Only the last four letters vary, which is enough for 456,976 fonts.
    for (size_t n = i, at = 5; n != 0 && at > 1; n /= 26, --at) tag[at] = char('A' + n % 26);
    m_fonts[i]->Write(m_file, m_fontIds[i], tag);
  }
  std::string r;
  // Writes one category as name and reference pairs, such as /F0 with the first font's id. A
  // category nobody used is left out.
  auto group = [&r](const char* name, char kind, const std::vector<int>& ids) {
    if (ids.empty()) return;
    r += name;
    r += "<<";
    for (size_t i = 0; i < ids.size(); ++i) {
      AppendName(r, kind, i);
      r += ' ';
      AppendRef(r, ids[i]);
    }
    r += ">>";
  };
  group("/Font", 'F', m_fontIds);
  group("/XObject", 'I', m_imageIds);
  group("/Pattern", 'P', m_patternIds);
  group("/ExtGState", 'G', m_stateIds);
  m_file.Dictionary(m_resourcesId, r);

  std::string pages = "/Type/Pages/Kids[";
  for (int id : m_pageIds) {
    AppendRef(pages, id);
    pages += ' ';
  }
  pages += "]/Count ";
  AppendPdfInt(pages, long(m_pageIds.size()));
  m_file.Dictionary(m_pagesId, pages);
  const int catalog = m_file.Reserve(), info = m_file.Reserve();
  std::string c = "/Type/Catalog/Pages ";
  AppendRef(c, m_pagesId);
  m_file.Dictionary(catalog, c);
  // The local string keeps the UTF-16 data alive while the view below points into it.
  const QString title = m_title;
  m_file.Dictionary(info, "/Title" + PdfTextString(std::u16string_view(
                                         reinterpret_cast<const char16_t*>(title.utf16()), size_t(title.size()))));
  const bool written = m_file.Close(catalog, info);
  // These ids mean nothing in another file, so a later Begin must find the lists empty. The
  // entries of m_fontOfFace point into m_fonts, so both have to be cleared together.
  m_pageIds.clear();
  m_fonts.clear();
  m_fontOfFace.clear();
  m_fontIds.clear();
  m_imageIds.clear();
  m_patterns.clear();
  m_patternIds.clear();
  m_opacities.clear();
  m_stateIds.clear();
  return written;
}

// Each number is followed by a space, so the caller can add the operator, or more numbers,
// directly.
void CPdfSurface::Point(double x, double y) {
  AppendPdfNumber(m_page, x);
  m_page += ' ';
  AppendPdfNumber(m_page, y);
  m_page += ' ';
}

void CPdfSurface::Rect(double x, double y, double w, double h) {
  Point(x, y);
  Point(w, h);
  m_page += "re\n";
}

// The re operator draws only upright rectangles in the current space, so a turned one is written
// as its four mapped corners.
void CPdfSurface::Quad(const SMatrix& m, double x, double y, double w, double h) {
  const CPointF corners[] = {m.Map(x, y), m.Map(x + w, y), m.Map(x + w, y + h), m.Map(x, y + h)};
  for (size_t i = 0; i < 4; ++i) {
    Point(corners[i].x, corners[i].y);
    m_page += i == 0 ? "m " : "l ";
  }
  m_page += "h\n";
}

// Writes the six numbers only; the caller adds cm or Tm.
void CPdfSurface::Matrix(const SMatrix& m) {
  for (double v : {m.a, m.b, m.c, m.d}) {
    AppendPdfNumber(m_page, v, 5);
    m_page += ' ';
  }
  Point(m.e, m.f);
}

// Null means no clip. At most one saved state is open at a time: clips are replaced, not nested,
// since a second W could only narrow the first. An unchanged clip writes nothing.
void CPdfSurface::Clip(const QRegion* region) {
  if (region == nullptr ? !m_clip : (m_clip && *m_clip == *region)) return;
  if (m_clip) {
    // Only restoring the state takes a clip away; what was set inside it goes too.
    m_page += "Q\n";
    m_clip.reset();
    m_fill.reset();
    m_stroke.reset();
    m_strokeStyle.clear();
  }
  if (region == nullptr) return;
  // Saving keeps the current colours and line style in force, so what is remembered of them stays
  // valid here; only Q makes it stale.
  m_page += "q\n";
  // An empty region still has to give W a path; a rectangle without area leaves nothing to paint
  // in.
  if (region->isEmpty()) Rect(0, 0, 0, 0);
  for (const QRect& rc : *region) Rect(rc.x(), rc.y(), rc.width(), rc.height());
  m_page += "W n\n";
  m_clip = *region;
}

// Must come before any colour or style is set, because changing the clip may restore the state and
// undo them. False means no page is open and the caller draws nothing.
bool CPdfSurface::Ready(const CDCState& st) {
  if (!m_pageOpen) return false;
  Clip(st.hasClip ? &st.clip.Data().region : nullptr);
  return true;
}

// Call it before the path is begun, since PDF allows no colour operator between building a path
// and painting it. The top byte is cut off so that equal colours compare equal.
void CPdfSurface::SetFill(COLORREF color) {
  color &= 0xffffff;
  if (m_fill == color) return;
  AppendColour(m_page, color);
  m_page += " rg\n";
  m_fill = color;
}

// Lines have a colour of their own in PDF, so it is remembered apart from the fill; made-up bold
// text sets it too.
void CPdfSurface::SetStroke(COLORREF color) {
  color &= 0xffffff;
  if (m_stroke == color) return;
  AppendColour(m_page, color);
  m_page += " RG\n";
  m_stroke = color;
}

// Answers false for a style it can't paint, and the callers then draw nothing.
bool CPdfSurface::SetBrush(const CBrush& b, const CDCState& st) {
  switch (b.Style()) {
    case BS_SOLID: SetFill(b.Color()); return true;
    case BS_HATCHED:
    case BS_PATTERN:
      m_page += "/Pattern cs " + TilePattern(b, st) + " scn\n";
      // The pattern has replaced the fill colour, so the next SetFill must write its colour even
      // if it is the one used before.
      m_fill.reset();
      return true;
    default: return false;
  }
}

// Answers the resource name of the brush's tile and writes the pattern object on first use. The
// page content is gathered apart in m_page, so the object can go to the file in the middle of a
// page.
std::string CPdfSurface::TilePattern(const CBrush& b, const CDCState& st) {
  int size = 8;
  bool alpha = false;
  const std::vector<uint32_t> tile = BrushTile(b, st, m_dpi, size, alpha);
  // The brush origin belongs to the key because it ends up in the pattern's matrix: the same tile
  // at another origin is another pattern. The comma keeps 1,23 apart from 12,3.
  std::string key(reinterpret_cast<const char*>(tile.data()), tile.size() * sizeof(uint32_t));
  key += std::to_string(st.brushOrg.x) + ',' + std::to_string(st.brushOrg.y);
  // The index is given out before the id exists, so each added key must be followed by exactly one
  // push to m_patternIds.
  auto [it, added] = m_patterns.try_emplace(key, m_patternIds.size());
  std::string name;
  AppendName(name, 'P', it->second);
  if (!added) return name;
  // A pattern's space is the page's own, not the one the content has set.
  const double s = 72.0 / m_dpi;
  std::string d = "/Type/Pattern/PatternType 1/PaintType 1/TilingType 1/BBox[0 0 ";
  AppendPdfInt(d, size);
  d += ' ';
  AppendPdfInt(d, size);
  d += "]/XStep ";
  AppendPdfInt(d, size);
  d += "/YStep ";
  AppendPdfInt(d, size);
  d += "/Matrix[";
  // Maps tile pixels straight to the page with y turned over: at 600 dpi, origin (10, 20) and a
  // height of 842 points, the tile starts at (1.2, 839.6).
  for (double v : {s, 0.0, 0.0, -s, s * st.brushOrg.x, m_heightPt - s * st.brushOrg.y}) {
    AppendPdfNumber(d, v, 5);
    d += ' ';
  }
  d += "]/Resources<<>>";
  // Runs of one colour as rectangles: an image tile would be smoothed.
  std::string content;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size;) {
      const uint32_t p = tile[size_t(y * size + x)];
      // A row with three pixels of one colour and five of another gives two rectangles, at x 0
      // with width 3 and at x 3 with width 5.
      int end = x + 1;
      while (end < size && tile[size_t(y * size + end)] == p) ++end;
      if (!alpha || (p >> 24) != 0) {
        AppendColour(content, RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
        content += " rg ";
        AppendPdfInt(content, x);
        content += ' ';
        AppendPdfInt(content, y);
        content += ' ';
        AppendPdfInt(content, end - x);
        content += " 1 re f\n";
      }
      x = end;
    }
  const int id = m_file.Reserve();
  m_file.Stream(id, d, content);
  m_patternIds.push_back(id);
  return name;
}

// The polygons form one path and are painted together, so that they act on each other: by the
// even-odd rule a square inside a larger one leaves a hole.
void CPdfSurface::Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) {
  if (brush.IsNull() || !Ready(st) || !SetBrush(brush, st)) return;
  bool any = false;
  for (const CPolygonF& poly : polys) {
    if (poly.empty()) continue;
    for (size_t i = 0; i < poly.size(); ++i) {
      Point(poly[i].x, poly[i].y);
      m_page += i == 0 ? "m " : "l ";
    }
    m_page += "h\n";
    any = true;
  }
  // A painting operator needs a path before it, so nothing is written when every polygon was
  // empty.
  if (any) m_page += winding ? "f\n" : "f*\n";
}

void CPdfSurface::FillRegion(const CRgn& rgn, const CBrush& brush, const CDCState& st) {
  const QRegion& region = rgn.Data().region;
  if (brush.IsNull() || region.isEmpty() || !Ready(st) || !SetBrush(brush, st)) return;
  for (const QRect& rc : region) Rect(rc.x(), rc.y(), rc.width(), rc.height());
  m_page += "f\n";
}

void CPdfSurface::Stroke(const std::vector<CStroke>& strokes, const CDCState& st) {
  if (st.pen.IsNull() || !Ready(st)) return;
  // A pen of width 0 still draws one pixel wide; in PDF a zero width would mean the thinnest line
  // the device can make.
  const double width = std::max(1, st.pen.Width());
  std::string style;
  AppendPdfNumber(style, width);
  style += st.pen.IsThin() ? " w 0 J 1 j [" : " w 1 J 1 j [";
  // Only thin pens are dashed, and they get flat ends, which keep the gaps at their full length.
  // Other pens are solid with round ends, and an empty array means a solid line.
  if (st.pen.IsThin()) {
    std::vector<int> dashes;
    switch (st.pen.Style()) {
      case PS_DASH: dashes = {18, 6}; break;
      case PS_DOT: dashes = {3, 3}; break;
      case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
      case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
    }
    for (int d : dashes) {
      // Dash lengths grow with the width: PS_DASH at width 1 gives 18 on and 6 off.
      AppendPdfNumber(style, d * width);
      style += ' ';
    }
  }
  style += "] 0 d\n";
  if (style != m_strokeStyle) {
    m_page += style;
    m_strokeStyle = style;
  }
  SetStroke(st.pen.Color());
  bool any = false;
  for (const CStroke& s : strokes) {
    if (s.points.empty()) continue;
    // Pixel-index points: the pixel centre is half a unit further.
    for (size_t i = 0; i < s.points.size(); ++i) {
      Point(s.points[i].x + 0.5, s.points[i].y + 0.5);
      m_page += i == 0 ? "m " : "l ";
    }
    // Closing with h joins the last point to the first, where a line drawn back to the start would
    // leave two ends.
    if (s.closed) m_page += 'h';
    m_page += '\n';
    any = true;
  }
  if (any) m_page += "S\n";
}

// Only operations whose result doesn't depend on what is already on the page are drawn. The colour
// is settled before the rectangle, so a brush SetBrush refuses leaves no stray path.
void CPdfSurface::PatBlt(const CRect& rc, DWORD rop, const CDCState& st) {
  if (!Ready(st)) return;
  switch (rop) {
    case PATCOPY:
      if (!SetBrush(st.brush, st)) return;
      break;
    case BLACKNESS: SetFill(RGB(0, 0, 0)); break;
    case WHITENESS: SetFill(RGB(255, 255, 255)); break;
    default: return;  // needs the page's pixels
  }
  Rect(rc.left, rc.top, rc.Width(), rc.Height());
  m_page += "f\n";
}

void CPdfSurface::SetPixel(int x, int y, COLORREF color, const CDCState& st) {
  if (!Ready(st)) return;
  SetFill(color);
  Rect(x, y, 1, 1);
  m_page += "f\n";
}

// Faces are looked up by address, and the stored raw font tells whether the entry still fits.
// DrawText holds pointers to entries while it asks for more, so the map must not move its elements
// when it grows.
const CPdfSurface::SFaceFont& CPdfSurface::FontOf(const CQtFontFace& face) {
  auto it = m_fontOfFace.find(&face);
  // A face the cache let go may leave its address to another.
  if (it != m_fontOfFace.end() && it->second.raw == face.Raw()) return it->second;
  SFaceFont made;
  made.raw = face.Raw();
  // With an invalid raw font the entry keeps a null font, and the text loops pass over its
  // characters.
  if (made.raw.isValid()) {
    // Sizes of one file share its font.
    for (size_t i = 0; i < m_fonts.size() && made.font == nullptr; ++i) {
      const QRawFont& other = m_fonts[i]->Raw();
      if (other.familyName() == made.raw.familyName() && other.styleName() == made.raw.styleName()) {
        made.font = m_fonts[i].get();
        made.resource = int(i);
      }
    }
    if (made.font == nullptr) {
      // m_fonts and m_fontIds grow together: the index in both is the number in the resource name.
      m_fonts.push_back(std::make_unique<CPdfFont>(made.raw));
      m_fontIds.push_back(m_file.Reserve());
      made.font = m_fonts.back().get();
      made.resource = int(m_fonts.size() - 1);
    }
    const QByteArray os2 = made.raw.fontTable("OS/2");
    const QByteArray head = made.raw.fontTable("head");
    // OS/2 gives the file's weight and its italic flag, and head has an italic flag of its own;
    // either flag will do. Bold and slant are made up only where the face asks for them and the
    // file lacks them.
    const bool boldFile = U16(os2, 4) >= 600;
    const bool italicFile = (U16(os2, 62) & 1) != 0 || (U16(head, 44) & 2) != 0;
    made.embolden = face.Font().weight() >= QFont::Bold && !boldFile;
    made.slant = face.Font().italic() && !italicFile ? 0.2 : 0;
  }
  // A stale entry is overwritten in place, so each address keeps a single entry.
  if (it != m_fontOfFace.end()) it->second = std::move(made);
  else it = m_fontOfFace.emplace(&face, std::move(made)).first;
  return it->second;
}

// As on the screen's painter: opaque rectangle, background, underline and
// strike-out, then the glyphs at their pen positions, turned about the
// reference point. The glyphs of a face run in one string, with the
// difference between the pen positions and the font's advances between them.
void CPdfSurface::DrawText(const CTextDraw& t, const CDCState& st) {
  if (!m_pageOpen) return;
  // Ready isn't used here because the text needs two clips: the opaque rectangle obeys only the
  // device context's clip, the glyphs also the text's own rectangle. Without a context clip the
  // whole surface is the region to cut that rectangle from.
  QRegion clip = st.hasClip ? st.clip.Data().region : QRegion(ToQRect(Bounds()));
  if (t.hasOpaqueRect) {
    Clip(st.hasClip ? &clip : nullptr);
    SetFill(t.bkColor);
    Rect(t.opaqueRect.left, t.opaqueRect.top, t.opaqueRect.Width(), t.opaqueRect.Height());
    m_page += "f\n";
  }
  if (t.chars.empty()) return;
  if (t.hasClipRect) clip = clip.intersected(ToQRect(t.clipRect));
  Clip(st.hasClip || t.hasClipRect ? &clip : nullptr);
  const CQtFontFace& face = QtFontFace(t.font());
  const double sx = face.Stretch();
  // The sign turns because device y grows downwards. At 90 degrees frame.b is -1, so the text runs
  // towards smaller y, up the page.
  const double angle = -t.angleDeg * M_PI / 180;
  SMatrix frame;  // the reference point's frame, turned
  frame.a = frame.d = std::cos(angle);
  frame.b = std::sin(angle);
  frame.c = -frame.b;
  frame.e = t.originX;
  frame.f = t.originY;
  if (t.opaqueBackground) {
    SetFill(t.bkColor);
    Quad(frame, t.startX, t.baselineY - t.ascent, t.totalAdvance, t.ascent + t.descent);
    m_page += "f\n";
  }
  SetFill(t.color);
  if (t.font().lfUnderline || t.font().lfStrikeOut) {
    const double thick = std::max(1.0, std::round(face.EmPx() / 16));
    if (t.font().lfUnderline)
      Quad(frame, t.startX, t.baselineY + std::max(1.0, std::round(t.descent / 2.0)), t.totalAdvance, thick);
    if (t.font().lfStrikeOut) Quad(frame, t.startX, t.baselineY - std::round(t.ascent / 3.0), t.totalAdvance, thick);
    m_page += "f\n";
  }

  const SFaceFont* current = nullptr;
  const CQtFontFace* lastFace = nullptr;
  const SFaceFont* lastFont = nullptr;
  // runX is the pen position where the open string began. penK is how far the reader's pen has
  // come from there, in thousandths of the em.
  double size = 1, runX = 0, penK = 0;
  bool inText = false, emboldened = false, outlines = false;
  for (size_t i = 0; i < t.chars.size(); ++i) {
    const char32_t c = t.chars[i];
    if (c < 32 && !face.IsSymbol()) continue;
    const CQtFontFace& drawing = face.For(c);
    if (&drawing != lastFace) {
      lastFace = &drawing;
      lastFont = &FontOf(drawing);
    }
    const SFaceFont& font = *lastFont;
    // PDF allows no path inside a text object, so these glyphs wait until after ET, when
    // GlyphOutlines draws them.
    if (font.font == nullptr || !font.font->Embeddable()) {
      outlines = outlines || font.font != nullptr;
      continue;
    }
    const uint32_t glyph = drawing.Glyph(c);
    // Another font ends the open string and starts a new one with its own Tf and Tm, from which
    // positions are counted afresh.
    if (&font != current) {
      if (current != nullptr) m_page += ")]TJ\n";
      if (!inText) m_page += "BT\n";
      inText = true;
      current = &font;
      size = std::max(1.0, double(font.raw.pixelSize()));
      AppendName(m_page, 'F', size_t(font.resource));
      m_page += ' ';
      AppendPdfNumber(m_page, size);
      m_page += " Tf\n";
      if (font.embolden != emboldened) {
        emboldened = font.embolden;
        if (emboldened) {
          // Stroked as wide as the screen face widens its outlines.
          SetStroke(t.color);
          AppendPdfNumber(m_page, size / 24);
          m_page += " w 2 Tr\n";
          // The line width has just been changed past Stroke, so its remembered style no longer
          // holds and the next stroke must write its own in full.
          m_strokeStyle.clear();
        } else {
          m_page += "0 Tr\n";
        }
      }
      runX = t.positions[i];
      penK = 0;
      // Glyph space upright in the turned frame, stretched, slanted if made up.
      const SMatrix& f = frame;
      SMatrix m;
      // Glyphs have y upwards, device pixels downwards, hence the minus signs on the second axis.
      // Unturned and with a slant of 0.2, m.c is 0.2 and m.d is -1: a point 10 above the baseline
      // moves 2 to the right.
      m.a = f.a * sx;
      m.b = f.b * sx;
      m.c = f.a * font.slant - f.c;
      m.d = f.b * font.slant - f.d;
      const CPointF at = f.Map(runX, t.baselineY);
      m.e = at.x;
      m.f = at.y;
      Matrix(m);
      m_page += "Tm\n[(";
    } else {
      // Thousandths of the em, rounded where the pen actually stands.
      const double target = (t.positions[i] - runX) / sx * 1000 / size;
      // TJ subtracts its numbers, hence the minus sign below. With size 50 and no stretch, a glyph
      // 30 pixels into the run has target 600; if the advances came to 580, -20 is written.
      // Measuring from the start of the run keeps rounding errors from adding up.
      const long move = std::lround(target - penK);
      if (move != 0) {
        m_page += ')';
        AppendPdfInt(m_page, -move);
        m_page += '(';
        penK += double(move);
      }
    }
    // Two bytes a glyph in a literal string, where hexadecimal takes four:
    // only its delimiters, the backslash and a carriage return (which a
    // reader takes for a line end) are escaped.
    for (const unsigned char byte : {static_cast<unsigned char>(glyph >> 8), static_cast<unsigned char>(glyph)}) {
      if (byte == '(' || byte == ')' || byte == '\\') m_page += '\\';
      if (byte == '\r') m_page += "\\r";
      else m_page += char(byte);
    }
    // Besides marking the glyph for the subset, this advance is what the reader will move by. It
    // has to be counted once for each glyph shown, or the next correction is wrong.
    penK += current->font->Use(glyph, c);
  }
  if (current != nullptr) m_page += ")]TJ\n";
  // The rendering mode outlasts ET, and each call assumes it starts from plain filling.
  if (emboldened) m_page += "0 Tr\n";
  if (inText) m_page += "ET\n";
  if (outlines) GlyphOutlines(t, frame, sx);
}

// Faces of another outline format: their glyphs as figures.
void CPdfSurface::GlyphOutlines(const CTextDraw& t, const SMatrix& frame, double sx) {
  // Goes through the characters by the same tests as DrawText but keeps the ones it left out, so
  // the two conditions have to change together.
  const CQtFontFace& face = QtFontFace(t.font());
  bool any = false;
  for (size_t i = 0; i < t.chars.size(); ++i) {
    const char32_t c = t.chars[i];
    if (c < 32 && !face.IsSymbol()) continue;
    const CQtFontFace& drawing = face.For(c);
    const SFaceFont& font = FontOf(drawing);
    if (font.font == nullptr || font.font->Embeddable()) continue;
    const QPainterPath path = font.raw.pathForGlyph(drawing.Glyph(c));
    for (int k = 0; k < path.elementCount(); ++k) {
      // Qt stores a cubic curve as a curve element and two data elements. Their three points are
      // written one after the other, and c follows only the last.
      const QPainterPath::Element e = path.elementAt(k);
      // Path y is already downwards, so a point 10 above the baseline has e.y of -10 and a slant
      // of 0.2 moves it 2 to the right.
      const CPointF p = frame.Map(t.positions[i] + e.x * sx + font.slant * -e.y, t.baselineY + e.y);
      Point(p.x, p.y);
      if (e.type == QPainterPath::MoveToElement) m_page += "m ";
      else if (e.type == QPainterPath::LineToElement) m_page += "l ";
      else if (e.type == QPainterPath::CurveToDataElement &&
               (k + 1 == path.elementCount() || path.elementAt(k + 1).type != QPainterPath::CurveToDataElement))
        m_page += "c ";
      any = true;
    }
    m_page += '\n';
  }
  if (any) m_page += "f\n";
}

// Writes the wanted part of the source, cut to its bounds, and answers its index in m_imageIds, or
// -1 if nothing is left, which PaintImageAt ignores. Each call adds a new image object, even for
// the same pixels.
int CPdfSurface::AddImage(const CPixelView& src, const CRect& wanted, Alpha alpha, std::optional<COLORREF> key) {
  CRect part;
  if (src.IsNull() || !part.IntersectRect(wanted, src.Rect())) return -1;
  const size_t count = size_t(part.Width()) * size_t(part.Height());
  std::string rgb, mask;
  rgb.reserve(count * 3);
  const bool masked = alpha != Alpha::kOpaque || key.has_value();
  if (masked) mask.reserve(count);
  const uint32_t keyRgb = key ? ToQRgb(*key) & 0xffffffu : 0;
  for (int y = part.top; y < part.bottom; ++y) {
    const uint32_t* row = src.bits + size_t(y) * size_t(src.stride);
    for (int x = part.left; x < part.right; ++x) {
      const uint32_t p = row[x];
      uint32_t a = alpha == Alpha::kOpaque ? 255 : p >> 24;
      // A key colour decides alone: a pixel is either gone or solid, whatever its alpha says.
      if (key) a = (p & 0xffffffu) == keyRgb ? 0 : 255;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // The reader applies the mask to plain colours, so the alpha already multiplied in is
      // divided out: red 64 at alpha 128 becomes 128. Alpha 0 can't be divided by, and 255 changes
      // nothing; the limit catches colours larger than their alpha.
      if (alpha == Alpha::kPremultiplied && a != 0 && a != 255) {
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
      }
      rgb += char(r);
      rgb += char(g);
      rgb += char(b);
      if (masked) mask += char(a);
    }
  }
  std::string size = "/Width ";
  AppendPdfInt(size, part.Width());
  size += "/Height ";
  AppendPdfInt(size, part.Height());
  size += "/BitsPerComponent 8";
  std::string d = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB";
  if (masked) {
    // Image samples carry no alpha, so it goes into a grey image of the same size that the picture
    // refers to.
    const int maskId = m_file.Reserve();
    m_file.Stream(maskId, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", mask);
    d += "/SMask ";
    AppendRef(d, maskId);
  }
  const int id = m_file.Reserve();
  m_file.Stream(id, d, rgb);
  m_imageIds.push_back(id);
  return int(m_imageIds.size() - 1);
}

// The matrix and opacity are set between q and Q, so they don't reach later figures and the
// remembered state stays valid.
void CPdfSurface::PaintImageAt(int image, const CRect& dst, bool mirrorX, bool mirrorY, double opacity) {
  if (image < 0 || dst.IsRectEmpty()) return;
  m_page += "q\n";
  if (opacity < 1) {
    // Rounding to 256 steps lets near-equal opacities share one state object: 0.5 gives 128.
    const int alpha = std::clamp(int(std::lround(opacity * 255)), 0, 255);
    auto [it, added] = m_opacities.try_emplace(alpha, int(m_stateIds.size()));
    if (added) {
      std::string d = "/Type/ExtGState/ca ";
      AppendPdfNumber(d, alpha / 255.0, 3);
      d += "/CA ";
      AppendPdfNumber(d, alpha / 255.0, 3);
      const int id = m_file.Reserve();
      m_file.Dictionary(id, d);
      m_stateIds.push_back(id);
    }
    AppendName(m_page, 'G', size_t(it->second));
    m_page += " gs\n";
  }
  // The image's first row is its top: the unit square lands on dst, turned.
  SMatrix m;
  // PDF puts the image's top row at y = 1 of the unit square. For a target from (10, 20) to (110,
  // 70), d is -50 and f is 70, so that row lands at 20, the top; mirrored, d is 50 and f is 20,
  // and it lands at 70.
  m.a = mirrorX ? -dst.Width() : dst.Width();
  m.d = mirrorY ? dst.Height() : -dst.Height();
  m.e = mirrorX ? dst.right : dst.left;
  m.f = mirrorY ? dst.top : dst.bottom;
  Matrix(m);
  m_page += "cm ";
  AppendName(m_page, 'I', size_t(image));
  m_page += " Do\nQ\n";
}

void CPdfSurface::Blit(const CRect& dst, bool mirrorX, bool mirrorY, const CPixelView& src, const CRect& srcRect,
                       DWORD rop, const CDCState& st) {
  if (!Ready(st)) return;
  // The three codes let through paint the source as an opaque image; any other draws nothing.
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return;
  CRect to = dst;
  // Reversed edges would count as empty in PaintImageAt. The direction comes from the mirror flags
  // alone.
  to.NormalizeRect();
  PaintImageAt(AddImage(src, srcRect, Alpha::kOpaque), to, mirrorX, mirrorY, 1);
}

void CPdfSurface::TransparentBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, COLORREF key,
                                  const CDCState& st) {
  if (!Ready(st)) return;
  PaintImageAt(AddImage(src, srcRect, Alpha::kOpaque, key), dst, false, false, 1);
}

void CPdfSurface::AlphaBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, BLENDFUNCTION blend,
                            const CDCState& st) {
  if (!Ready(st)) return;
  // GDI's source is premultiplied already.
  const Alpha alpha = (blend.AlphaFormat & AC_SRC_ALPHA) ? Alpha::kPremultiplied : Alpha::kOpaque;
  // The constant alpha works on top of the pixels' own: at 255 no state is written, at 128 the
  // image is painted at about half strength.
  PaintImageAt(AddImage(src, srcRect, alpha), dst, false, false, blend.SourceConstantAlpha / 255.0);
}

void CPdfSurface::PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) {
  if (!Ready(st) || argb.IsNull()) return;
  // Here the colours are not multiplied by their alpha, so they go into the file unchanged. One
  // source pixel covers one device pixel.
  const int image = AddImage(argb, argb.Rect(), argb.alpha ? Alpha::kStraight : Alpha::kOpaque);
  PaintImageAt(image, CRect(at, CSize(argb.width, argb.height)), false, false, 1);
}
