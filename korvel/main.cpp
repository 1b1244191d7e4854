// The least host: one form with the editor unit of the component library,
// opening the file given on the command line; or the library's types and
// commands as its descriptor declares them.

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <unistd.h>

#include <iostream>

#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/KorvelOptions.h"
#include "korvel/KvProgram.h"
#include "korvel/MemoryPolicy.h"
#include "korvel/NumberLocale.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiIdle.h"
#include "korvel/UiLanguage.h"

int main(int argc, char** argv) {
  // Before anything is allocated: the process keeps what documents free.
  KeepFreedMemoryForReuse();
  SKorvelOptions options;
  std::string error;
  if (!ParseKorvelOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "korvel: " << error << "\n" << kKorvelUsage << "\n";
    return 2;
  }
  QApplication app(argc, argv);
  UseCNumberLocale();
  InstallUiTranslations(app);
  // A caret that never blinks shows the same in every picture.
  if (!options.screenshot.empty()) QApplication::setCursorFlashTime(0);

  CHostServices services;
  CSupportLibrary library;
  if (const std::string failure = library.Load(KvLibraryPath(), &CHostServices::Notify); !failure.empty()) {
    std::cerr << "korvel: " << failure << "\n";
    return 1;
  }
  if (options.describe) {
    DescribeLibrary(library.Model(), std::cout);
    return 0;
  }
  if (options.logCalls) services.SetCallLog(&std::cout);
  CKorvelForm form(library, services);
  form.resize(options.width, options.height);
  if (options.logEvents) form.SetEventLog(&std::cout);
  if (!form.CreateUnit()) {
    std::cerr << "korvel: the library did not create its unit\n";
    return 1;
  }
  form.show();
  if (!options.file.empty() && !form.OpenFile(options.file))
    std::cerr << "korvel: cannot open " << options.file << "\n";
  if (!options.screenshot.empty()) {
    QTimer::singleShot(0, &form, [&] {
      WaitUntilIdle();
      const bool saved = form.grab().toImage().save(QString::fromStdString(options.screenshot), "PNG");
      if (!saved) std::cerr << "korvel: cannot write " << options.screenshot << "\n";
      form.close();
    });
  }
  return app.exec();
}
