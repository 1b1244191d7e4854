/*
 * Presents a CDialog as a Qt dialog. Build makes a widget for each control of the template; the
 * widgets' signals go to the dialog's User methods, and AfterAction then copies the dialog's state
 * back into the widgets and closes the window once the dialog has ended. Changes the dialog makes
 * itself come in through the On methods. The dialog holds the state and the widgets mirror it, so
 * m_bApplyingUserAction marks the times when one side is being written, to keep a change from
 * echoing back.
 */
#include "platform/qt/QtDialogWidget_p.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/Types.h"
#include "platform/WinMessages.h"
#include "platform/qt/QtCursors_p.h"
#include "platform/qt/QtDrawnLists_p.h"
#include "platform/qt/QtText_p.h"
#include "platform/qt/QtWndWidget_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

// "&P.密码:" shows as "P.密码:" on a label without a buddy; "&&" is one "&".
QString WithoutMnemonic(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The character after the ampersand is copied without a test, which is how a doubled one
    // leaves one. An ampersand at the very end has nothing to mark and stays.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// A button's text in lines that fit its width: broken at the line's last
// space when it has one, else before the character that does not fit, as
// Chinese text breaks; a mnemonic stays with its letter.
QString WrappedToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  // With room for nine characters of equal width, "Save all files" overflows at the "f": the last
  // space is at 8, so "Save all" becomes a line and "files" is gathered in the next.
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString piece(text[i]);
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) piece += text[++i];
    // The width is measured without the mnemonic marks, which take no room on the button. The test
    // for an empty line lets a piece wider than the button stand alone instead of putting an empty
    // line before it.
    if (!line.isEmpty() && metrics.horizontalAdvance(WithoutMnemonic(line + piece)) > width) {
      const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
      // A space at position 0 doesn't count, as breaking there would give an empty line.
      if (space > 0) {
        lines << line.left(space);
        line = line.mid(space + 1);
      } else {
        lines << line;
        line.clear();
      }
    }
    line += piece;
  }
  lines << line;
  return lines.join(QLatin1Char('\n'));
}

