// korvel-call, the probe beside korvel: runs a script of unit creations and
// command calls by index (CallScript.h) against the component library, as a
// program of the host would, and prints each result.
//
//   korvel-call [--log-calls] [--log-events] [--ui-plugin PATH --ui-script FILE] SCRIPT
//                                        ("-" reads standard input)
//
// With --log-events each event of a unit is printed among the results as
// "event INDEX VALUE...". The form stays hidden until a shot, a key or a
// click shows it. A plug-in (UiPlugin.h) answers the library's messages and
// dialogs; without one nobody is there to answer.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <dlfcn.h>

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "korvel/CallScript.h"
#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/HostUnit.h"
#include "korvel/KvProgram.h"
#include "korvel/MemoryPolicy.h"
#include "korvel/NumberLocale.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiIdle.h"
#include "korvel/UiPlugin.h"

namespace {

constexpr char kUsage[] =
    "usage: korvel-call [--log-calls] [--log-events] [--ui-plugin PATH --ui-script FILE] SCRIPT";

bool ReadScript(const std::string& path, std::string& text) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
  }
  text = buffer.str();
  return true;
}

intptr_t PrintEvent(int event, const std::vector<SHostValue>& args) {
  std::cout << "event " << event;
  for (const SHostValue& arg : args) std::cout << ' ' << FormatHostValue(arg);
  std::cout << "\n";
  return 0;
}

// The form shown and active, so that keys go where a user's would.
void ShowActive(QWidget& form) {
  if (!form.isVisible()) form.show();
  form.activateWindow();
  WaitUntilIdle();
}

// A key combination pressed and let go at the widget holding the input;
// false when the text names no key.
bool PressKeys(QWidget& form, const std::string& keys) {
  const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keys), QKeySequence::PortableText);
  if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return false;
  ShowActive(form);
  const QKeyCombination combination = sequence[0];
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form;
  // A combination with Ctrl or Alt types nothing; a plain key types its own text.
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  const int key = combination.key();
  const bool typing = !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && key >= 0x20 && key < 0x7f;
  QString text = typing ? QString(QChar(key)) : QString();
  if (!(modifiers & Qt::ShiftModifier)) text = text.toLower();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
  WaitUntilIdle();
  return true;
}

// A press and release at a point of the form, sent to the widget under it.
// Each click comes a second after the one before, so that two clicks of a
// script never make a double click.
// Each press a second after the last, so that two at one point are no
// double click.
quint64 NextPressTime() {
  static quint64 clockMs = 0;
  clockMs += 1000;
  return clockMs;
}

bool Click(QWidget& form, bool right, QPoint at) {
  const quint64 clockMs = NextPressTime();
  ShowActive(form);
  QWidget* target = form.childAt(at);
  if (target == nullptr) return false;
  const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
  const QPointF local = target->mapFrom(&form, at);
  const QPointF global = form.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  press.setTimestamp(clockMs);
  QApplication::sendEvent(target, &press);
  WaitUntilIdle();
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  release.setTimestamp(clockMs + 100);
  QApplication::sendEvent(target, &release);
  WaitUntilIdle();
  return true;
}

// The widget under the press hears the whole drag, as the mouse's grab
// gives it.
bool Drag(QWidget& form, QPoint from, QPoint to) {
  const quint64 clockMs = NextPressTime();
  ShowActive(form);
  QWidget* target = form.childAt(from);
  if (target == nullptr) return false;
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held, quint64 time) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(target->mapFrom(&form, at)), QPointF(form.mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
    WaitUntilIdle();
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, clockMs);
  send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, clockMs + 50);
  send(QEvent::MouseMove, to, Qt::LeftButton, clockMs + 100);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton, clockMs + 150);
  return true;
}

