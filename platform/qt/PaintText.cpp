#include <QGlyphRun>
#include <QPainter>
#include <cmath>

#include "platform/qt/QtFont_p.h"
#include "platform/qt/QtSurface_p.h"

// Text of a device context on any QPainter: opaque rectangle, background,
// underline and strike-out, then the glyphs at their pen positions, turned
// about the reference point.
void PaintText(QPainter& p, const CTextDraw& t, QRegion clip, bool hasClip) {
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
  p.scale(sx, 1);
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(qsizetype(t.chars.size()));
  positions.reserve(qsizetype(t.chars.size()));
  for (size_t i = 0; i < t.chars.size(); ++i) {
    char32_t c = t.chars[i];
    if (c < 32 && !face.IsSymbol()) continue;
    glyphs.push_back(face.Glyph(c));
    positions.push_back(QPointF(t.positions[i] / sx, 0));
  }
  QGlyphRun run;
  run.setRawFont(face.Raw());
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  p.setPen(color);
  p.drawGlyphRun(QPointF(0, t.baselineY), run);
  p.restore();
}