// The area of a control that its dialog paints, redrawn through the dialog
// whenever it shows.
class CItemCanvas final : public QWidget {
 public:
  CItemCanvas(const CDialog& dialog, int id, QWidget* parent) : QWidget(parent), m_dialog(dialog), m_id(id) {
    // OnControlChanged finds the canvas by this name; the two must stay the same.
    setObjectName(QStringLiteral("vexelItemCanvas"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (width() <= 0 || height() <= 0) return;
    // The picture starts in the window's colour, so what DrawItem leaves unpainted matches the
    // dialog.
    CImageDC dc(width(), height(), ToColorRef(palette().color(QPalette::Window)));
    m_dialog.DrawItem(m_id, dc, CRect(0, 0, width(), height()));
    QPainter(this).drawImage(0, 0, ImageOfDib(dc.ToDib()));
  }

 private:
  static COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
  const CDialog& m_dialog;
  int m_id;
};

// A custom control's window: it shows what the control paints and hands it
// the mouse, the keys and the focus.
class CCustomControlCanvas final : public QWidget {
 public:
  CCustomControlCanvas(CDialog& dialog, int id, std::function<void()> afterAction, QWidget* parent)
      : QWidget(parent), m_dialog(dialog), m_id(id), m_afterAction(std::move(afterAction)) {
    setObjectName(QStringLiteral("vexelCustomControl"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves come only while a button is held, and the cursor and tool tip would
    // not follow a hover.
    setMouseTracking(true);
  }

 protected:
  // Only what needs painting: a hover over a grid repaints two cells, not the grid.
  void paintEvent(QPaintEvent* e) override {
    // Looked up by id at each event instead of being kept, and null is allowed for.
    CDialogControl* control = m_dialog.GetDlgControl(m_id);
    const QRegion area = e->region() & rect();
    if (control == nullptr || area.isEmpty()) return;
    std::vector<CRect> parts;
    for (const QRect& r : area) parts.push_back(FromQRect(r));
    const CDib image = control->PaintArea(CRgn::FromRects(parts), ToColorRef(palette().color(QPalette::Window)));
    // The picture is placed at the corner of the area's bounding box, so PaintArea's result must
    // start there and not at the control's own corner.
    QPainter(this).drawImage(area.boundingRect().topLeft(), ImageOfDib(image));
  }
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, WM_LBUTTONDOWN); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, WM_LBUTTONUP); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, WM_LBUTTONDBLCLK); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (const CDialogControl* control = m_dialog.GetDlgControl(m_id)) {
      const std::string cursor = control->CursorName();
      setCursor(cursor.empty() ? QCursor(Qt::ArrowCursor) : ToQCursor(CCursorId::Named(cursor)));
      setToolTip(QStringFromGb2312(control->ToolTipText()));
    }
    Mouse(e, WM_MOUSEMOVE);
  }
  void leaveEvent(QEvent* e) override {
    QWidget::leaveEvent(e);
    m_dialog.UserMouse(m_id, WM_MOUSELEAVE, CPoint());
    m_afterAction();
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Tab and Esc stay the dialog's.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Escape) {
      // The base class ignores the key, so it travels on to the parent.
      QWidget::keyPressEvent(e);
      return;
    }
    // The key goes first, then the characters it typed. Control characters such as Backspace's are
    // held back, so those keys arrive only as key codes. Going through UCS-4 makes a surrogate
    // pair one character.
    if (const int vk = VirtualKeyFromQt(e->key(), e->modifiers()); vk != 0) m_dialog.UserKey(m_id, UINT(vk));
    for (const char32_t ch : e->text().toUcs4()) {
      if (ch >= 0x20) m_dialog.UserChar(m_id, UINT(ch));
    }
    m_afterAction();
  }
  void focusInEvent(QFocusEvent* e) override {
    QWidget::focusInEvent(e);
    m_dialog.UserFocus(m_id);
    update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QWidget::focusOutEvent(e);
    update();
  }

 private:
  void Mouse(QMouseEvent* e, UINT message) {
    // A move reports no button of its own, so the test for the left button applies only to
    // presses, releases and double clicks.
    if (message != WM_MOUSEMOVE && e->button() != Qt::LeftButton) return;
    // The buttons still held after the event: set on a press, clear on the release of the left
    // button.
    const UINT flags = (e->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
    const QPoint p = e->position().toPoint();
    m_dialog.UserMouse(m_id, message, CPoint(p.x(), p.y()), flags);
    m_afterAction();
  }
  static COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
  CDialog& m_dialog;
  int m_id;
  std::function<void()> m_afterAction;
};

// A spin's two arrows, stacked; each press is one step, repeated while held.
QWidget* MakeSpinArrows(CDialog& dialog, int id, std::function<void()> afterAction, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const int delta : {1, -1}) {
    auto* b = new QToolButton(box);
    b->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setAutoRepeat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The box is the connection's context, so the handler goes with it. The dialog is held by
    // reference and must outlive the box, while afterAction is copied.
    QObject::connect(b, &QToolButton::clicked, box, [&dialog, id, delta, afterAction] {
      dialog.UserSpin(id, delta);
      afterAction();
    });
    layout->addWidget(b);
  }
  return box;
}

}  // namespace

