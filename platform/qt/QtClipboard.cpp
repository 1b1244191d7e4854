// The system clipboard through Qt: what the clipboard interface gathers
// between open and close becomes one QMimeData.

#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

#include "platform/Gb2312.h"
#include "platform/qt/QtText_p.h"

namespace {

// Pending stays null until the first EmptyClipboard or SetClipboardData, so a session that only
// reads closes without touching the system clipboard.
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

// While a session is open and has gathered something, readers get that gathered data; otherwise
// they get the system's. The result is borrowed and is null without a GUI application.
const QMimeData* ReadSource() {
  if (State().open && State().pending) return State().pending.get();
  QClipboard* cb = SystemClipboard();
  return cb ? cb->mimeData() : nullptr;
}

// The caller owns the copy, which holds every format the source lists; a null source gives an
// empty object.
QMimeData* CopyOf(const QMimeData* source) {
  auto* copy = new QMimeData;
  if (source == nullptr) return copy;
  for (const QString& f : source->formats()) copy->setData(f, source->data(f));
  return copy;
}

}  // namespace

bool OpenClipboard() {
  // Opening again while open is harmless: there is one owner, this process.
  State().open = true;
  return true;
}

bool EmptyClipboard() {
  if (!State().open) return false;
  // Empty rather than null, so that closing now publishes an empty clipboard even if nothing is
  // set afterwards.
  State().pending = std::make_unique<QMimeData>();
  return true;
}

bool SetClipboardData(unsigned format, std::string_view bytes) {
  SClipboardState& s = State();
  const std::string mime = ClipboardFormatMimeType(format);
  if (!s.open || mime.empty()) return false;
  // Writing without emptying first adds to what the clipboard holds: its present formats are
  // copied, since the new object replaces the old one whole at close.
  if (!s.pending) {
    QClipboard* cb = SystemClipboard();
    s.pending.reset(CopyOf(cb ? cb->mimeData() : nullptr));
  }
  if (format == CF_TEXT) {
    // A text ends at its first zero byte, as a reader of the text would see it.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    s.pending->setData(QString::fromStdString(mime), QByteArray(text.data(), qsizetype(text.size())));
    // Stored a second time as Unicode text, for readers that don't know the format's own type.
    s.pending->setText(QStringFromGb2312(text));
    return true;
  }
  s.pending->setData(QString::fromStdString(mime), QByteArray(bytes.data(), qsizetype(bytes.size())));
  return true;
}

// Ends the session in either case: without a GUI application the gathered data is dropped and the
// result is false.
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
  // The clipboard takes ownership, hence the release.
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
  // Text that came without the format's own type is converted from its Unicode form.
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
