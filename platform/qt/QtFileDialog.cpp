// The file dialogs of the program's runner, as QFileDialog.

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <utility>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText_p.h"
#include "platform/qt/QtUiRunner.h"

namespace {

// The system names a file's type after any program that claims its
// extension; a file the filter lists is of the type the filter names.
class CFilterTypeNames final : public QFileIconProvider {
 public:
  // The wildcard is anchored and ignores case: "*.txt" matches "A.TXT" but not "a.txt.bak".
  // Patterns are tried in the order added, so the first match names the type.
  void Add(const QString& name, const QString& pattern) {
    m_types.emplace_back(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive), name);
  }
  QString type(const QFileInfo& info) const override {
    if (!info.isDir()) {
      for (const auto& [pattern, name] : m_types)
        if (pattern.match(info.fileName()).hasMatch()) return name;
    }
    return QFileIconProvider::type(info);
  }

 private:
  std::vector<std::pair<QRegularExpression, QString>> m_types;
};

}  // namespace

// Changes request.fileName only on IDOK; on cancel the request stays as it came.
int QtUiRunner::RunFileDialog(SFileDialogRequest& request) {
  QStringList filters;
  // Declared before the dialog so that it outlives it: setIconProvider takes no ownership.
  CFilterTypeNames types;
  for (const SFileFilter& f : ParseFileFilter(request.filter)) {
    // Text from the first bracket on is dropped, because the patterns are put back below in Qt's
    // form: "*.txt;*.log" becomes "(*.txt *.log)".
    const QString name = QStringFromGb2312(f.description).section(QLatin1Char('('), 0, 0);
    const QStringList patterns = QStringFromGb2312(f.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pattern : patterns)
      if (pattern != QStringLiteral("*.*") && pattern != QStringLiteral("*")) types.Add(name, pattern);
    filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
  }
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setIconProvider(&types);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Only an open request with OFN_FILEMUSTEXIST insists on an existing file; otherwise a new name
  // may be typed.
  dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QStringFromGb2312(request.defaultExt));
  if (!request.fileName.empty()) dialog.selectFile(QStringFromGb2312(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
  request.fileName = Gb2312FromQString(dialog.selectedFiles().front());
  return IDOK;
}
