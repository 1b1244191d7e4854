/*
 * Lets a dialog's control class draw its combo boxes and lists inside Qt widgets. The class paints
 * into an offscreen CImageDC, and the result is copied into a QImage and drawn on the widget. The
 * item delegate and the combo box keep only the dialog and a control id, and look the control up
 * again at each use, so a control that is gone is handled there. User actions go the other way,
 * from Qt events to the dialog's User calls.
 */
#include "platform/qt/QtDrawnLists_p.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Dialog.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/WinMessages.h"

// The QImage constructor only wraps the DIB's pixels, so copy() is needed: callers here pass a
// temporary from ToDib() that is gone once the statement ends.
QImage ImageOfDib(const CDib& dib) {
  return QImage(reinterpret_cast<const uchar*>(dib.Pixels()), dib.Width(), dib.Height(), qsizetype(dib.Width()) * 4,
                QImage::Format_RGB32)
      .copy();
}

namespace {

class CDrawnItemDelegate final : public QAbstractItemDelegate {
 public:
  CDrawnItemDelegate(CDialog& dialog, int id, QObject* parent) : QAbstractItemDelegate(parent), m_dialog(dialog), m_id(id) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CDialogControl* control = m_dialog.GetDlgControl(m_id);
    const QRect r = option.rect;
    if (control == nullptr || r.isEmpty()) return;
    UINT state = 0;
    if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
    CImageDC dc(r.width(), r.height(), RGB(255, 255, 255));
    // The class draws at the origin of a bitmap the size of the item, and the result is then
    // placed at the item's corner in the view.
    control->DrawListItemAt(dc, index.row(), CRect(0, 0, r.width(), r.height()), state);
    painter->drawImage(r.topLeft(), ImageOfDib(dc.ToDib()));
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const CDialogControl* control = m_dialog.GetDlgControl(m_id);
    const int height = control != nullptr ? control->ListItemHeight() : 0;
    // A control that is missing or gives no height gets the font's height plus 2, so a 15 pixel
    // font makes 17 pixel rows.
    return QSize(option.rect.width(), height > 0 ? height : option.fontMetrics.height() + 2);
  }

 private:
  CDialog& m_dialog;
  int m_id;
};

// Right and bottom lie one past the last pixel: an 80 by 20 widget at (100, 50) gives (100, 50,
// 180, 70).
CRect ScreenRectOf(const QWidget& w) {
  const QPoint origin = w.mapToGlobal(QPoint(0, 0));
  return CRect(origin.x(), origin.y(), origin.x() + w.width(), origin.y() + w.height());
}

class CDrawnComboBox final : public QComboBox {
 public:
  CDrawnComboBox(CDialog& dialog, int id, std::function<void()> afterAction, QWidget* parent)
      : QComboBox(parent), m_dialog(dialog), m_id(id), m_afterAction(std::move(afterAction)) {
    setObjectName(QStringLiteral("vexelDrawnCombo"));
    // Without tracking, Qt sends moves only while a button is held, and the class would miss plain
    // hovering.
    setMouseTracking(true);
    const CDialogControl* control = m_dialog.GetDlgControl(m_id);
    if (control != nullptr && control->DrawsListItems()) setItemDelegate(new CDrawnItemDelegate(dialog, id, this));
    connect(this, &QComboBox::highlighted, this, [this](int index) { m_dialog.UserHighlight(m_id, index); });
  }

  void showPopup() override {
    // Qt opens the list first, so that its window is in place when its rectangle is read for the
    // dialog.
    QComboBox::showPopup();
    m_bOpen = true;
    const QWidget* list = view() != nullptr ? view()->window() : nullptr;
    m_dialog.UserDropDown(m_id, list != nullptr ? ScreenRectOf(*list) : ScreenRectOf(*this));
    m_afterAction();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // Qt may call hidePopup with no list open; the flag keeps UserCloseUp to one call for each
    // opening.
    if (!m_bOpen) return;
    m_bOpen = false;
    m_dialog.UserCloseUp(m_id);
    m_afterAction();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    CDialogControl* control = m_dialog.GetDlgControl(m_id);
    if (control == nullptr || !control->DrawsBox()) {
      QComboBox::paintEvent(e);
      return;
    }
    if (width() <= 0 || height() <= 0) return;
    // The bitmap starts in the window colour, so what the class leaves unpainted blends with the
    // dialog.
    const QColor ground = palette().color(QPalette::Window);
    CImageDC dc(width(), height(), RGB(ground.red(), ground.green(), ground.blue()));
    control->Paint(dc);
    QPainter(this).drawImage(0, 0, ImageOfDib(dc.ToDib()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // In these handlers the dialog hears of the event before Qt acts on it; a press, for one, may
    // open the list.
    Mouse(e, WM_MOUSEMOVE);
    QComboBox::mouseMoveEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    Mouse(e, WM_LBUTTONDOWN);
    QComboBox::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Mouse(e, WM_LBUTTONUP);
    QComboBox::mouseReleaseEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    m_dialog.UserMouse(m_id, WM_MOUSELEAVE, CPoint());
    update();
    QComboBox::leaveEvent(e);
  }

 private:
  void Mouse(QMouseEvent* e, UINT message) {
    // buttons() holds the state after the event, so releasing the left button sends no MK_LBUTTON.
    const UINT flags = (e->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
    const QPoint p = e->position().toPoint();
    m_dialog.UserMouse(m_id, message, CPoint(p.x(), p.y()), flags);
    update();
  }

  CDialog& m_dialog;
  int m_id;
  // Called after each reported opening and closing without a test, so it must not be empty.
  std::function<void()> m_afterAction;
  bool m_bOpen = false;
};

}  // namespace

QComboBox* MakeDrawnComboBox(CDialog& dialog, int id, std::function<void()> afterAction, QWidget* parent) {
  return new CDrawnComboBox(dialog, id, std::move(afterAction), parent);
}

void DrawListItemsByClass(QListWidget& list, CDialog& dialog, int id) {
  // A view does not own its delegate; making the list its parent frees it with the list.
  list.setItemDelegate(new CDrawnItemDelegate(dialog, id, &list));
}
