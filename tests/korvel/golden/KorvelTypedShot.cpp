// Opens a document in korvel's form, types "ab" as keys carrying their text
// and "中" as an input method's commit, and draws the form offscreen into a
// PNG file:
//   korvel_typed_shot LIBRARY DOCUMENT PNG

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <iostream>

#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiIdle.h"
#include "tests/korvel/golden/ShotStart.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: korvel_typed_shot LIBRARY DOCUMENT PNG\n";
    return 2;
  }
  OffscreenUnlessSet();
  QApplication app(argc, argv);
  CHostServices services;
  CSupportLibrary library;
  if (!StartShot(library, argv[1])) return 1;
  CKorvelForm form(library, services);
  if (!ShowDocument(form, argv[2])) return 1;
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return 1;
  WaitUntilIdle();
  QWidget* editor = QApplication::focusWidget();
  if (editor == nullptr) return 1;
  QTest::keyClicks(editor, "ab");
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("中"));
  QApplication::sendEvent(editor, &commit);
  WaitUntilIdle();
  const bool saved = form.grab().toImage().save(QString::fromUtf8(argv[3]), "PNG");
  if (!saved) std::cerr << "cannot write " << argv[3] << "\n";
  return saved ? 0 : 1;
}
