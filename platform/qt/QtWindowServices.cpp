/*
 * Gives a window its Windows-style services on one Qt widget that keeps its content in an image.
 * Invalid areas collect until a paint event or UpdateWindow has PaintPending erase them and call
 * the owner's OnPaint, which draws into the image; paintEvent then only copies the image to the
 * screen. A client DC draws into the same image and asks for a copy when it is destroyed. The
 * caret is laid over the copy. Timers, capture, cursor, popup menus and mouse confinement are
 * mapped to Qt alongside.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/ImageDC.h"
#include "platform/WindowServices.h"
#include "platform/qt/QtCursors_p.h"
#include "platform/qt/QtText_p.h"
#include "platform/qt/RasterSurface_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

class CRetainedWidget;

// A client DC's back end: tells the widget to copy the image when it goes.
class CClientSurface : public CRasterSurface {
 public:
  CClientSurface(QImage* image, QWidget* widget, int dpi) : CRasterSurface(image, dpi), m_widget(widget) {}
  ~CClientSurface() override {
    // Flush first, so that the image holds the drawing when the repaint copies it.
    Flush();
    m_widget->update();
  }

 private:
  // Not owned, and used in the destructor: the DC must be gone before the widget is.
  QWidget* m_widget;
};

// m_invalid and m_erase are in image coordinates, and m_erase always lies within m_invalid, since
// Invalidate adds to both and PaintPending clears both.
class CRetainedWidget : public QWidget {
 public:
  CRetainedWidget(CWindowEvents* events, QSize size) : m_events(events), m_image(size, QImage::Format_RGB32) {
    m_image.fill(Qt::white);
    resize(size);
    // paintEvent covers its whole area from the image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  QImage& Image() { return m_image; }
  int Dpi() const { return logicalDpiY() > 0 ? logicalDpiY() : 96; }

  void Invalidate(const QRect& r, bool erase) {
    // Parts outside the image are dropped: in a 100 x 50 image, a 20 x 20 area at (90, 40) shrinks
    // to 10 x 10.
    QRect rc = r.intersected(m_image.rect());
    if (rc.isEmpty()) return;
    m_invalid += rc;
    if (erase) m_erase += rc;
    update(rc);
  }

  // Erase, then the paint handler, into the image over the invalid area.
  void PaintPending() {
    if (m_invalid.isEmpty()) return;
    // Take and clear both regions before the handler runs. An Invalidate made from OnPaint then
    // stays pending for the next round instead of being wiped.
    QRegion invalid = m_invalid, erase = m_erase;
    m_invalid = QRegion();
    m_erase = QRegion();
    CImageDC dc(std::make_unique<CRasterSurface>(&m_image, Dpi()));
    auto data = std::make_shared<CRgnData>();
    data->region = invalid;
    CRgn clip(data);
    dc.SelectClipRgn(&clip);
    if (!erase.isEmpty()) {
      auto ed = std::make_shared<CRgnData>();
      ed->region = erase;
      dc.FillRgn(CRgn(ed), CBrush(RGB(255, 255, 255)));
    }
    // The handler gets only the bounding box; the clip does the exact work. With 10 x 10 areas at
    // (0, 0) and (50, 50) the box is 60 x 60, yet the gap between them stays untouched.
    if (m_events) m_events->OnPaint(dc, FromQRect(invalid.boundingRect()));
  }

  // Caret
  QRect m_caret;
  bool m_caretExists = false;
  // A count, not a flag: the caret shows only at 0, so each HideCaret needs its own ShowCaret.
  int m_caretHide = 0;
  bool m_blinkOn = true;
  int m_blinkTimer = 0;
  std::map<UINT, int> m_timers;  // our id -> Qt timer id

  bool CaretVisible() const { return m_caretExists && m_caretHide == 0; }
  // Call after changing the caret state, with the rectangle it had before, so that both places are
  // redrawn. The caret restarts in its shown phase, and the blink timer runs only while it is
  // visible.
  void CaretChanged(const QRect& old) {
    update(old);
    update(m_caret);
    m_blinkOn = true;
    if (CaretVisible() && m_blinkTimer == 0) m_blinkTimer = startTimer(530);
    if (!CaretVisible() && m_blinkTimer != 0) { killTimer(m_blinkTimer); m_blinkTimer = 0; }
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    // Must finish before the copy below, or the screen would show the old content.
    PaintPending();
    QPainter p(this);
    p.drawImage(e->rect(), m_image, e->rect());
    if (CaretVisible() && m_blinkOn) {
      // Over the copy only: the image never holds the caret.
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      // XOR with white inverts what lies beneath, so the caret shows on dark and light alike.
      p.fillRect(m_caret, Qt::white);
    }
  }
  void resizeEvent(QResizeEvent*) override {
    if (size() == m_image.size()) return;
    // Also used when shrinking. At least 1 x 1, so the image never becomes null.
    QImage bigger(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bigger.fill(Qt::white);
    // The old content stays at the top left. The temporary painter ends with this statement,
    // before the image is assigned.
    QPainter(&bigger).drawImage(0, 0, m_image);
    m_image = bigger;
    Invalidate(rect(), true);
  }
  void timerEvent(QTimerEvent* e) override {
    if (e->timerId() == m_blinkTimer) {
      m_blinkOn = !m_blinkOn;
      update(m_caret);
      return;
    }
    for (const auto& [id, qtId] : m_timers)
      if (qtId == e->timerId()) {
        if (m_events) m_events->OnTimer(id);
        // Leave at once: OnTimer may set or kill timers, and the loop must not step on through a
        // changed map.
        return;
      }
  }

 private:
  // Not owned. It may be null: the erase still happens, but nobody is called to paint or for
  // timers.
  CWindowEvents* m_events;
  QImage m_image;
  QRegion m_invalid;
  QRegion m_erase;
};

QAction* AddItems(QMenu& menu, const CMenuData& items, UINT* chosenId, std::map<QAction*, UINT>& ids) {
  for (const CMenuItem& item : items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QString text = QStringFromGb2312(item.text);
    if (item.flags & MF_POPUP) {
      QMenu* sub = menu.addMenu(text.section(QLatin1Char('\t'), 0, 0));
      sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      AddItems(*sub, item.submenu, chosenId, ids);
      continue;
    }
    // "Open\tCtrl+O" splits into "Open" and "Ctrl+O" and is joined again below; a tab with nothing
    // after it is dropped.
    QString label = text.section(QLatin1Char('\t'), 0, 0), accel = text.section(QLatin1Char('\t'), 1);
    QAction* a = menu.addAction(accel.isEmpty() ? label : label + QLatin1Char('\t') + accel);
    a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    if (item.flags & MF_CHECKED) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    ids[a] = item.id;
  }
  return nullptr;
}

class CQtWindowServices : public CWindowServices {
 public:
  CQtWindowServices(CWindowEvents* events, CSize size)
      : m_widget(std::make_unique<CRetainedWidget>(events, QSize(std::max(1, size.cx), std::max(1, size.cy)))) {}

  CRect GetClientRect() const override { return CRect(0, 0, m_widget->width(), m_widget->height()); }
  // A null rect means the whole client area.
  void InvalidateRect(const CRect* rect, bool erase) override {
    m_widget->Invalidate(rect ? ToQRect(*rect) : m_widget->rect(), erase);
  }
  void UpdateWindow() override {
    // Runs even for a hidden widget, so the image is current without a screen. The repaint below
    // then finds nothing pending and only copies.
    m_widget->PaintPending();
    if (m_widget->isVisible()) m_widget->repaint();
  }
  std::unique_ptr<CDC> GetClientDC() override {
    return std::make_unique<CImageDC>(std::make_unique<CClientSurface>(&m_widget->Image(), m_widget.get(), m_widget->Dpi()));
  }

  void CreateCaret(int w, int h) override {
    QRect old = m_widget->m_caret;
    m_widget->m_caret = QRect(old.topLeft(), QSize(std::max(1, w), std::max(1, h)));
    m_widget->m_caretExists = true;
    // A new caret starts hidden and keeps the last position; one ShowCaret brings the count to 0
    // and makes it visible.
    m_widget->m_caretHide = 1;
    m_widget->CaretChanged(old);
  }
  void DestroyCaret() override {
    QRect old = m_widget->m_caret;
    m_widget->m_caretExists = false;
    m_widget->m_caretHide = 0;
    m_widget->CaretChanged(old);
  }
  void SetCaretPos(CPoint p) override {
    QRect old = m_widget->m_caret;
    m_widget->m_caret.moveTo(p.x, p.y);
    m_widget->CaretChanged(old);
  }
  CPoint GetCaretPos() const override { return CPoint(m_widget->m_caret.x(), m_widget->m_caret.y()); }
  void ShowCaret() override {
    if (m_widget->m_caretHide > 0) --m_widget->m_caretHide;
    m_widget->CaretChanged(m_widget->m_caret);
  }
  void HideCaret() override {
    if (!m_widget->m_caretExists) return;
    ++m_widget->m_caretHide;
    m_widget->CaretChanged(m_widget->m_caret);
  }
  bool IsCaretVisible() const override { return m_widget->CaretVisible(); }

  void SetCursor(const CCursorId& c) override {
    m_cursor = c;
    m_widget->setCursor(ToQCursor(c));
  }
  CCursorId GetCursor() const override { return m_cursor; }

  void SetCapture() override {
    m_capture = true;
    // Qt can grab the mouse only for a visible widget. HasCapture reports the request, whether or
    // not the grab took place.
    if (m_widget->isVisible()) m_widget->grabMouse();
  }
  void ReleaseCapture() override {
    m_capture = false;
    // Another widget may hold the grab by now; only our own is released.
    if (QWidget::mouseGrabber() == m_widget.get()) m_widget->releaseMouse();
  }
  bool HasCapture() const override { return m_capture; }

  short GetKeyState(int vk) const override {
    Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    switch (vk) {
      case VK_SHIFT: down = mods & Qt::ShiftModifier; break;
      case VK_CONTROL: down = mods & Qt::ControlModifier; break;
      case VK_MENU: down = mods & Qt::AltModifier; break;
      case VK_LBUTTON: down = buttons & Qt::LeftButton; break;
      case VK_RBUTTON: down = buttons & Qt::RightButton; break;
      case VK_MBUTTON: down = buttons & Qt::MiddleButton; break;
    }
    // The high bit makes the result negative while the key is down. Keys not listed above report
    // as up.
    return down ? short(0x8000) : 0;
  }

  void SetTimer(UINT id, UINT ms) override {
    // The same id replaces its timer; otherwise the old Qt timer would run on with its id
    // forgotten.
    KillTimer(id);
    // An interval of 0 becomes 1 ms, because a Qt timer of 0 fires on every pass of the event
    // loop.
    m_widget->m_timers[id] = m_widget->startTimer(int(std::max<UINT>(ms, 1)));
  }
  bool KillTimer(UINT id) override {
    auto it = m_widget->m_timers.find(id);
    if (it == m_widget->m_timers.end()) return false;
    m_widget->killTimer(it->second);
    m_widget->m_timers.erase(it);
    return true;
  }

  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override {
    QMenu qmenu(m_widget.get());
    std::map<QAction*, UINT> ids;
    UINT chosen = 0;
    AddItems(qmenu, menu, &chosen, ids);
    QAction* a = qmenu.exec(QPoint(screen.x, screen.y));
    auto it = ids.find(a);
    return it == ids.end() ? 0 : it->second;
  }

  // While the mouse is confined the position is held inside the rectangle,
  // and the pointer is put back where the platform lets a program move it.
  CPoint GetCursorPos() const override {
    QPoint p = QCursor::pos();
    if (!m_clipped) return CPoint(p.x(), p.y());
    // Right and bottom are exclusive: a clip from 100 to 200 holds x within 100 to 199. The max()
    // keeps the bounds in order for an empty rectangle, as std::clamp requires.
    const QPoint held(std::clamp(p.x(), m_clip.left, std::max(m_clip.left, m_clip.right - 1)),
                      std::clamp(p.y(), m_clip.top, std::max(m_clip.top, m_clip.bottom - 1)));
    if (held != p) QCursor::setPos(held);
    return CPoint(held.x(), held.y());
  }
  void ClipCursor(const CRect* rectScreen) override {
    m_clipped = rectScreen != nullptr;
    if (!m_clipped) return;
    m_clip = *rectScreen;
    // GetCursorPos needs left and top to be the smaller edges.
    m_clip.NormalizeRect();
    // Called for its effect: it moves the pointer into the rectangle right away. Later strays are
    // corrected only when GetCursorPos is called again.
    GetCursorPos();
  }
  bool GetClipCursor(CRect* rectScreen) const override {
    // The rectangle is written only while the mouse is confined; otherwise the caller's value
    // stays as it was.
    if (m_clipped && rectScreen != nullptr) *rectScreen = m_clip;
    return m_clipped;
  }
  CPoint ScreenToClient(CPoint p) const override {
    QPoint q = m_widget->mapFromGlobal(QPoint(p.x, p.y));
    return CPoint(q.x(), q.y());
  }
  CPoint ClientToScreen(CPoint p) const override {
    QPoint q = m_widget->mapToGlobal(QPoint(p.x, p.y));
    return CPoint(q.x(), q.y());
  }

  QWidget* Widget() { return m_widget.get(); }

 private:
  std::unique_ptr<CRetainedWidget> m_widget;
  CCursorId m_cursor;
  bool m_capture = false;
  bool m_clipped = false;
  CRect m_clip;
};

}  // namespace

std::unique_ptr<CWindowServices> CreateQtWindowServices(CWindowEvents* events, CSize clientSize) {
  return std::make_unique<CQtWindowServices>(events, clientSize);
}
