/*
 * Gives a window and its children one of three fixed palettes, a fixed font and one shared widget
 * style, and draws the numbered icons in code instead of loading them. KvApplyLook takes its
 * colours from LookOf, builds a plain and a link variant, and applies one of the two to each
 * widget outside an editor unit. KvIcon draws the whole set at the first non-negative index and
 * keeps it for the life of the process. Both need a running QApplication, as Qt's widgets and
 * pixmaps do.
 */
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <array>
#include <vector>

#include "korvel/KvLook_p.h"

namespace {

constexpr int kIconSide = 16;
// Eight colours by three shapes: from index 24 on, DrawIcon would repeat a pair of colour and
// shape.
constexpr int kIconCount = 24;

// LookOf fills this by position, so a field added or moved here must be matched in each of its
// returns.
struct SLook {
  QRgb window, base, text, button, highlight;
};

// 0 plain, 1 the login's cool grey-blue, 3 the main window's warm sand.
SLook LookOf(int style) {
  switch (style) {
    case 1:
      return {qRgb(0xDD, 0xE6, 0xF0), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x10, 0x20, 0x40), qRgb(0xC8, 0xD6, 0xE8),
              qRgb(0x2F, 0x5D, 0x9A)};
    case 3:
      return {qRgb(0xEE, 0xE8, 0xDA), qRgb(0xFF, 0xFE, 0xF8), qRgb(0x30, 0x20, 0x10), qRgb(0xE0, 0xD4, 0xBC),
              qRgb(0x9A, 0x5B, 0x2F)};
    default:
      return {qRgb(0xEC, 0xEC, 0xEC), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x00, 0x00, 0x00), qRgb(0xDC, 0xDC, 0xDC),
              qRgb(0x30, 0x60, 0xC0)};
  }
}

// QWidget::setStyle takes no ownership, so one object that is never deleted can serve all widgets.
QStyle* FixedStyle() {
  // One widget style for every form, whatever the desktop's theme.
  static QStyle* const style = QStyleFactory::create(QStringLiteral("Fusion"));
  return style;
}

// The remainder by 8 picks the colour and the quotient the shape: index 10 gives 10 % 8 = 2, the
// third colour, and 10 / 8 = 1, the square.
QIcon DrawIcon(int index) {
  static constexpr std::array<QRgb, 8> kColours = {
      qRgb(0x2E, 0x8B, 0x57), qRgb(0xB2, 0x22, 0x22), qRgb(0xDA, 0xA5, 0x20), qRgb(0x46, 0x82, 0xB4),
      qRgb(0x6A, 0x5A, 0xCD), qRgb(0x20, 0xB2, 0xAA), qRgb(0xCD, 0x85, 0x3F), qRgb(0x70, 0x80, 0x90)};
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QColor colour(kColours[size_t(index) % kColours.size()]);
  painter.setPen(colour.darker(150));
  painter.setBrush(colour);
  // Shapes by index, so neighbours tell apart beyond their colour.
  switch (index / int(kColours.size()) % 3) {
    case 0:
      // Qt's outline adds a pixel to the width and height given, so 16 - 3 = 13 from pixel 1 ends
      // at pixel 14 and leaves a clear border.
      painter.drawEllipse(1, 1, kIconSide - 3, kIconSide - 3);
      break;
    case 1:
      painter.drawRect(2, 2, kIconSide - 5, kIconSide - 5);
      break;
    default: {
      const QPoint diamond[] = {
          {kIconSide / 2, 1}, {kIconSide - 2, kIconSide / 2}, {kIconSide / 2, kIconSide - 2}, {1, kIconSide / 2}};
      painter.drawPolygon(diamond, 4);
    }
  }
  painter.setPen(Qt::white);
  if (index == 0) painter.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(11, 4)}));
  if (index == 1) painter.drawLine(5, 8, 10, 8);
  return QIcon(pixmap);
}

}  // namespace

void KvApplyLook(QWidget* window, int style) {
  const SLook look = LookOf(style);
  QPalette palette;
  palette.setColor(QPalette::Window, look.window);
  palette.setColor(QPalette::WindowText, look.text);
  palette.setColor(QPalette::Base, look.base);
  palette.setColor(QPalette::AlternateBase, look.window);
  palette.setColor(QPalette::Text, look.text);
  palette.setColor(QPalette::Button, look.button);
  palette.setColor(QPalette::ButtonText, look.text);
  palette.setColor(QPalette::Highlight, look.highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(0x00, 0x33, 0xCC));
  palette.setColor(QPalette::ToolTipBase, look.base);
  palette.setColor(QPalette::ToolTipText, look.text);
  QFont font(QStringLiteral("WenQuanYi Zen Hei Sharp"));
  // A size in pixels does not follow the screen's DPI as one in points would.
  font.setPixelSize(12);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  QPalette linkPalette = palette;
  linkPalette.setColor(QPalette::ButtonText, palette.color(QPalette::Link));
  QFont linkFont = font;
  linkFont.setUnderline(true);
  const auto apply = [&](QWidget* widget) {
    const bool link = widget->property("kvLink").toBool();
    widget->setStyle(FixedStyle());
    widget->setPalette(link ? linkPalette : palette);
    widget->setFont(link ? linkFont : font);
  };
  apply(window);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // The editor unit keeps the look its library gives it.
    if (child->property("kvUnit").toBool()) continue;
    // findChildren lists descendants at every depth, so a widget deep inside a unit turns up here
    // as well and is known only by an ancestor's mark.
    bool insideUnit = false;
    for (QWidget* up = child->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
      insideUnit = insideUnit || up->property("kvUnit").toBool();
    if (!insideUnit) apply(child);
  }
}

// Indexes past the set wrap round: 25 shows icon 1. The list is filled once and then left alone,
// so the returned reference stays good.
const QIcon& KvIcon(int index) {
  static const QIcon kNone;
  static std::vector<QIcon> icons;
  if (index < 0) return kNone;
  if (icons.empty())
    for (int i = 0; i < kIconCount; ++i) icons.push_back(DrawIcon(i));
  return icons[size_t(index) % icons.size()];
}
