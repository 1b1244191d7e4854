// The widget behind a window: shows the retained image scaled to the device
// pixel ratio without smoothing, draws the caret and the input method's
// preedit over the copy, and hands Qt's input to the window core.

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QTextCharFormat>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/Wnd.h"
#include "platform/WndInput.h"
#include "platform/qt/QtCursors_p.h"
#include "platform/qt/QtText_p.h"
#include "platform/qt/QtWndWidget_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

// The caret shows for half the system's flash time and hides for the other
// half; a flash time of 0 is a caret that never blinks.
int CaretBlinkMs() { return QGuiApplication::styleHints()->cursorFlashTime() / 2; }

std::string Utf8Of(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), size_t(b.size()));
}

class CWndWidget : public QWidget {
 public:
  CWndWidget(CWnd& wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The keyboard focus moves where the code sets it (SetFocus), not on clicks.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
  }

  void CaretChanged() {
    update(m_shownCaret);
    m_shownCaret = CaretRect();
    update(m_shownCaret);
    m_blinkOn = true;
    const bool blinking = m_wnd.IsCaretVisible();
    if (blinking && m_blinkTimer == 0 && CaretBlinkMs() > 0) m_blinkTimer = startTimer(CaretBlinkMs());
    if (!blinking && m_blinkTimer != 0) {
      killTimer(m_blinkTimer);
      m_blinkTimer = 0;
    }
    if (!m_wnd.GetPreeditText().empty() || m_hadPreedit) update();
    m_hadPreedit = !m_wnd.GetPreeditText().empty();
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    const CDib& image = m_wnd.GetImage();
    if (image.IsEmpty()) return;
    const QImage shared(reinterpret_cast<const uchar*>(image.Pixels()), image.Width(), image.Height(),
                        qsizetype(image.Width()) * 4, QImage::Format_RGB32);
    QPainter p(this);
    // Whole device pixels per image pixel, never blurred.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect r = e->rect().intersected(shared.rect());
    p.drawImage(r, shared, r);
    if (m_wnd.IsCaretVisible() && m_blinkOn) {
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(CaretRect(), Qt::white);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    PaintPreedit(p);
  }

  void timerEvent(QTimerEvent* e) override {
    if (e->timerId() != m_blinkTimer) return QWidget::timerEvent(e);
    m_blinkOn = !m_blinkOn;
    update(CaretRect());
  }

  void resizeEvent(QResizeEvent*) override {
    // Only a window without a parent of ours is resized from outside (by the
    // user, or by the host program it sits in).
    if (m_wnd.GetParent() != nullptr || !m_wnd.IsWindow()) return;
    const CRect now = m_wnd.GetWindowRectInParent();
    if (now.Width() == width() && now.Height() == height()) return;
    m_wnd.MoveWindow(CRect(CPoint(now.left, now.top), CSize(width(), height())));
  }

  void closeEvent(QCloseEvent* e) override {
    // The host program closes a window it holds as a native child; the
    // window goes its own way once the close has returned.
    if (parentWidget() != nullptr && m_wnd.GetParent() == nullptr && m_wnd.IsWindow()) {
      e->ignore();
      m_wnd.PostMessage(WM_CLOSE);
      return;
    }
    QWidget::closeEvent(e);
  }

  bool event(QEvent* e) override {
    // Tab is a key like any other, not a focus move.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        keyPressEvent(k);
        return true;
      }
    }
    return QWidget::event(e);
  }

  void mousePressEvent(QMouseEvent* e) override {
    m_lastPressTime = e->timestamp();
    Mouse(e, SMouseInput::Kind::kPress);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    // Double clicks are the core's to make; this is only a press, unless it
    // came together with its own press event.
    if (e->timestamp() == m_lastPressTime) return;
    Mouse(e, SMouseInput::Kind::kPress);
  }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, SMouseInput::Kind::kRelease); }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, SMouseInput::Kind::kMove); }
  void wheelEvent(QWheelEvent* e) override {
    SMouseInput in;
    in.kind = SMouseInput::Kind::kWheel;
    in.client = CPoint(int(e->position().x()), int(e->position().y()));
    Modifiers(in, e->modifiers());
    in.wheelDelta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    in.timeMs = e->timestamp();
    CWndInput::Mouse(m_wnd, in);
  }

  void keyPressEvent(QKeyEvent* e) override { Key(e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { Key(e, false); }
  void focusInEvent(QFocusEvent*) override { CWndInput::FocusIn(m_wnd); }
  void focusOutEvent(QFocusEvent*) override {}

  void inputMethodEvent(QInputMethodEvent* e) override {
    int cursor = 0;
    for (const QInputMethodEvent::Attribute& a : e->attributes())
      if (a.type == QInputMethodEvent::Cursor) cursor = a.start;
    if (!e->commitString().isEmpty()) CWndInput::ImeCommit(m_wnd, Utf8Of(e->commitString()));
    CWndInput::ImePreedit(m_wnd, Utf8Of(e->preeditString()), cursor);
    e->accept();
  }

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    switch (query) {
      case Qt::ImEnabled: return true;
      case Qt::ImCursorRectangle: return ToQRect(m_wnd.GetImeCursorRect());
      case Qt::ImCursorPosition:
      case Qt::ImAnchorPosition: return 0;
      case Qt::ImSurroundingText: return QString();
      default: return QWidget::inputMethodQuery(query);
    }
  }

 private:
  QRect CaretRect() const {
    const CPoint p = m_wnd.GetCaretPos();
    const CSize s = m_wnd.GetCaretSize();
    return QRect(p.x, p.y, s.cx, s.cy);
  }

  // The text being composed, over the copy at the caret, underlined.
  void PaintPreedit(QPainter& p) {
    const QString text = QString::fromUtf8(m_wnd.GetPreeditText().c_str());
    if (text.isEmpty()) return;
    QFont font = p.font();
    font.setPixelSize(std::max(12, m_wnd.GetCaretSize().cy * 3 / 4));
    font.setUnderline(true);
    p.setFont(font);
    const QFontMetrics fm(font);
    const CPoint at = m_wnd.GetCaretPos();
    const QRect box(at.x, at.y, fm.horizontalAdvance(text) + 2, std::max(fm.height(), m_wnd.GetCaretSize().cy));
    p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    const int cursorX = box.left() + 1 + fm.horizontalAdvance(text.left(m_wnd.GetPreeditCursor()));
    p.drawLine(cursorX, box.top(), cursorX, box.bottom());
  }

  static void Modifiers(SMouseInput& in, Qt::KeyboardModifiers m) {
    in.shift = m & Qt::ShiftModifier;
    in.control = m & Qt::ControlModifier;
    in.alt = m & Qt::AltModifier;
  }

  void Mouse(QMouseEvent* e, SMouseInput::Kind kind) {
    SMouseInput in;
    in.kind = kind;
    in.button = e->button() == Qt::LeftButton    ? SMouseInput::Button::kLeft
                : e->button() == Qt::RightButton ? SMouseInput::Button::kRight
                : e->button() == Qt::MiddleButton ? SMouseInput::Button::kMiddle
                                                  : SMouseInput::Button::kNone;
    if (kind != SMouseInput::Kind::kMove && in.button == SMouseInput::Button::kNone) return;
    in.client = CPoint(int(e->position().x()), int(e->position().y()));
    Modifiers(in, e->modifiers());
    in.timeMs = e->timestamp();
    CWndInput::Mouse(m_wnd, in);
  }

  void Key(QKeyEvent* e, bool press) {
    // A held key repeats its press alone; the platform's paired releases are not ours.
    if (!press && e->isAutoRepeat()) return;
    SKeyInput in;
    in.press = press;
    in.vk = VirtualKeyFromQt(e->key(), e->modifiers());
    in.autoRepeat = e->isAutoRepeat();
    const Qt::KeyboardModifiers m = e->modifiers();
    in.shift = m & Qt::ShiftModifier;
    in.control = m & Qt::ControlModifier;
    in.alt = m & Qt::AltModifier;
    // A modifier key's own press may or may not carry its modifier.
    if (in.vk == VK_SHIFT) in.shift = press;
    if (in.vk == VK_CONTROL) in.control = press;
    if (in.vk == VK_MENU) in.alt = press;
    if (press) in.textUtf8 = Utf8Of(e->text());
    if (in.vk == 0 && in.textUtf8.empty()) return;
    CWndInput::Key(m_wnd, in);
  }

  CWnd& m_wnd;
  QRect m_shownCaret;
  bool m_blinkOn = true;
  int m_blinkTimer = 0;
  bool m_hadPreedit = false;
  quint64 m_lastPressTime = ~quint64(0);
};

