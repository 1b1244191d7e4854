/*
 * Draws text whose pen positions and metrics are already worked out in CTextDraw. It sets the
 * clip, moves and turns the painter, fills the flat parts and then groups the characters into
 * glyph runs by font face. The transform and pen are restored at the end, but the clip stays set
 * on the painter.
 */
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/QtFont_p.h"
#include "platform/qt/QtSurface_p.h"

// Text of a device context on any QPainter: opaque rectangle, background,
// underline and strike-out, then the glyphs at their pen positions, turned
// about the reference point.
void PaintText(QPainter& p, const CTextDraw& t, QRegion clip, bool hasClip) {
  // Comes before the test for empty text, so a call without characters still fills its rectangle.
  if (t.hasOpaqueRect) {
    p.setClipRegion(clip);
    p.fillRect(ToQRect(t.opaqueRect), QColor(ToQRgb(t.bkColor)));
  }
  if (t.chars.empty()) return;
  if (t.hasClipRect) clip = clip.intersected(ToQRect(t.clipRect));
  if (hasClip || t.hasClipRect) p.setClipRegion(clip);
  else p.setClipping(false);
  const CQtFontFace& face = QtFontFace(t.font());
  double sx = face.Stretch();
  p.save();
  p.translate(t.originX, t.originY);
  if (t.angleDeg != 0) p.rotate(-t.angleDeg);
  if (t.opaqueBackground)
    p.fillRect(QRectF(t.startX, t.baselineY - t.ascent, t.totalAdvance, t.ascent + t.descent), QColor(ToQRgb(t.bkColor)));
  QColor color(ToQRgb(t.color));
  if (t.font().lfUnderline || t.font().lfStrikeOut) {
    double thick = std::max(1.0, std::round(face.EmPx() / 16));
    if (t.font().lfUnderline)
      p.fillRect(QRectF(t.startX, t.baselineY + std::max(1.0, std::round(t.descent / 2.0)), t.totalAdvance, thick), color);
    if (t.font().lfStrikeOut)
      p.fillRect(QRectF(t.startX, t.baselineY - std::round(t.ascent / 3.0), t.totalAdvance, thick), color);
  }
  // Only the glyphs are stretched, so their positions are divided by sx: with sx 2, pen position
  // 30 becomes 15 and lands at 30 again.
  p.scale(sx, 1);
  // One run for each face that draws some of the characters.
  struct SRun {
    const CQtFontFace* face;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  std::vector<SRun> runs;
  for (size_t i = 0; i < t.chars.size(); ++i) {
    char32_t c = t.chars[i];
    if (c < 32 && !face.IsSymbol()) continue;
    const CQtFontFace& drawing = face.For(c);
    // Faces are compared by address. The insertion may move the vector's elements, hence the
    // iterator taken anew from insert.
    auto run = std::find_if(runs.begin(), runs.end(), [&](const SRun& r) { return r.face == &drawing; });
    if (run == runs.end()) run = runs.insert(runs.end(), SRun{&drawing, {}, {}});
    run->glyphs.push_back(drawing.Glyph(c));
    run->positions.push_back(QPointF(t.positions[i] / sx, 0));
  }
  p.setPen(color);
  for (const SRun& r : runs) {
    QGlyphRun run;
    run.setRawFont(r.face->Raw());
    run.setGlyphIndexes(r.glyphs);
    run.setPositions(r.positions);
    p.drawGlyphRun(QPointF(0, t.baselineY), run);
  }
  p.restore();
}

