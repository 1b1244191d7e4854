#include "platform/UiRunner.h"

#include <QGuiApplication>

#include "platform/HeadlessUiRunner.h"
#include "platform/qt/QtUiRunner.h"

namespace {
UiRunner*& CurrentRunner() {
  static UiRunner* runner = nullptr;
  return runner;
}

bool HasDisplay() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
}  // namespace

UiRunner& GetUiRunner() {
  if (CurrentRunner() != nullptr) return *CurrentRunner();
  if (HasDisplay()) {
    static QtUiRunner qtRunner;
    return qtRunner;
  }
  static HeadlessUiRunner headless;
  return headless;
}

UiRunner* SetUiRunner(UiRunner* runner) {
  UiRunner* previous = CurrentRunner();
  CurrentRunner() = runner;
  return previous;
}
