/*
 * Puts the program's message boxes, menus, colour choice and dialogs on screen through Qt widgets,
 * most of them over the active window. Program text arrives as code page 936 bytes and is
 * converted on the way in; Qt's answers go back as ID* codes or menu ids. Modal calls block in
 * exec() until the user answers. Status dialogs instead sit in a shared map between ShowStatus and
 * HideStatus, and the working code keeps them alive by pumping events. DisplayUiRunner hands out
 * the single runner, or null where no display is available.
 */
#include "platform/qt/QtUiRunner.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <map>
#include <memory>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QWhatsThis>

#include "platform/ColourDialog.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/UiRunnerBackend_p.h"
#include "platform/qt/QtDialogWidget_p.h"
#include "platform/qt/QtText_p.h"

namespace {

struct SButton {
  QMessageBox::StandardButton button;
  int answer;
};

// The order counts: ShowMessage picks the default button by its index here. An unknown type gets a
// lone OK, so the list is never empty and size() - 1 cannot wrap.
std::vector<SButton> ButtonsOf(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A message box sizes itself for its text and buttons only, so a short text
// under a long caption would cut the caption short in the title bar. The
// title bar's own controls (icon, close and its neighbours) take about a
// bar's height each.
void WidenForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont titleFont = box.font();
  // Bold text runs wider, so the estimate errs towards a box that is too wide.
  titleFont.setBold(true);
  constexpr int kTitleBarControls = 4;
  // With a title bar height of 24 this reserves 4 * 24 = 96 pixels beside the caption.
  const int controls = kTitleBarControls * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + controls;
  // A spacer of no height in a new last row, across all columns, forces the minimum width on the
  // whole grid. The layout owns it.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// Fills one menu level and calls itself for submenus. All levels share ids, which holds only items
// that can be chosen, not separators or submenu titles.
void AddMenuItems(QMenu& menu, const CMenuData& items, std::map<QAction*, UINT>& ids) {
  for (const CMenuItem& item : items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    const QString text = QStringFromGb2312(item.text);
    const bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    if (item.flags & MF_POPUP) {
      // A submenu title keeps only the part before the tab; an ordinary item keeps the tab, after
      // which QMenu shows the shortcut text.
      QMenu* sub = menu.addMenu(text.section(QLatin1Char('\t'), 0, 0));
      sub->setEnabled(enabled);
      AddMenuItems(*sub, item.submenu, ids);
      continue;
    }
    QAction* a = menu.addAction(text);
    a->setEnabled(enabled);
    if (item.flags & MF_CHECKED) {
      // Must come before setChecked(), which does nothing on an action that is not checkable.
      a->setCheckable(true);
      a->setChecked(true);
    }
    ids[a] = item.id;
  }
}

// The widget of a modeless dialog. Its parent window may take it down
// first; the guard then knows it is gone.
class CQtModelessWindow final : public IDialogWindow {
 public:
  CQtModelessWindow(CDialog& dialog, QWidget* parent) : m_widget(new QtDialogWidget(dialog, parent)) {
    m_widget->setModal(false);
    m_widget->show();
  }
  // If the parent already deleted the widget, the guard gives null and the delete does nothing.
  ~CQtModelessWindow() override { delete m_widget.data(); }
  CQtModelessWindow(const CQtModelessWindow&) = delete;
  CQtModelessWindow& operator=(const CQtModelessWindow&) = delete;
  void BringToFront() override {
    if (m_widget.isNull()) return;
    m_widget->raise();
    m_widget->activateWindow();
  }

 private:
  QPointer<QtDialogWidget> m_widget;
};

}  // namespace

std::unique_ptr<IDialogWindow> QtUiRunner::ShowModeless(CDialog& dialog) {
  return std::make_unique<CQtModelessWindow>(dialog, QApplication::activeWindow());
}

UINT QtUiRunner::TrackPopupMenu(const CMenuData& menu, CPoint screen) {
  QMenu qmenu(QApplication::activeWindow());
  std::map<QAction*, UINT> ids;
  AddMenuItems(qmenu, menu, ids);
  // exec() returns null when the menu is dismissed. Null is never a key in ids, so the result is
  // then 0.
  const auto it = ids.find(qmenu.exec(QPoint(screen.x, screen.y)));
  return it == ids.end() ? 0 : it->second;
}

int QtUiRunner::ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(IconOf(flags), QStringFromGb2312(caption), QStringFromGb2312(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  // Otherwise Qt guesses the format, and text that looks like markup would lose its tags.
  box.setTextFormat(Qt::PlainText);
  const std::vector<SButton> buttons = ButtonsOf(flags);
  for (const SButton& b : buttons) box.addButton(b.button);
  // MB_DEFBUTTON2 (0x100) gives index 1. MB_DEFBUTTON3 on a box of two buttons gives 2 and is held
  // to 1.
  const size_t def = std::min<size_t>((flags & MB_DEFMASK) >> 8, buttons.size() - 1);
  box.setDefaultButton(buttons[def].button);
  WidenForCaption(box);
  box.exec();
  // Without a clicked button this is NoButton, which matches no entry, so DefaultCloseAnswer
  // decides.
  const auto clicked = box.standardButton(box.clickedButton());
  for (const SButton& b : buttons) {
    if (b.button == clicked) return b.answer;
  }
  return DefaultCloseAnswer(flags);
}

// The request carries the starting colour in and the chosen one out; on cancel it stays unchanged.
int QtUiRunner::RunColourDialog(SColourDialogRequest& request) {
  const COLORREF c = request.colour;
  QColorDialog box(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), QApplication::activeWindow());
  box.setOption(QColorDialog::DontUseNativeDialog);
  if (box.exec() != QDialog::Accepted) return IDCANCEL;
  const QColor chosen = box.selectedColor();
  request.colour = RGB(chosen.red(), chosen.green(), chosen.blue());
  return IDOK;
}

CSize QtUiRunner::DialogBaseUnits(const SDialogTemplate& dialogTemplate) {
  const QSize base = QtDialogWidget::BaseUnits(QtDialogWidget::TemplateFont(dialogTemplate));
  return CSize(base.width(), base.height());
}

int QtUiRunner::RunModal(CDialog& dialog) {
  dialog.BeginModal();
  // A dialog may end itself while it starts.
  if (dialog.IsEnded()) return dialog.GetModalResult();
  QtDialogWidget widget(dialog, QApplication::activeWindow());
  widget.exec();
  // A widget closed without the dialog ending itself counts as a cancel, so there is a result to
  // return.
  if (!dialog.IsEnded()) dialog.EndDialog(IDCANCEL);
  return dialog.GetModalResult();
}

namespace {
// The widgets of the dialogs shown while work goes on.
std::map<CDialog*, std::unique_ptr<QtDialogWidget>>& StatusWidgets() {
  static std::map<CDialog*, std::unique_ptr<QtDialogWidget>> widgets;
  return widgets;
}
}  // namespace

// Unlike RunModal this returns at once, so the caller can go on with its work while the dialog
// shows.
void QtUiRunner::ShowStatus(CDialog& dialog) {
  dialog.BeginModal();
  auto widget = std::make_unique<QtDialogWidget>(dialog, QApplication::activeWindow());
  widget->setModal(false);
  widget->show();
  StatusWidgets()[&dialog] = std::move(widget);
  // No event loop runs for this dialog, so pending events are handled here to let it appear before
  // the work starts.
  QCoreApplication::processEvents();
}

void QtUiRunner::PumpStatus(CDialog& dialog) {
  (void)dialog;
  // Handles the events of the whole application, so it does not matter which dialog was passed.
  QCoreApplication::processEvents();
}

// Erasing the entry destroys the widget; a dialog without an entry is ignored.
void QtUiRunner::HideStatus(CDialog& dialog) { StatusWidgets().erase(&dialog); }

void QtUiRunner::ShowWhatsThis(const std::string& text, CPoint screen) {
  QWhatsThis::showText(QPoint(screen.x, screen.y), QStringFromGb2312(text), QApplication::activeWindow());
}

UiRunner* DisplayUiRunner() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  const QString platform = QGuiApplication::platformName();
  // Nobody can see or answer a box on these Qt platforms, so a modal call would wait without end.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return nullptr;
  static QtUiRunner qtRunner;
  return &qtRunner;
}