// The further families supply Chinese glyphs where the template's face is absent or lacks them; a
// size of zero or less becomes 9 points.
QFont QtDialogWidget::TemplateFont(const SDialogTemplate& t) {
  QFont font;
  font.setFamilies({QStringFromUtf8(t.fontFace), QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPointSize(t.fontPointSize > 0 ? t.fontPointSize : 9);
  return font;
}

// The width is the average of the 52 letters, rounded to the nearest pixel: 364 pixels give 364 /
// 26 = 14, then 15 / 2 = 7, while 390 give 15, then 16 / 2 = 8. Neither unit falls below 1, so
// scaled sizes don't collapse to nothing.
QSize QtDialogWidget::BaseUnits(const QFont& font) {
  const QFontMetrics fm(font);
  const int alphabet = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return QSize(std::max(1, (alphabet / 26 + 1) / 2), std::max(1, fm.height()));
}

QtDialogWidget::QtDialogWidget(CDialog& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {
  // The widgets are built before the dialog learns of its host, so the On methods it calls find
  // them in place.
  Build();
  m_dialog.SetHost(this);
}

// The controls' widgets go while this widget is whole: a combo box closing its
// list on the way out still reports to it.
QtDialogWidget::~QtDialogWidget() {
  // Emptied first, so that eventFilter no longer recognises the controls while they are being
  // deleted and leaves their late events to QDialog.
  m_ids.clear();
  for (const auto& [id, w] : m_widgets) delete w;
  m_widgets.clear();
  m_dialog.SetHost(nullptr);
}

void QtDialogWidget::Build() {
  const SDialogTemplate& t = m_dialog.GetTemplate();
  const QFont font = TemplateFont(t);
  setFont(font);
  const QSize base = BaseUnits(font);
  // Template units are a quarter of the base width and an eighth of the base height: with a base
  // of 8 by 16, a control of 50 by 14 units becomes 100 by 28 pixels.
  auto px = [&](const CRect& r) {
    return QRect(MulDiv(r.left, base.width(), 4), MulDiv(r.top, base.height(), 8),
                 MulDiv(r.Width(), base.width(), 4), MulDiv(r.Height(), base.height(), 8));
  };
  setFixedSize(MulDiv(t.size.cx, base.width(), 4), MulDiv(t.size.cy, base.height(), 8));
  if (const std::optional<CPoint>& at = m_dialog.GetPlacedWindow()) move(at->x, at->y);
  setWindowTitle(QStringFromGb2312(m_dialog.GetWindowText()));
  setWindowFlag(Qt::WindowContextHelpButtonHint, m_dialog.ShowsContextHelp());

  for (const SDlgControl& c : t.controls) {
    const int id = c.id;
    const QString text = QStringFromUtf8(c.text);
    QWidget* w = nullptr;
    switch (c.kind) {
      case DlgControlKind::kStatic: w = new QLabel(WithoutMnemonic(text), this); break;
      case DlgControlKind::kGroupBox: w = new QGroupBox(text, this); break;
      case DlgControlKind::kEdit:
      case DlgControlKind::kPasswordEdit: {
        auto* e = new QLineEdit(this);
        if (c.kind == DlgControlKind::kPasswordEdit) e->setEchoMode(QLineEdit::Password);
        connect(e, &QLineEdit::textEdited, this, [this, id](const QString& s) {
          // textEdited comes only from typing, not from setText. The flag keeps OnControlChanged
          // from writing into the field while the dialog takes the text; the sync follows in
          // AfterAction.
          m_bApplyingUserAction = true;
          m_dialog.UserSetText(id, Gb2312FromQString(s));
          m_bApplyingUserAction = false;
          AfterAction();
        });
        w = e;
        break;
      }
      case DlgControlKind::kMultiLineEdit: {
        auto* e = new QPlainTextEdit(this);
        connect(e, &QPlainTextEdit::textChanged, this, [this, id, e] {
          // textChanged also fires when Sync sets the text, and without this test that would be
          // passed on as the user's typing.
          if (m_bApplyingUserAction) return;
          m_bApplyingUserAction = true;
          m_dialog.UserSetText(id, Gb2312FromQString(e->toPlainText()));
          m_bApplyingUserAction = false;
        });
        w = e;
        break;
      }
      case DlgControlKind::kButton:
      case DlgControlKind::kDefButton: {
        auto* b = new QPushButton(text, this);
        // Remembered for Sync, which wraps the text of these buttons to their width.
        if (c.multiLine) m_multiLineButtons.insert(id);
        // Otherwise a focused button would take over the Enter key from the template's default
        // button.
        b->setAutoDefault(false);
        b->setDefault(c.kind == DlgControlKind::kDefButton);
        connect(b, &QPushButton::clicked, this, [this, id] {
          m_dialog.UserClick(id);
          AfterAction();
        });
        w = b;
        break;
      }
      case DlgControlKind::kCheckBox:
      case DlgControlKind::kRadioButton: {
        QAbstractButton* b = nullptr;
        if (c.kind == DlgControlKind::kCheckBox) {
          b = new QCheckBox(text, this);
        } else {
          auto* r = new QRadioButton(text, this);
          // The dialog keeps the groups itself.
          r->setAutoExclusive(false);
          b = r;
        }
        connect(b, &QAbstractButton::clicked, this, [this, id] {
          m_dialog.UserClick(id);
          AfterAction();
        });
        w = b;
        break;
      }
      case DlgControlKind::kComboBox:
      case DlgControlKind::kDropList: {
        // A control class that takes the combo over draws it and hears its list open and close.
        QComboBox* cb = m_dialog.GetDlgControl(id) != nullptr ? MakeDrawnComboBox(m_dialog, id, [this] { AfterAction(); }, this)
                                                              : new QComboBox(this);
        cb->setEditable(c.kind == DlgControlKind::kComboBox);
        // activated reports the user's choice only, so this handler needs no guard against Sync's
        // setCurrentIndex.
        connect(cb, &QComboBox::activated, this, [this, id](int index) {
          m_dialog.UserSelect(id, index);
          AfterAction();
        });
        if (cb->isEditable()) {
          connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, id](const QString& s) {
            m_bApplyingUserAction = true;
            m_dialog.UserSetText(id, Gb2312FromQString(s));
            m_bApplyingUserAction = false;
            AfterAction();
          });
        }
        w = cb;
        break;
      }
      case DlgControlKind::kListBox: {
        auto* list = new QListWidget(this);
        if (const CDialogControl* control = m_dialog.GetDlgControl(id); control != nullptr && control->DrawsListItems())
          DrawListItemsByClass(*list, m_dialog, id);
        connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
          // The row also changes when Sync clears, fills or selects in the list; only changes
          // outside those times are the user's.
          if (m_bApplyingUserAction) return;
          m_bApplyingUserAction = true;
          m_dialog.UserSelect(id, row);
          m_bApplyingUserAction = false;
          AfterAction();
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id] {
          m_dialog.UserDoubleClick(id);
          AfterAction();
        });
        w = list;
        break;
      }
      case DlgControlKind::kCustom: w = new CCustomControlCanvas(m_dialog, id, [this] { AfterAction(); }, this); break;
      case DlgControlKind::kSpin: w = MakeSpinArrows(m_dialog, id, [this] { AfterAction(); }, this); break;
    }
    // A drop-down list is as high as its closed box; the template gives the
    // height of the open list.
    QRect r = px(c.rect);
    if (c.kind == DlgControlKind::kComboBox || c.kind == DlgControlKind::kDropList) {
      // At least 12 template units high, even if the style would make the closed box lower.
      r.setHeight(std::max(w->sizeHint().height(), MulDiv(12, base.height(), 8)));
    }
    // A custom control, and a class that paints its box, place themselves in the dialog's pixels.
    if (const CDialogControl* control = m_dialog.GetDlgControl(id);
        control != nullptr && (c.kind == DlgControlKind::kCustom || control->DrawsBox()))
      r = QRectOf(control->GetWindowRect());
    w->setGeometry(r);
    // Controls with id -1 can't be told apart, so they get no entry and no event filter: Sync
    // never reaches them and they keep what the template gave them.
    if (id != -1) {
      m_widgets[id] = w;
      m_ids[w] = id;
      w->installEventFilter(this);
    }
    if (id != -1 && m_dialog.OwnerDraws(id)) {
      const CRect area = m_dialog.OwnerDrawArea(id, CRect(0, 0, r.width(), r.height()));
      // A child of the control's widget, so it lies over the widget's own drawing and moves and
      // hides with it.
      auto* canvas = new CItemCanvas(m_dialog, id, w);
      canvas->setGeometry(area.left, area.top, area.Width(), area.Height());
    }
  }
  // The template gave only the starting texts; this brings in the dialog's present texts, lists,
  // checks, enabling and visibility.
  SyncAll();
}

