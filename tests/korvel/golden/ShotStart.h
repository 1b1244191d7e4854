#pragma once
// What every screenshot program does before it draws: the C number locale, a
// caret that never blinks (so that it shows the same in every picture) and
// the component library loaded. Call OffscreenUnlessSet before the
// application is made.

#include <QApplication>

#include <cstdlib>
#include <iostream>

#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/NumberLocale.h"
#include "korvel/SupportLibrary.h"

inline void OffscreenUnlessSet() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

// False, with the reason on the error stream, when the library does not load.
inline bool StartShot(CSupportLibrary& library, const char* libraryPath) {
  UseCNumberLocale();
  QApplication::setCursorFlashTime(0);
  if (const std::string failure = library.Load(libraryPath, &CHostServices::Notify); !failure.empty()) {
    std::cerr << failure << "\n";
    return false;
  }
  return true;
}

// The form at 640 x 480 with its unit shown and the document opened in it;
// false, with the reason on the error stream, when that failed.
inline bool ShowDocument(CKorvelForm& form, const char* document) {
  form.resize(640, 480);
  form.showMessage = [](const QString& text) { std::cerr << text.toStdString() << "\n"; };
  if (!form.CreateUnit()) return false;
  form.show();
  if (!form.OpenFile(document)) {
    std::cerr << "cannot open " << document << "\n";
    return false;
  }
  return true;
}
