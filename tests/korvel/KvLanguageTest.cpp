// Qt's own dialogs and buttons speak the program's language.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "korvel/UiLanguage.h"

namespace {

// Installs the translator into the running application, looks up one button and one file dialog
// text, then removes it again.
TEST(KvLanguage, QtsOwnButtonsAndFileDialogSpeakChinese) {
  QTranslator* translator = InstallUiTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "Qt's Chinese translations are not installed";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "取消");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As").toStdString(), "另存为");
  // The application outlives this test, so the translator is taken out and deleted here; lookups
  // then fall back to the source text.
  QCoreApplication::removeTranslator(translator);
  delete translator;
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}

}  // namespace
