// A top-level window for code that only needs window services and reports
// painting and timers through CWindowEvents.

#include "platform/PaintDC.h"
#include "platform/WindowServices.h"
#include "platform/Wnd.h"
#include "platform/qt/QtWndWidget_p.h"

namespace {

class CEventsWnd final : public CWnd {
 public:
  explicit CEventsWnd(CWindowEvents* events) : m_events(events) {}

 private:
  void OnPaint() {
    CPaintDC dc(this);
    if (m_events != nullptr) m_events->OnPaint(dc, dc.PaintRect());
  }
  void OnTimer(UINT id) {
    if (m_events != nullptr) m_events->OnTimer(id);
  }
  CWindowEvents* m_events;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEventsWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

std::unique_ptr<CWindowServices> CreateQtWindowServices(CWindowEvents* events, CSize clientSize) {
  auto wnd = std::make_unique<CEventsWnd>(events);
  wnd->Create(0, CRect(CPoint(0, 0), CSize(std::max(1, clientSize.cx), std::max(1, clientSize.cy))), nullptr, 0);
  return wnd;
}
