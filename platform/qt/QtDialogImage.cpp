/*
 * Renders a dialog to a CDib by showing its widget off screen. BeginModal runs before the widget
 * is built, and the widget is destroyed before the pixels are copied.
 */
#include <QImage>

#include "platform/Dib.h"
#include "platform/DialogImage.h"
#include "platform/qt/QtDialogWidget_p.h"

CDib RenderDialogImage(CDialog& dialog) {
  dialog.BeginModal();
  const QImage shot = [&] {
    QtDialogWidget widget(dialog, nullptr);
    // Lets show() deliver its events without a window appearing.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }();
  CDib image(shot.width(), shot.height());
  uint32_t* pixels = image.MutablePixels();
  for (int y = 0; y < shot.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(shot.constScanLine(y));
    for (int x = 0; x < shot.width(); ++x) pixels[size_t(y) * size_t(shot.width()) + size_t(x)] = row[x];
  }
  return image;
}
