#pragma once
// Private to the Qt back end: formats of the clipboard interface in and out
// of QMimeData, shared by the clipboard and drag and drop.

#include <QMimeData>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DataObject.h"

// Sets one format's bytes; CF_TEXT also as the system's text. False for an
// unknown format.
bool SetMimeFormat(QMimeData& mime, unsigned format, std::string_view bytes);
// One format's bytes; CF_TEXT falls back to other programs' text.
std::optional<std::string> MimeFormatBytes(const QMimeData& mime, unsigned format);
bool HasMimeFormat(const QMimeData& mime, unsigned format);

// A QMimeData seen through the data interface; it must outlive the view.
class CMimeDataObject final : public CDataObject {
 public:
  explicit CMimeDataObject(const QMimeData& mime) : m_mime(mime) {}
  bool IsDataAvailable(unsigned format) const override { return HasMimeFormat(m_mime, format); }
  std::optional<std::string> GetData(unsigned format) const override { return MimeFormatBytes(m_mime, format); }

 private:
  const QMimeData& m_mime;
};