// The canvas, the place and the repaint are updated even during a user action, since they don't
// write into what the user is editing. The contents wait for AfterAction in that case.
void QtDialogWidget::OnControlChanged(int id) {
  if (const auto it = m_widgets.find(id); it != m_widgets.end()) {
    if (auto* canvas = it->second->findChild<QWidget*>(QStringLiteral("vexelItemCanvas"))) canvas->update();
    const CDialogControl* control = m_dialog.GetDlgControl(id);
    if (control != nullptr && (m_dialog.GetControlKind(id) == DlgControlKind::kCustom || control->DrawsBox())) {
      it->second->setGeometry(QRectOf(control->GetWindowRect()));
      it->second->update();
    }
  }
  if (!m_bApplyingUserAction) Sync(id);
}

void QtDialogWidget::OnControlAreaChanged(int id, const CRect& area) {
  if (const auto it = m_widgets.find(id); it != m_widgets.end()) it->second->update(QRectOf(area));
}

// The earlier grab is released before a new one is taken, so at most one widget holds the mouse.
// An id without a widget just releases it.
void QtDialogWidget::OnCaptureChanged(int id) {
  if (m_pGrabbing != nullptr) m_pGrabbing->releaseMouse();
  m_pGrabbing = nullptr;
  if (const auto it = m_widgets.find(id); it != m_widgets.end()) {
    m_pGrabbing = it->second;
    m_pGrabbing->grabMouse();
  }
}