class CQtWndBackend final : public IQtWidgetBackend {
 public:
  CQtWndBackend(CWnd& wnd, CWnd* parent) : m_widget(new CWndWidget(wnd, ParentWidget(parent))) {}
  enum class Kind { kTip };
  CQtWndBackend(CWnd& wnd, Kind) : m_widget(new CWndWidget(wnd, nullptr)) {
    m_widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                             Qt::WindowStaysOnTopHint);
    m_widget->setAttribute(Qt::WA_ShowWithoutActivating);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // A parent widget that went first took its children with it.
  ~CQtWndBackend() override {
    if (m_widget.isNull()) return;
    if (QWidget::mouseGrabber() == m_widget.data()) m_widget->releaseMouse();
    delete m_widget.data();
  }

  static QWidget* ParentWidget(CWnd* parent) { return parent != nullptr ? QtWidgetOf(*parent) : nullptr; }

  QWidget* Widget() const override { return m_widget.data(); }
  void SetText(const std::string& gb) override { m_widget->setWindowTitle(QStringFromGb2312(gb)); }
  void Present(const CRect& rc) override { m_widget->update(ToQRect(rc)); }
  void PresentNow(const CRect& rc) override {
    if (m_widget->isVisible()) m_widget->repaint(ToQRect(rc));
  }
  void CaretChanged() override { m_widget->CaretChanged(); }
  void SetCursor(const CCursorId& cursor) override { m_widget->setCursor(ToQCursor(cursor)); }
  void SetFocus() override { m_widget->setFocus(Qt::OtherFocusReason); }

 private:
  QPointer<CWndWidget> m_widget;
};

}  // namespace

QWidget* QtWidgetOf(const CWnd& wnd) {
  const auto* backend = dynamic_cast<const IQtWidgetBackend*>(wnd.Backend());
  return backend != nullptr ? backend->Widget() : nullptr;
}

std::unique_ptr<IWndBackend> CreateTipWndBackend(CWnd& wnd) {
  return std::make_unique<CQtWndBackend>(wnd, CQtWndBackend::Kind::kTip);
}

std::unique_ptr<IWndBackend> CreateWndBackend(CWnd& wnd, CWnd* parent) {
  return std::make_unique<CQtWndBackend>(wnd, parent);
}

CPoint NativeCursorPos() {
  const QPoint p = QCursor::pos();
  return CPoint(p.x(), p.y());
}

void SetNativeCursorPos(CPoint screen) { QCursor::setPos(screen.x, screen.y); }

UINT NativeDoubleClickMs() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 500;
  return UINT(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}
