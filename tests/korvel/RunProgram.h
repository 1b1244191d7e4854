#pragma once
// Runs a program of the build offscreen, as the tests of korvel's programs do.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

// Its standard output, and the exit code; the input goes to its standard input.
inline std::string RunProgram(const QString& program, const QStringList& args, int& exitCode,
                              const QByteArray& input = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  process.setProcessEnvironment(env);
  process.start(program, args);
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(120000);
  exitCode = process.exitCode();
  return process.readAllStandardOutput().toStdString();
}