void QtDialogWidget::OnFocusChanged(int id) {
  // The test keeps a focus that came from the widget itself from being set a second time.
  if (const auto it = m_widgets.find(id); it != m_widgets.end() && !it->second->hasFocus()) it->second->setFocus();
}

QRect QtDialogWidget::QRectOf(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

void QtDialogWidget::OnCaptionChanged() { setWindowTitle(QStringFromGb2312(m_dialog.GetWindowText())); }

void QtDialogWidget::SyncAll() {
  const bool applying = m_bApplyingUserAction;
  m_bApplyingUserAction = false;
  for (const auto& [id, w] : m_widgets) Sync(id);
  m_bApplyingUserAction = applying;
}

void QtDialogWidget::Sync(int id) {
  const auto it = m_widgets.find(id);
  if (it == m_widgets.end()) return;
  QWidget* w = it->second;
  // Set so that signals raised by the setters below aren't taken for the user's. The old value is
  // put back rather than cleared, because a sync can run inside a user action.
  const bool applying = m_bApplyingUserAction;
  m_bApplyingUserAction = true;
  w->setEnabled(m_dialog.IsDlgItemEnabled(id));
  w->setVisible(m_dialog.IsDlgItemVisible(id));
  const QString text = QStringFromGb2312(m_dialog.GetDlgItemText(id));
  switch (m_dialog.GetControlKind(id)) {
    case DlgControlKind::kStatic: static_cast<QLabel*>(w)->setText(WithoutMnemonic(text)); break;
    case DlgControlKind::kGroupBox: static_cast<QGroupBox*>(w)->setTitle(text); break;
    case DlgControlKind::kEdit:
    case DlgControlKind::kPasswordEdit: {
      auto* e = static_cast<QLineEdit*>(w);
      // Written only when different: setting the text again would throw the cursor to the end and
      // lose the undo history while the user types. The multi-line edit is compared for the same
      // reason.
      if (e->text() != text) e->setText(text);
      break;
    }
    case DlgControlKind::kMultiLineEdit: {
      auto* e = static_cast<QPlainTextEdit*>(w);
      if (e->toPlainText() != text) e->setPlainText(text);
      break;
    }
    case DlgControlKind::kButton:
    case DlgControlKind::kDefButton: {
      auto* b = static_cast<QPushButton*>(w);
      // Inside the frame and the margin the style leaves around the text.
      b->setText(m_multiLineButtons.contains(id) ? WrappedToWidth(text, b->fontMetrics(), b->width() - 8) : text);
      break;
    }
    case DlgControlKind::kCheckBox:
    case DlgControlKind::kRadioButton: {
      auto* b = static_cast<QAbstractButton*>(w);
      b->setText(text);
      // Every non-zero state shows as checked.
      b->setChecked(m_dialog.IsDlgButtonChecked(id) != 0);
      break;
    }
    case DlgControlKind::kComboBox:
    case DlgControlKind::kDropList: {
      auto* cb = static_cast<QComboBox*>(w);
      const int n = m_dialog.GetCount(id);
      // The items are compared first and rebuilt only on a difference, as this runs after each
      // action and clearing would also wipe the selection and an editable box's text.
      bool same = cb->count() == n;
      for (int i = 0; same && i < n; ++i) same = cb->itemText(i) == QStringFromGb2312(m_dialog.GetLBText(id, i));
      if (!same) {
        cb->clear();
        for (int i = 0; i < n; ++i) cb->addItem(QStringFromGb2312(m_dialog.GetLBText(id, i)));
      }
      cb->setCurrentIndex(m_dialog.GetCurSel(id));
      // Must follow setCurrentIndex, which puts the item's text into the edit; typed text that
      // matches no item is restored here.
      if (cb->isEditable() && cb->currentText() != text) cb->setEditText(text);
      break;
    }
    // A custom control asks for its own repaints, and often for a part of
    // itself (a hover's two cells): repainting it whole after each action
    // would undo that.
    case DlgControlKind::kCustom: break;
    case DlgControlKind::kSpin: w->update(); break;
    case DlgControlKind::kListBox: {
      auto* list = static_cast<QListWidget*>(w);
      const int n = m_dialog.GetCount(id);
      bool same = list->count() == n;
      for (int i = 0; same && i < n; ++i) same = list->item(i)->text() == QStringFromGb2312(m_dialog.GetLBText(id, i));
      if (!same) {
        list->clear();
        for (int i = 0; i < n; ++i) list->addItem(QStringFromGb2312(m_dialog.GetLBText(id, i)));
      }
      // An index of -1 leaves no row current.
      list->setCurrentRow(m_dialog.GetCurSel(id));
      break;
    }
  }
  m_bApplyingUserAction = applying;
}

void QtDialogWidget::moveEvent(QMoveEvent* e) {
  QDialog::moveEvent(e);
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  // The corner of the area inside the frame, in screen pixels, not that of the window with its
  // title bar.
  m_dialog.SetScreenOrigin(CPoint(origin.x(), origin.y()));
}

void QtDialogWidget::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Passed on at showing as well, so the dialog knows its place even if it is never moved.
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  m_dialog.SetScreenOrigin(CPoint(origin.x(), origin.y()));
}

