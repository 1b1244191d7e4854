// The message loop on Qt's event loop: a posted event runs the pending
// messages, a single-shot timer wakes the loop for the next due timer.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include "platform/MessageLoop.h"

namespace {

class CLoopPump final : public QObject, public ILoopBackend {
 public:
  CLoopPump() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [] { CMessageLoop::Get().RunPending(); });
  }
  // One wake waiting in Qt's queue runs everything pending: more would only
  // lengthen the queue that Qt searches on every post and every widget's end.
  void Wake() override {
    if (QCoreApplication::instance() == nullptr || m_bWakePosted) return;
    m_bWakePosted = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
  }
  void WakeAfter(uint64_t delayMs) override {
    if (QCoreApplication::instance() == nullptr) return;
    m_timer.start(int(std::min<uint64_t>(delayMs, 1u << 30)));
  }
  void Beep() override {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    m_bWakePosted = false;
    CMessageLoop::Get().RunPending();
    return true;
  }

 private:
  QTimer m_timer;
  bool m_bWakePosted = false;
};

}  // namespace

std::unique_ptr<ILoopBackend> CreateLoopBackend() { return std::make_unique<CLoopPump>(); }