// Runs the statements in order; false when a call was refused or a unit
// could not be made, the rest running on.
bool Run(const std::vector<SScriptStatement>& statements, CSupportLibrary& library, CHostServices& services,
         bool logEvents) {
  QWidget form;
  form.resize(800, 600);
  const int32_t windowId = services.NewWindowId();
  std::vector<std::unique_ptr<CHostUnit>> units;
  CHostUnit* current = nullptr;
  std::map<std::string, SHostValue> kept;
  // One for every call of the script: each result text goes into the room
  // the last one had.
  SHostCallOutcome outcome;
  bool allRan = true;
  for (const SScriptStatement& statement : statements) {
    switch (statement.kind) {
      case SScriptStatement::kUnit: {
        units.push_back(std::make_unique<CHostUnit>(library, services, windowId, int32_t(units.size()) + 1));
        current = units.back().get();
        if (logEvents) current->OnAny(PrintEvent);
        if (!current->Create(&form, {}, statement.designMode)) {
          std::cout << "line " << statement.line << ": the library did not create its unit\n";
          current = nullptr;
          allRan = false;
        }
        break;
      }
      case SScriptStatement::kClose:
        if (current != nullptr) current->Destroy();
        current = nullptr;
        break;
      case SScriptStatement::kShot: {
        form.show();
        WaitUntilIdle();
        if (!form.grab().toImage().save(QString::fromStdString(statement.path), "PNG")) {
          std::cout << "line " << statement.line << ": cannot write " << statement.path << "\n";
          allRan = false;
        }
        break;
      }
      case SScriptStatement::kKey:
        if (!PressKeys(form, statement.path)) {
          std::cout << "line " << statement.line << ": no key " << statement.path << "\n";
          allRan = false;
        }
        break;
      case SScriptStatement::kClick:
        if (!Click(form, statement.rightButton, QPoint(statement.x, statement.y))) {
          std::cout << "line " << statement.line << ": nothing to click at " << statement.x << ", " << statement.y
                    << "\n";
          allRan = false;
        }
        break;
      case SScriptStatement::kDrag:
        if (!Drag(form, QPoint(statement.x, statement.y), QPoint(statement.x2, statement.y2))) {
          std::cout << "line " << statement.line << ": nothing to drag at " << statement.x << ", " << statement.y
                    << "\n";
          allRan = false;
        }
        break;
      case SScriptStatement::kExtension: {
        if (current == nullptr) {
          std::cout << "line " << statement.line << ": no unit to call\n";
          allRan = false;
          break;
        }
        std::vector<SHostValue> args;
        for (const SScriptValue& arg : statement.args) args.push_back(arg.value);
        const SHostValue answer = current->Extension(statement.command, args);
        std::cout << "ext " << statement.command << " -> " << FormatHostValue(answer) << "\n";
        break;
      }
      case SScriptStatement::kCall: {
        if (current == nullptr) {
          std::cout << "line " << statement.line << ": no unit to call\n";
          allRan = false;
          break;
        }
        std::vector<SHostValue> args;
        for (const SScriptValue& arg : statement.args) {
          const auto it = arg.variable.empty() ? kept.end() : kept.find(arg.variable);
          args.push_back(arg.variable.empty() ? arg.value : it != kept.end() ? it->second : SHostValue::None());
        }
        current->Call(statement.command, args, outcome);
        if (!outcome.called) {
          std::cout << statement.command << " refused: " << outcome.refusal << "\n";
          allRan = false;
          break;
        }
        std::cout << statement.command << " -> " << FormatHostValue(outcome.result) << "\n";
        if (!statement.keepAs.empty()) kept[statement.keepAs] = outcome.result;
        break;
      }
    }
  }
  for (auto& unit : units) unit->Destroy();
  return allRan;
}

// The plug-in's finish, once it is in place; null with the reason in `error`.
PFN_KORVEL_UI_FINISH StartUiPlugin(const std::string& plugin, const std::string& script, std::string& error) {
  void* handle = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = dlerror();
    return nullptr;
  }
  auto start = reinterpret_cast<PFN_KORVEL_UI_START>(dlsym(handle, kKorvelUiStartName));
  auto finish = reinterpret_cast<PFN_KORVEL_UI_FINISH>(dlsym(handle, kKorvelUiFinishName));
  if (start == nullptr || finish == nullptr) {
    error = plugin + " is no plug-in of korvel-call";
    return nullptr;
  }
  char reason[512] = "";
  if (start(KvLibraryPath().c_str(), script.c_str(), reason, sizeof reason) != 0) {
    error = reason;
    return nullptr;
  }
  return finish;
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  bool logCalls = false;
  bool logEvents = false;
  std::string scriptPath, uiPlugin, uiScript;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--log-calls") {
      logCalls = true;
    } else if (arg == "--log-events") {
      logEvents = true;
    } else if ((arg == "--ui-plugin" || arg == "--ui-script") && i + 1 < argc) {
      (arg == "--ui-plugin" ? uiPlugin : uiScript) = argv[++i];
    } else if (arg.starts_with("--") || !scriptPath.empty()) {
      std::cerr << "korvel-call: unexpected " << arg << "\n" << kUsage << "\n";
      return 2;
    } else {
      scriptPath = arg;
    }
  }
  if (uiPlugin.empty() != uiScript.empty()) {
    std::cerr << "korvel-call: --ui-plugin and --ui-script go together\n" << kUsage << "\n";
    return 2;
  }
  std::string text;
  if (scriptPath.empty() || !ReadScript(scriptPath, text)) {
    std::cerr << "korvel-call: " << (scriptPath.empty() ? "no script" : "cannot read " + scriptPath) << "\n"
              << kUsage << "\n";
    return 2;
  }
  std::vector<SScriptStatement> statements;
  std::string error;
  if (!ParseCallScript(text, statements, error)) {
    std::cerr << "korvel-call: " << error << "\n";
    return 2;
  }
  QApplication app(argc, argv);
  UseCNumberLocale();
  CHostServices services;
  CSupportLibrary library;
  if (const std::string failure = library.Load(KvLibraryPath(), &CHostServices::Notify); !failure.empty()) {
    std::cerr << "korvel-call: " << failure << "\n";
    return 1;
  }
  if (logCalls) services.SetCallLog(&std::cout);
  services.onRuntimeError = [](const std::string& gb) { std::cout << "error " << Utf8FromGb(gb) << "\n"; };
  PFN_KORVEL_UI_FINISH finishUi = nullptr;
  if (!uiPlugin.empty()) {
    std::string failure;
    finishUi = StartUiPlugin(uiPlugin, uiScript, failure);
    if (finishUi == nullptr) {
      std::cerr << "korvel-call: " << failure << "\n";
      return 2;
    }
  }
  const bool ran = Run(statements, library, services, logEvents);
  const bool answered = finishUi == nullptr || finishUi() == 0;
  return ran && answered ? 0 : 1;
}