bool QtDialogWidget::eventFilter(QObject* watched, QEvent* e) {
  const auto it = m_ids.find(watched);
  // Only the controls' own widgets are in the map; what other objects send goes the usual way.
  if (it == m_ids.end()) return QDialog::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::QueryWhatsThis:
      // Without it the help button's pointer refuses the control.
      e->setAccepted(m_dialog.ShowsContextHelp());
      return true;
    case QEvent::WhatsThis: {
      const QPoint at = static_cast<QHelpEvent*>(e)->globalPos();
      m_dialog.UserHelpRequest({SHelpRequest::Kind::kHelp, it->second, CPoint(at.x(), at.y())});
      AfterAction();
      return true;
    }
    case QEvent::ContextMenu: {
      // A control's own menu (an edit's) comes only where the dialog gives no answer.
      const QPoint at = static_cast<QContextMenuEvent*>(e)->globalPos();
      const bool answered =
          m_dialog.UserHelpRequest({SHelpRequest::Kind::kContextMenu, it->second, CPoint(at.x(), at.y())});
      AfterAction();
      return answered;
    }
    default: return QDialog::eventFilter(watched, e);
  }
}

void QtDialogWidget::keyPressEvent(QKeyEvent* e) {
  // Only F1 is handled here. The rest must reach QDialog, which turns Enter into the default
  // button's click and Esc into reject.
  if (e->key() != Qt::Key_F1) {
    QDialog::keyPressEvent(e);
    return;
  }
  int id = -1;
  // The focus may sit in a part of a control, such as a spin's arrow button inside its box, so the
  // search climbs to the first widget with an id. If it reaches the dialog, or nothing has the
  // focus, the id stays -1 and the request is for the dialog itself.
  for (QWidget* w = focusWidget(); w != nullptr && w != this && id == -1; w = w->parentWidget()) {
    if (const auto it = m_ids.find(w); it != m_ids.end()) id = it->second;
  }
  const QWidget* asked = id == -1 ? static_cast<QWidget*>(this) : m_widgets[id];
  // A key press has no pointer position, so the middle of the control, or of the dialog, stands
  // for it.
  const QPoint at = asked->mapToGlobal(asked->rect().center());
  m_dialog.UserHelpRequest({SHelpRequest::Kind::kHelp, id, CPoint(at.x(), at.y())});
  AfterAction();
}

void QtDialogWidget::AfterAction() {
  // A handler in the dialog may have changed controls other than the one the user touched, so all
  // are synced, and that before the dialog can close.
  SyncAll();
  // The only place that closes the window from the dialog's side; done() also hands the result to
  // whoever runs it modally.
  if (m_dialog.IsEnded()) done(m_dialog.GetModalResult());
}

// QDialog's own version isn't called, as it would close the window unasked; it stays open unless
// AfterAction finds the dialog ended.
void QtDialogWidget::reject() {
  // Esc and the close button are the Cancel command, which the dialog may refuse.
  m_dialog.UserClose();
  AfterAction();
}

// Acceptance likewise becomes a click on OK, so the dialog can keep the window open, for instance
// when an entry doesn't pass its checks.
void QtDialogWidget::accept() {
  m_dialog.UserClick(IDOK);
  AfterAction();
}
