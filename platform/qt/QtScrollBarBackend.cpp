// A scroll bar control over QScrollBar. Qt moves the thumb itself on every
// action; here each action becomes the SB_* code for the owner and Qt's own
// move is undone, so the thumb shows only what the owner sets.

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "platform/ScrollBar.h"
#include "platform/qt/QtWndWidget_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

int CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
  }
}

class CBarWidget final : public QScrollBar {
 public:
  CBarWidget(CScrollBar& bar, bool vertical, QWidget* parent)
      : QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent), m_bar(bar) {
    // A drag reports its positions; the value changes only from the owner.
    setTracking(false);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
    connect(this, &QAbstractSlider::sliderMoved, this,
            [this](int pos) { m_bar.OnUserAction(SB_THUMBTRACK, pos); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
      m_bar.OnUserAction(SB_THUMBPOSITION, sliderPosition());
      m_bar.OnUserAction(SB_ENDSCROLL, 0);
      Sync();
    });
  }

  // Shows the owner's range, page and position.
  void Sync() {
    SCROLLINFO si;
    m_bar.GetScrollInfo(&si);
    const QSignalBlocker block(this);
    setRange(si.nMin, m_bar.GetScrollLimit());
    setPageStep(std::max(1, int(si.nPage)));
    setValue(si.nPos);
    setSliderPosition(si.nPos);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool dragging = isSliderDown();
    QScrollBar::mouseReleaseEvent(e);
    // Clicks on the arrows or the shaft end with SB_ENDSCROLL; a drag ends in sliderReleased.
    if (!dragging && e->button() == Qt::LeftButton) m_bar.OnUserAction(SB_ENDSCROLL, 0);
  }

 private:
  void OnAction(int action) {
    const int code = CodeOf(action);
    if (code < 0) return;
    if (code == SB_THUMBTRACK) {
      // Only a slider that tracks reports its moves as actions.
      if (!isSliderDown()) m_bar.OnUserAction(code, sliderPosition());
      return;
    }
    // Undo Qt's step before the owner hears of it: the owner moves the thumb.
    setSliderPosition(m_bar.GetScrollPos());
    m_bar.OnUserAction(code, 0);
  }

  CScrollBar& m_bar;
};

class CQtScrollBarBackend final : public IQtWidgetBackend {
 public:
  CQtScrollBarBackend(CScrollBar& bar, CWnd* parent, bool vertical)
      : m_widget(new CBarWidget(bar, vertical, parent != nullptr ? QtWidgetOf(*parent) : nullptr)) {}
  ~CQtScrollBarBackend() override {
    if (!m_widget.isNull()) delete m_widget.data();
  }
  QWidget* Widget() const override { return m_widget.data(); }
  // The bar paints itself and takes neither text, cursor nor focus.
  void SetText(const std::string&) override {}
  void Present(const CRect&) override {}
  void PresentNow(const CRect&) override {}
  void CaretChanged() override {}
  void SetCursor(const CCursorId&) override {}
  void SetFocus() override {}
  void ScrollInfoChanged() override { m_widget->Sync(); }

 private:
  QPointer<CBarWidget> m_widget;
};

}  // namespace

std::unique_ptr<IWndBackend> CreateScrollBarBackend(CScrollBar& bar, CWnd* parent, bool vertical) {
  return std::make_unique<CQtScrollBarBackend>(bar, parent, vertical);
}
