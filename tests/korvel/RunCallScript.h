#pragma once
// Runs a korvel-call script offscreen, as a program sends its calls by index:
// what it prints, and what it could only report without a display (the
// message boxes closed unanswered, the dialogs cancelled unshown), each
// written to standard error.

#include <QProcess>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct SCallScriptOutput {
  std::string out;
  std::vector<std::string> messages;  // each box's text
  std::vector<std::string> dialogs;   // each dialog's resource name
};

// `options` go before the script; `environment` is added to the test's own.
inline SCallScriptOutput RunCallScript(const std::string& script, const QStringList& options = {},
                                       const std::vector<std::pair<QString, QString>>& environment = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  for (const auto& [name, value] : environment) env.insert(name, value);
  process.setProcessEnvironment(env);
  process.start(KORVEL_CALL_EXECUTABLE, QStringList(options) << "-");
  process.write(QByteArray::fromStdString(script));
  process.closeWriteChannel();
  process.waitForFinished(120000);
  SCallScriptOutput output{process.readAllStandardOutput().toStdString(), {}, {}};
  std::istringstream err(process.readAllStandardError().toStdString());
  const std::string box = "[no display] message box \"";
  const std::string dialog = "[no display] dialog ";
  for (std::string line; std::getline(err, line);) {
    if (line.rfind(box, 0) == 0) output.messages.push_back(line.substr(box.size(), line.find("\" (") - box.size()));
    if (line.rfind(dialog, 0) == 0) output.dialogs.push_back(line.substr(dialog.size(), line.find(' ', dialog.size()) - dialog.size()));
  }
  return output;
}
