// The file dialogs of the program's runner, as QFileDialog.

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText_p.h"
#include "platform/qt/QtUiRunner.h"

int QtUiRunner::RunFileDialog(SFileDialogRequest& request) {
  QStringList filters;
  for (const SFileFilter& f : ParseFileFilter(request.filter)) {
    QString patterns = QStringFromGb2312(f.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringFromGb2312(f.description).section(QLatin1Char('('), 0, 0) + QStringLiteral(" (") + patterns +
                   QStringLiteral(")");
  }
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QStringFromGb2312(request.defaultExt));
  if (!request.fileName.empty()) dialog.selectFile(QStringFromGb2312(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
  request.fileName = Gb2312FromQString(dialog.selectedFiles().front());
  return IDOK;
}
