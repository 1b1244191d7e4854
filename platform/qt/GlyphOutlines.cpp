// Text that joins an open path: the glyphs' outlines from the drawing fonts.

#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "platform/DCSurface_p.h"
#include "platform/qt/QtFont_p.h"

// Appends to pts and types in step, one type for each point, already turned and placed in the
// coordinates of the reference point.
void GlyphOutlines(const CTextDraw& t, std::vector<CPoint>& pts, std::vector<BYTE>& types) {
  const CQtFontFace& face = QtFontFace(t.font());
  QPainterPath path;
  for (size_t i = 0; i < t.chars.size(); ++i) {
    if (t.chars[i] < 32 && !face.IsSymbol()) continue;
    const CQtFontFace& drawing = face.For(t.chars[i]);
    QPainterPath g = drawing.Raw().pathForGlyph(drawing.Glyph(t.chars[i]));
    // The last call acts first: stretch the glyph, move it to its pen position, turn it, then move
    // it to the reference point.
    QTransform tr;
    tr.translate(t.originX, t.originY);
    tr.rotate(-t.angleDeg);
    tr.translate(t.positions[i], t.baselineY);
    tr.scale(face.Stretch(), 1);
    path.addPath(tr.map(g));
  }
  for (int i = 0; i < path.elementCount(); ++i) {
    QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo() && !types.empty()) types.back() |= PT_CLOSEFIGURE;
    pts.push_back(CPoint(int(std::lround(e.x)), int(std::lround(e.y))));
    // A curve's three elements, two control points and the end, each become PT_BEZIERTO.
    types.push_back(e.isMoveTo() ? PT_MOVETO : e.isLineTo() ? PT_LINETO : PT_BEZIERTO);
  }
  if (!types.empty()) types.back() |= PT_CLOSEFIGURE;
}
