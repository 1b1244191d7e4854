#pragma once
// The user-interface language of the run time's own windows: Qt's standard
// dialogs and buttons speak the language of the program's texts.

class QCoreApplication;
class QTranslator;

// Installs Qt's translations for the simplified Chinese interface into the
// application, when the system has them: the translator, owned by the
// application, or null when none was found.
QTranslator* InstallUiTranslations(QCoreApplication& app);
