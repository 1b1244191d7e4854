#pragma once
// Private to the platform: QString at the Qt boundary, code page 936 bytes
// everywhere else.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Gb2312.h"

inline QString QStringFromGb2312(std::string_view gb) {
  const std::string utf8 = Gb2312ToUtf8(gb);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline std::string Gb2312FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToGb2312(std::string_view(utf8.constData(), size_t(utf8.size())));
}

inline QString QStringFromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
