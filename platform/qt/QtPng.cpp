/*
 * Decodes a PNG held in memory into a bitmap of opaque 32-bit pixels, flattening transparency onto
 * white. The caller's bitmap is assigned only after the last check, so a failure leaves it as it
 * was.
 */
#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/Dib.h"
#include "platform/PngImage.h"

bool ReadPng(std::span<const uint8_t> bytes, CDib& dib) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return false;
  // The array borrows the caller's bytes without copying, so they must stay in place until the
  // read is done.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // The header's size decides before anything is allocated for the pixels.
  const QSize size = reader.size();
  // The product is taken in 64 bits: 65536 by 65536 would overflow an int.
  if (!size.isValid() || size.isEmpty() || uint64_t(size.width()) * uint64_t(size.height()) > CDib::kMaxPixels)
    return false;
  const QImage image = reader.read();
  // The copy loop runs over the header's size, so the decoded image must match it.
  if (image.isNull() || image.size() != size) return false;
  QImage paper(size, QImage::Format_RGB32);
  paper.fill(Qt::white);
  {
    QPainter painter(&paper);
    painter.drawImage(0, 0, image);
  }
  CDib decoded(size.width(), size.height());
  uint32_t* out = decoded.MutablePixels();
  for (int y = 0; y < size.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(paper.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) *out++ = 0xFF000000u | (row[x] & 0x00FFFFFFu);
  }
  dib = std::move(decoded);
  return true;
}
