#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "platform/DesktopOpener.h"
#include "platform/DesktopOpenerBackend_p.h"

namespace {
// The desktop's own handlers of web and mail addresses; the scheme is checked
// once more on the parsed address, so nothing else is ever handed on.
class QtDesktopOpener final : public CDesktopOpener {
 public:
  bool OpenUrl(const std::string& urlUtf8) override {
    // Tolerant, so that a Chinese path is encoded rather than refused; the
    // scheme and host of what was parsed are what count.
    const QUrl url(QString::fromUtf8(urlUtf8.data(), qsizetype(urlUtf8.size())), QUrl::TolerantMode);
    if (!url.isValid()) return false;
    const QString scheme = url.scheme();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.hasQuery();
    if (!web && !mail) return false;
    return QDesktopServices::openUrl(url);
  }
  void Beep(unsigned) override { QApplication::beep(); }
};
}  // namespace

CDesktopOpener* DisplayDesktopOpener() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return nullptr;
  static QtDesktopOpener opener;
  return &opener;
}
