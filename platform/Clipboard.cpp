#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>
#include <memory>
#include <vector>

#include "platform/Gb2312.h"
#include "platform/qt/QtText_p.h"

namespace {

constexpr unsigned kFirstRegisteredFormat = 0xC000;
// CF_TEXT keeps its bytes exactly in this type, beside the text/plain copy.
constexpr char kTextMime[] = "application/x-vexel-cp936-text";
constexpr char kDibMime[] = "application/x-vexel-dib";

struct SRegistry {
  std::vector<std::string> names;  // index = format - 0xC000
  std::map<std::string, unsigned> byUpperName;
};
SRegistry& Registry() {
  static SRegistry registry;
  return registry;
}

struct SClipboardState {
  bool open = false;
  std::unique_ptr<QMimeData> pending;
};
SClipboardState& State() {
  static SClipboardState state;
  return state;
}

QClipboard* SystemClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Lower-case letters and digits stay, a blank becomes '-', every other byte
// "_xx": distinct names (up to case) give distinct types.
std::string SanitisedName(std::string_view name) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += char(c);
    else if (c >= 'A' && c <= 'Z') out += char(c - 'A' + 'a');
    else if (c == ' ') out += '-';
    else {
      out += '_';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

const QMimeData* ReadSource() {
  if (State().open && State().pending) return State().pending.get();
  QClipboard* cb = SystemClipboard();
  return cb ? cb->mimeData() : nullptr;
}

QMimeData* CopyOf(const QMimeData* source) {
  auto* copy = new QMimeData;
  if (source == nullptr) return copy;
  for (const QString& f : source->formats()) copy->setData(f, source->data(f));
  return copy;
}

}  // namespace

unsigned RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  SRegistry& r = Registry();
  const std::string key = UpperCased(name);
  if (const auto it = r.byUpperName.find(key); it != r.byUpperName.end()) return it->second;
  const unsigned format = kFirstRegisteredFormat + unsigned(r.names.size());
  r.names.emplace_back(name);
  r.byUpperName.emplace(key, format);
  return format;
}

std::string GetClipboardFormatName(unsigned format) {
  const SRegistry& r = Registry();
  if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= r.names.size()) return std::string();
  return r.names[format - kFirstRegisteredFormat];
}

std::string ClipboardFormatMimeType(unsigned format) {
  if (format == CF_TEXT) return kTextMime;
  if (format == CF_DIB) return kDibMime;
  const std::string name = GetClipboardFormatName(format);
  return name.empty() ? std::string() : "application/x-vexel-" + SanitisedName(name);
}

bool OpenClipboard() {
  // Opening again while open is harmless: there is one owner, this process.
  State().open = true;
  return true;
}

bool EmptyClipboard() {
  if (!State().open) return false;
  State().pending = std::make_unique<QMimeData>();
  return true;
}

bool SetClipboardData(unsigned format, std::string_view bytes) {
  SClipboardState& s = State();
  const std::string mime = ClipboardFormatMimeType(format);
  if (!s.open || mime.empty()) return false;
  if (!s.pending) {
    QClipboard* cb = SystemClipboard();
    s.pending.reset(CopyOf(cb ? cb->mimeData() : nullptr));
  }
  if (format == CF_TEXT) {
    // A text ends at its first zero byte, as a reader of the text would see it.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    s.pending->setData(QString::fromLatin1(kTextMime), QByteArray(text.data(), qsizetype(text.size())));
    s.pending->setText(QStringFromGb2312(text));
    return true;
  }
  s.pending->setData(QString::fromStdString(mime), QByteArray(bytes.data(), qsizetype(bytes.size())));
  return true;
}

bool CloseClipboard() {
  SClipboardState& s = State();
  if (!s.open) return false;
  s.open = false;
  if (!s.pending) return true;
  QClipboard* cb = SystemClipboard();
  if (cb == nullptr) {
    s.pending.reset();
    return false;
  }
  cb->setMimeData(s.pending.release());
  return true;
}

std::optional<std::string> GetClipboardData(unsigned format) {
  const QMimeData* data = ReadSource();
  const std::string mime = ClipboardFormatMimeType(format);
  if (data == nullptr || mime.empty()) return std::nullopt;
  const QString type = QString::fromStdString(mime);
  if (data->hasFormat(type)) {
    const QByteArray bytes = data->data(type);
    return std::string(bytes.constData(), size_t(bytes.size()));
  }
  if (format == CF_TEXT && data->hasText()) return Gb2312FromQString(data->text());
  return std::nullopt;
}

bool IsClipboardFormatAvailable(unsigned format) {
  const QMimeData* data = ReadSource();
  const std::string mime = ClipboardFormatMimeType(format);
  if (data == nullptr || mime.empty()) return false;
  if (data->hasFormat(QString::fromStdString(mime))) return true;
  return format == CF_TEXT && data->hasText();
}
