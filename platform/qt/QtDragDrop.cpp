// Drag and drop through Qt: a registered window's widget accepts drops and an
// event filter on it hands them to the target; a drag is a QDrag of the data.

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>

#include "platform/DragDrop.h"
#include "platform/WinMessages.h"
#include "platform/Wnd.h"
#include "platform/qt/QtMimeData_p.h"
#include "platform/qt/QtWndWidget_p.h"

namespace {

DWORD KeyState(Qt::KeyboardModifiers modifiers) {
  DWORD state = 0;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  return state;
}

Qt::DropAction ToQt(DWORD effect) {
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  return Qt::IgnoreAction;
}

Qt::DropActions ToQtActions(DWORD effects) {
  Qt::DropActions actions;
  if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  return actions;
}

DWORD FromQt(Qt::DropAction action) {
  if (action == Qt::MoveAction) return DROPEFFECT_MOVE;
  if (action == Qt::CopyAction) return DROPEFFECT_COPY;
  return DROPEFFECT_NONE;
}

CPoint PointOf(const QDropEvent& e) {
  const QPoint p = e.position().toPoint();
  return CPoint(p.x(), p.y());
}

// Lives as the widget's child: it goes with the window.
class CDropFilter final : public QObject {
 public:
  static constexpr char kName[] = "vexel-drop-target";
  CDropFilter(QWidget* widget, CDropTarget* target) : QObject(widget), m_target(target) { setObjectName(kName); }
  // Found by name: the filter has no meta-object of its own to be found by.
  static CDropFilter* Of(QWidget* widget) {
    return static_cast<CDropFilter*>(widget->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
  }
  void SetTarget(CDropTarget* target) { m_target = target; }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(e);
        const CMimeDataObject data(*drag->mimeData());
        const DWORD keys = KeyState(drag->modifiers());
        const DWORD effect = e->type() == QEvent::DragEnter ? m_target->OnDragEnter(data, keys, PointOf(*drag))
                                                            : m_target->OnDragOver(data, keys, PointOf(*drag));
        if (effect == DROPEFFECT_NONE) {
          drag->ignore();
        } else {
          drag->setDropAction(ToQt(effect));
          drag->accept();
        }
        return true;
      }
      case QEvent::DragLeave: m_target->OnDragLeave(); return true;
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        const CMimeDataObject data(*drop->mimeData());
        if (m_target->OnDrop(data, FromQt(drop->dropAction()), PointOf(*drop))) drop->acceptProposedAction();
        else drop->ignore();
        return true;
      }
      default: return false;
    }
  }

 private:
  CDropTarget* m_target;
};

}  // namespace

bool RegisterDropTarget(CWnd& wnd, CDropTarget* target) {
  QWidget* widget = QtWidgetOf(wnd);
  if (widget == nullptr) return false;
  // Nothing drops onto the offscreen platform: no other program shows there.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
  CDropFilter* filter = CDropFilter::Of(widget);
  if (target == nullptr) {
    widget->setAcceptDrops(false);
    delete filter;
    return true;
  }
  if (filter != nullptr) {
    filter->SetTarget(target);
  } else {
    widget->installEventFilter(new CDropFilter(widget, target));
  }
  widget->setAcceptDrops(true);
  return true;
}

DWORD DoDragDrop(CWnd& source, const CDataSource& data, DWORD allowedEffects) {
  QWidget* widget = QtWidgetOf(source);
  if (widget == nullptr) return DROPEFFECT_NONE;
  auto* mime = new QMimeData;
  for (const auto& [format, bytes] : data.Formats()) SetMimeFormat(*mime, format, bytes);
  // Qt deletes the drag once it is over.
  auto* drag = new QDrag(widget);
  drag->setMimeData(mime);
  return FromQt(drag->exec(ToQtActions(allowedEffects), Qt::CopyAction));
}
