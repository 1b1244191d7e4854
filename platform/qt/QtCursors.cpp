/*
 * Draws the library's named cursors in code as 32 by 32 images and turns cursor ids into Qt
 * cursors. LibraryCursorImage picks a path and a hot spot by name and strokes the path through
 * Outline. ToQCursor makes the result a live cursor, while LibraryCursorPicture flattens it on
 * white into a CDib. An unknown name gives a null image, which the first answers with the plain
 * arrow and the second with an empty CDib.
 */
#include "platform/qt/QtCursors_p.h"

#include "platform/Dib.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// White goes first and wide, black over it and thin: the white left on both sides keeps the line
// visible on dark and light ground. No brush is set, so closed shapes stay hollow.
void Outline(QPainter& p, const QPainterPath& path) {
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

// The tip is at (1, 1), the hot spot that LibraryCursorImage sets for the cursors using it.
QPainterPath Arrow() {
  QPainterPath a;
  a.moveTo(1, 1);
  a.lineTo(1, 17);
  a.lineTo(5, 13);
  a.lineTo(8, 19);
  a.lineTo(10, 18);
  a.lineTo(7, 12);
  a.lineTo(12, 12);
  a.closeSubpath();
  return a;
}

// The centre is (c, c) in both directions. With c 16 and len 12 the shaft runs from 4 to 28, and
// each head reaches 4 pixels back and 4 to either side.
QPainterPath DoubleArrow(bool vertical, double c, double len) {
  QPainterPath p;
  auto pt = [&](double along, double across) { return vertical ? QPointF(c + across, along) : QPointF(along, c + across); };
  p.moveTo(pt(c - len, 0));
  p.lineTo(pt(c + len, 0));
  p.moveTo(pt(c - len + 4, -4));
  p.lineTo(pt(c - len, 0));
  p.lineTo(pt(c - len + 4, 4));
  p.moveTo(pt(c + len - 4, -4));
  p.lineTo(pt(c + len, 0));
  p.lineTo(pt(c + len - 4, 4));
  return p;
}

}  // namespace

// Each name here needs its branch in LibraryCursorImage, spelled the same, or its picture is null.
const std::vector<std::string>& LibraryCursorNames() {
  static const std::vector<std::string> names = {
      "VEXEL_IDC_ROTATE",        "VEXEL_IDC_MOVEOBJ_CURSOR", "VEXEL_IDC_COPY_CURSOR",  "VEXEL_IDC_DRAG_CURSOR",
      "VEXEL_IDC_MOVEING_CURSOR", "VEXEL_IDC_HANDCUR",        "VEXEL_IDC_CURSOR_TBL_CROSS", "VEXEL_IDC_DRAG_ROW_LINE",
      "VEXEL_IDC_DRAG_COL_LINE", "VEXEL_IDC_DRAW_TBL_LINE",  "VEXEL_IDC_ERASE_TBL_LINE"};
  return names;
}

