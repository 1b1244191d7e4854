// The preview frame around Qt's print preview widget, which asks for the
// pages whenever it lays them out and shows them one at a time.

#include <QEvent>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWidget>

#include "platform/MessageMap.h"
#include "platform/PrintPreviewFrame.h"
#include "platform/PrinterDC.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "platform/qt/PainterSurface_p.h"
#include "platform/qt/QtWndWidget_p.h"

namespace {
// At this resolution a sheet 210 mm wide is about 4961 device pixels across.
constexpr int kPreviewDpi = 600;

// Keys reach the preview widget, which has the focus; the page keys step
// pages, and the window's close button asks the owner.
class CPreviewEvents final : public QObject {
 public:
  explicit CPreviewEvents(CPrintPreviewFrame& frame) : m_frame(frame) {}
  // Installed on both the preview widget and its parent window. Returning true ends the event
  // here; everything else goes on to its normal handling.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_PageUp) m_frame.ShowPreviousPage();
      else if (key == Qt::Key_PageDown) m_frame.ShowNextPage();
      else return QObject::eventFilter(watched, event);
      return true;
    }
    if (event->type() == QEvent::Close) {
      // Ignoring the event keeps Qt from closing the window itself. RequestClose only posts a
      // message, so the owner's callback does not run, and perhaps destroy these widgets, while Qt
      // is still delivering this event.
      event->ignore();
      m_frame.RequestClose();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CPrintPreviewFrame& m_frame;
};
}  // namespace

class CPrintPreviewFrame::CPreviewWidget {
 public:
  CPreviewWidget(CPrintPreviewFrame& frame, QWidget& parent, CSize sheetTenthMm, PaintJob paint)
      : m_events(frame), m_paint(std::move(paint)) {
    m_printer.setResolution(kPreviewDpi);
    m_printer.setFullPage(true);
    // The size is given upright and the orientation turns it: a sheet of 2970 by 2100 tenths
    // becomes 210.0 by 297.0 mm in landscape. Swapping the sides without the orientation would
    // show an upright page.
    const bool landscape = sheetTenthMm.cx > sheetTenthMm.cy;
    const CSize upright = landscape ? CSize(sheetTenthMm.cy, sheetTenthMm.cx) : sheetTenthMm;
    // A zero or negative side is raised to a tenth of a millimetre, so the page size is never
    // empty.
    m_printer.setPageSize(
        QPageSize(QSizeF(std::max(1, upright.cx) / 10.0, std::max(1, upright.cy) / 10.0), QPageSize::Millimeter));
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_widget = new QPrintPreviewWidget(&m_printer, &parent);
    m_widget->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_widget->setZoomMode(QPrintPreviewWidget::FitInView);
    // The lambda holds a bare this, so the widget must not outlive this object; the destructor
    // sees to that.
    QObject::connect(m_widget, &QPrintPreviewWidget::paintRequested, [this](QPrinter* printer) { Paint(*printer); });
    m_widget->installEventFilter(&m_events);
    parent.installEventFilter(&m_events);
    m_widget->show();
  }
  // Deleted in the body, before the members go, because the widget still uses m_printer and calls
  // back into Paint. If the parent window has already destroyed it, the pointer is null and the
  // delete does nothing.
  ~CPreviewWidget() { delete m_widget.data(); }
  bool Alive() const { return !m_widget.isNull(); }

  // Valid only while Alive() holds.
  QPrintPreviewWidget& Widget() { return *m_widget; }

 private:
  // Runs the whole paint job on each request from the widget. The device context lasts for this
  // call only, and its destructor ends the surface, so the job must not keep a reference to it.
  void Paint(QPrinter& printer) {
    const int dpi = printer.resolution();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    auto dc = CPrinterDC::FromSurface(std::make_unique<CPainterSurface>(printer, dpi, paper.size(), page));
    m_paint(*dc);
  }

  CPreviewEvents m_events;
  PaintJob m_paint;
  QPrinter m_printer{QPrinter::HighResolution};
  // Goes with its parent when the window is destroyed first.
  QPointer<QPrintPreviewWidget> m_widget;
};

BEGIN_MESSAGE_MAP(CPrintPreviewFrame, CFrameWnd)
  ON_WM_KEYDOWN()
  ON_WM_SIZE()
  ON_MESSAGE(WM_CLOSE, &CPrintPreviewFrame::OnCloseMessage)
END_MESSAGE_MAP()

CPrintPreviewFrame::CPrintPreviewFrame() = default;
// The preview goes first, while its parent window still exists; the window follows if it was not
// destroyed earlier.
CPrintPreviewFrame::~CPrintPreviewFrame() {
  m_pWidget.reset();
  if (IsWindow()) DestroyWindow();
}

bool CPrintPreviewFrame::CreatePreview(const std::string& captionGb, CSize sheetTenthMm, PaintJob paint,
                                       std::function<void()> onClose) {
  m_onClose = std::move(onClose);
  if (!Create(WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0, captionGb)) return false;
  QWidget* top = QtWidgetOf(*this);
  if (top == nullptr) return false;
  m_pWidget = std::make_unique<CPreviewWidget>(*this, *top, sheetTenthMm, std::move(paint));
  top->showMaximized();
  const CRect client = GetClientRect();
  // Sized by hand because an OnSize that came during Create found no preview widget to resize.
  m_pWidget->Widget().setGeometry(0, 0, client.Width(), client.Height());
  m_pWidget->Widget().updatePreview();
  m_pWidget->Widget().setFocus();
  return true;
}

// Makes the widget ask for its pages again, which runs the paint job anew.
void CPrintPreviewFrame::RefreshPages() {
  if (Shown()) m_pWidget->Widget().updatePreview();
}

int CPrintPreviewFrame::GetPageCount() const { return Shown() ? m_pWidget->Widget().pageCount() : 0; }
int CPrintPreviewFrame::GetCurrentPage() const { return Shown() ? m_pWidget->Widget().currentPage() : 0; }
// False before CreatePreview has built the widget and again once the window has taken it down, so
// callers test this before touching Widget().
bool CPrintPreviewFrame::Shown() const { return m_pWidget && m_pWidget->Alive(); }

void CPrintPreviewFrame::SetCurrentPage(int page) {
  // Pages count from 1. Stepping past either end is ignored, as is any page while nothing is
  // shown, since the count is then 0.
  if (Shown() && page >= 1 && page <= GetPageCount()) m_pWidget->Widget().setCurrentPage(page);
}

void CPrintPreviewFrame::RequestClose() {
  if (IsWindow()) PostMessage(WM_CLOSE, 0, 0);
}

LRESULT CPrintPreviewFrame::OnCloseMessage(WPARAM, LPARAM) {
  // The owner may destroy this window while it hears of the close.
  if (m_onClose) {
    // The copy keeps the callable alive if the owner deletes the frame, and m_onClose with it,
    // during the call. Nothing of the frame may be used after the call returns.
    const std::function<void()> onClose = m_onClose;
    onClose();
  }
  // The base class is not called, so the window stays open unless the owner destroys it.
  return 0;
}

// Serves the page keys when they arrive as window messages instead of through the event filter.
void CPrintPreviewFrame::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == UINT(VK_PRIOR)) ShowPreviousPage();
  else if (key == UINT(VK_NEXT)) ShowNextPage();
  else CFrameWnd::OnKeyDown(key, repeat, flags);
}

void CPrintPreviewFrame::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  if (Shown()) m_pWidget->Widget().setGeometry(0, 0, cx, cy);
}
