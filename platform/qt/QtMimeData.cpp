/*
 * Carries numbered clipboard formats in and out of QMimeData, each under the MIME type its number
 * maps to; a number without a type fails in all three functions. CF_TEXT is stored twice, as raw
 * GB2312 bytes and as Unicode text, and reading prefers the raw bytes.
 */
#include "platform/Clipboard.h"
#include "platform/Gb2312.h"
#include "platform/qt/QtMimeData_p.h"
#include "platform/qt/QtText_p.h"

bool SetMimeFormat(QMimeData& mime, unsigned format, std::string_view bytes) {
  const std::string type = ClipboardFormatMimeType(format);
  if (type.empty()) return false;
  if (format == CF_TEXT) {
    // A text ends at its first zero byte, as a reader of the text would see it.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    mime.setData(QString::fromStdString(type), QByteArray(text.data(), qsizetype(text.size())));
    mime.setText(QStringFromGb2312(text));
    return true;
  }
  // Other formats keep their zero bytes, since the size is passed explicitly.
  mime.setData(QString::fromStdString(type), QByteArray(bytes.data(), qsizetype(bytes.size())));
  return true;
}

std::optional<std::string> MimeFormatBytes(const QMimeData& mime, unsigned format) {
  const std::string type = ClipboardFormatMimeType(format);
  if (type.empty()) return std::nullopt;
  const QString name = QString::fromStdString(type);
  // A format that is present but empty yields an empty string, not nullopt.
  if (mime.hasFormat(name)) {
    const QByteArray bytes = mime.data(name);
    return std::string(bytes.constData(), size_t(bytes.size()));
  }
  if (format == CF_TEXT && mime.hasText()) return Gb2312FromQString(mime.text());
  return std::nullopt;
}

bool HasMimeFormat(const QMimeData& mime, unsigned format) {
  const std::string type = ClipboardFormatMimeType(format);
  if (type.empty()) return false;
  // Must accept the same cases as MimeFormatBytes, including the fallback to plain text.
  return mime.hasFormat(QString::fromStdString(type)) || (format == CF_TEXT && mime.hasText());
}
