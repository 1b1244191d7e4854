// Starting the platform on Qt: the application object.

#include "platform/Application.h"

#include <QApplication>
#include <cstdlib>

void StartPlatform(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) {
    const std::string platform = PreferredQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // Leaked on purpose: it must outlive every window and static that uses it.
    new QApplication(argc, argv);
  }
}
