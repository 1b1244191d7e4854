/*
 * Grabs a dialog's widget into a CDib without calling show() or BeginModal; RGB32 gives 32-bit
 * pixels, so each row is copied as a block.
 */
#include <QImage>
#include <cstring>

#include "platform/DialogSnapshot.h"
#include "platform/qt/QtDialogWidget_p.h"

CDib SnapshotDialog(CDialog& dialog) {
  QtDialogWidget widget(dialog, nullptr);
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  CDib dib(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(dib.MutablePixels() + size_t(y) * size_t(image.width()), image.constScanLine(y),
                size_t(image.width()) * sizeof(uint32_t));
  return dib;
}
