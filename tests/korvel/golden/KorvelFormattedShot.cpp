// Opens a document in korvel's form and formats it by command index as a
// program would: text inserted at the end of the body, the whole text
// selected and set bold at 16 points, the zoom at 150; then draws the form
// offscreen into a PNG file:
//   korvel_formatted_shot LIBRARY DOCUMENT PNG

#include <QApplication>

#include <iostream>

#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiIdle.h"
#include "tests/korvel/golden/ShotStart.h"

namespace {
enum Command { kSelectAll = 120, kSetSelFont = 205, kInsertText = 216, kSetDispScale = 243 };
constexpr int kAtEnd = 1;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: korvel_formatted_shot LIBRARY DOCUMENT PNG\n";
    return 2;
  }
  OffscreenUnlessSet();
  QApplication app(argc, argv);
  CHostServices services;
  CSupportLibrary library;
  if (!StartShot(library, argv[1])) return 1;
  CKorvelForm form(library, services);
  if (!ShowDocument(form, argv[2])) return 1;
  WaitUntilIdle();
  const bool called =
      form.Call(kInsertText, {SHostValue::None(), SHostValue::Int(kAtEnd), SHostValue::Text("加粗 Bold")}).called &&
      form.Call(kSelectAll).called &&
      form.Call(kSetSelFont, {SHostValue::Font({true, false, false, false, 16, ""})}).called &&
      form.Call(kSetDispScale, {SHostValue::Int(150)}).called;
  if (!called) return 1;
  WaitUntilIdle();
  const bool saved = form.grab().toImage().save(QString::fromUtf8(argv[3]), "PNG");
  if (!saved) std::cerr << "cannot write " << argv[3] << "\n";
  return saved ? 0 : 1;
}
