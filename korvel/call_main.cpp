// korvel-call, the probe beside korvel: runs a script of unit creations and
// command calls by index (CallScript.h) against the component library, as a
// program of the host would, and prints each result.
//
//   korvel-call [--log-calls] SCRIPT    ("-" reads standard input)
//
// The form stays hidden until a shot shows it.

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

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

namespace {

constexpr char kUsage[] = "usage: korvel-call [--log-calls] SCRIPT";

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

// Runs the statements in order; false when a call was refused or a unit
// could not be made, the rest running on.
bool Run(const std::vector<SScriptStatement>& statements, CSupportLibrary& library, CHostServices& services) {
  QWidget form;
  form.resize(800, 600);
  const int32_t windowId = services.NewWindowId();
  std::vector<std::unique_ptr<CHostUnit>> units;
  CHostUnit* current = nullptr;
  std::map<std::string, SHostValue> kept;
  bool allRan = true;
  for (const SScriptStatement& statement : statements) {
    switch (statement.kind) {
      case SScriptStatement::kUnit: {
        units.push_back(std::make_unique<CHostUnit>(library, services, windowId, int32_t(units.size()) + 1));
        current = units.back().get();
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
        const SHostCallOutcome outcome = current->Call(statement.command, args);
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

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  bool logCalls = false;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--log-calls") {
      logCalls = true;
    } else if (arg.starts_with("--") || !scriptPath.empty()) {
      std::cerr << "korvel-call: unexpected " << arg << "\n" << kUsage << "\n";
      return 2;
    } else {
      scriptPath = arg;
    }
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
  return Run(statements, library, services) ? 0 : 1;
}