QImage LibraryCursorImage(const std::string& name, QPoint* hotSpot) {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPoint hot(16, 16);
  QPainterPath path;
  if (name == "VEXEL_IDC_ROTATE") {
    // Moving to the arc's start first avoids a line leading to it. Angles run counter-clockwise
    // from three o'clock: 120 plus a sweep of 280 ends at 400, that is 40 degrees, leaving a gap
    // of 80 at the top. The arrow head hangs on that end.
    path.arcMoveTo(6, 6, 20, 20, 120);
    path.arcTo(6, 6, 20, 20, 120, 280);
    QPointF end = path.currentPosition();
    path.moveTo(end + QPointF(-5, -1));
    path.lineTo(end);
    path.lineTo(end + QPointF(1, -5));
  } else if (name == "VEXEL_IDC_MOVEOBJ_CURSOR") {
    path = DoubleArrow(false, 16, 12);
    path.addPath(DoubleArrow(true, 16, 12));
  } else if (name == "VEXEL_IDC_COPY_CURSOR" || name == "VEXEL_IDC_DRAG_CURSOR" || name == "VEXEL_IDC_MOVEING_CURSOR") {
    hot = QPoint(1, 1);
    path = Arrow();
    if (name == "VEXEL_IDC_MOVEING_CURSOR") {
      // Centred on (23, 23) and reaching from 16 to 30, so it sits at the lower right of the
      // pointer.
      path.addPath(DoubleArrow(false, 23, 7).translated(0, 0));
      path.addPath(DoubleArrow(true, 23, 7));
    } else {
      // The box spans 14 to 26 and 18 to 27; the copy cursor's plus crosses at its middle, (20,
      // 22.5).
      path.addRect(14, 18, 12, 9);
      if (name == "VEXEL_IDC_COPY_CURSOR") {
        path.moveTo(20, 20);
        path.lineTo(20, 25);
        path.moveTo(17, 22.5);
        path.lineTo(23, 22.5);
      }
    }
  } else if (name == "VEXEL_IDC_HANDCUR") {
    hot = QPoint(10, 2);
    path.addRoundedRect(8, 2, 5, 16, 2, 2);
    path.addRoundedRect(13, 9, 4, 9, 2, 2);
    path.addRoundedRect(17, 10, 4, 8, 2, 2);
    path.addRoundedRect(21, 11, 4, 8, 2, 2);
    path.addRoundedRect(8, 16, 17, 10, 4, 4);
  } else if (name == "VEXEL_IDC_CURSOR_TBL_CROSS") {
    path.addRect(14, 4, 4, 24);
    path.addRect(4, 14, 24, 4);
  } else if (name == "VEXEL_IDC_DRAG_ROW_LINE" || name == "VEXEL_IDC_DRAG_COL_LINE") {
    bool row = name == "VEXEL_IDC_DRAG_ROW_LINE";
    // A row line is dragged up and down, so it gets the vertical arrow; its two bars at 15 and 17
    // lie on either side of the hot spot's 16.
    path = DoubleArrow(row, 16, 12);
    if (row) { path.moveTo(6, 15); path.lineTo(26, 15); path.moveTo(6, 17); path.lineTo(26, 17); }
    else { path.moveTo(15, 6); path.lineTo(15, 26); path.moveTo(17, 6); path.lineTo(17, 26); }
  } else if (name == "VEXEL_IDC_DRAW_TBL_LINE") {
    hot = QPoint(2, 29);
    path.moveTo(2, 29);
    path.lineTo(5, 21);
    path.lineTo(21, 5);
    path.lineTo(26, 10);
    path.lineTo(10, 26);
    path.closeSubpath();
  } else if (name == "VEXEL_IDC_ERASE_TBL_LINE") {
    hot = QPoint(6, 26);
    path.moveTo(4, 22);
    path.lineTo(18, 8);
    path.lineTo(26, 16);
    path.lineTo(14, 28);
    path.lineTo(8, 28);
    path.closeSubpath();
    path.moveTo(11, 15);
    path.lineTo(19, 23);
  } else {
    return QImage();
  }
  Outline(p, path);
  p.end();
  // Written only for a known name; for an unknown one the caller's point keeps its value.
  if (hotSpot) *hotSpot = hot;
  return img;
}

QCursor ToQCursor(const CCursorId& id) {
  if (id.IsNamed()) {
    QPoint hot;
    QImage img = LibraryCursorImage(id.name, &hot);
    if (img.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(img), hot.x(), hot.y());
  }
  switch (id.system) {
    case IDC_IBEAM: return QCursor(Qt::IBeamCursor);
    case IDC_WAIT: return QCursor(Qt::WaitCursor);
    case IDC_CROSS: return QCursor(Qt::CrossCursor);
    case IDC_UPARROW: return QCursor(Qt::UpArrowCursor);
    case IDC_SIZENWSE: return QCursor(Qt::SizeFDiagCursor);
    case IDC_SIZENESW: return QCursor(Qt::SizeBDiagCursor);
    case IDC_SIZEWE: return QCursor(Qt::SizeHorCursor);
    case IDC_SIZENS: return QCursor(Qt::SizeVerCursor);
    case IDC_SIZEALL: return QCursor(Qt::SizeAllCursor);
    case IDC_NO: return QCursor(Qt::ForbiddenCursor);
    case IDC_HAND: return QCursor(Qt::PointingHandCursor);
    case IDC_APPSTARTING: return QCursor(Qt::BusyCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

CDib LibraryCursorPicture(const std::string& name) {
  QImage img = LibraryCursorImage(name);
  if (img.isNull()) return CDib();
  CDib dib(img.width(), img.height());
  QImage flat(img.size(), QImage::Format_RGB32);
  // RGB32 has no transparency, so the ground must be white before the cursor is drawn over it.
  flat.fill(Qt::white);
  QPainter(&flat).drawImage(0, 0, img);
  for (int y = 0; y < flat.height(); ++y)
    for (int x = 0; x < flat.width(); ++x) {
      QRgb p = flat.pixel(x, y);
      dib.SetPixel(x, y, RGB(qRed(p), qGreen(p), qBlue(p)));
    }
  return dib;
}
