/*
 * Turns mouse events inside a container into selecting, moving and sizing its children.
 * OnLButtonDown chooses the mode and stores the press point, OnMouseMove replaces the feedback at
 * m_ptLast with feedback at the new point, and OnLButtonUp applies the whole change once and
 * records it for undo. During a move or size drag only feedback is drawn; the children's geometry
 * changes at the release. Dragging depends on the view's mouse capture: moves without it are
 * treated as hovering, and a release without it is ignored.
 */
#include "model/InnerSelectTool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/BasicObj.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/DC.h"

namespace {

constexpr UINT kMouseShift = 0x0004;
constexpr UINT kMouseControl = 0x0008;
constexpr int kSizingHandle = 1;

}  // namespace

CPoint CInnerSelectTool::Confined(CPoint point) const {
  const CSize size = m_container.GetSize();
  // Both edges are allowed: in a container of 500 by 300, (-20, 350) becomes (0, 300). The inner
  // max keeps the upper limit from falling below 0, which std::clamp does not permit.
  return CPoint(std::clamp(point.x, 0, std::max(0, int(size.cx))), std::clamp(point.y, 0, std::max(0, int(size.cy))));
}

void CInnerSelectTool::InvertRubberBand(CViewServices* view, CPoint to) const {
  if (view == nullptr) return;
  const std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  CRect band(m_ptDown, to);
  // A drag up or to the left gives a band with its sides swapped; normalizing puts them in order
  // before drawing.
  band.NormalizeRect();
  dc->DrawFocusRect(m_container.RectToClient(view, band));
}

CBasicObj* CInnerSelectTool::SingleSelected() const {
  return m_container.ChildSelection().size() == 1 ? m_container.GetSelChild() : nullptr;
}

void CInnerSelectTool::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (view != nullptr) view->SetCapture();
  m_nMode = kNone;
  if (CBasicObj* child = SingleSelected()) {
    m_nHandle = child->HitTest(view, point, kSizingHandle);
    if (m_nHandle == CBasicObj::kMoveHandle || m_nHandle == CBasicObj::kBorderHandle) {
      // Leaves the mode at kNone, so the moves that follow draw no feedback and the release moves
      // nothing.
      if (child->IsInTextRun()) return;
      child->EndEdit(view);
      m_nMode = kMove;
    } else if (m_nHandle != CBasicObj::kNoHandle) {
      // In a protected document the mode stays kNone and the press goes on to the hit test below.
      if (view == nullptr || view->GetProtectMode() == 0) m_nMode = kSize;
    } else if (child->GetRect().PtInRect(point)) {
      child->OnLButtonDown(view, flags, point);
      // A child that is active after the press handles the drag itself, so no mode, press point or
      // cursor limit is set here.
      if (child->IsActive()) return;
    }
  }
  if (m_nMode == kNone) {
    if (CBasicObj* hit = m_container.ChildAt(view, point)) {
      m_nMode = kMove;
      // A child that is already selected leaves the selection alone, so a press on one of several
      // selected children drags them all.
      if (!m_container.IsChildSelected(hit)) m_container.SelectChild(view, hit, (flags & kMouseShift) != 0 ? 1 : 0);
      // A protected document or a locked container gets no copies.
      const bool mayCopy = (view == nullptr || view->GetProtectMode() == 0) && m_container.GetLock() == 0;
      if ((flags & kMouseControl) != 0 && mayCopy) {
        m_container.DuplicateSelChildren(view);
        // The copies get their own undo record at the press; OnLButtonUp records a move
        // separately, if there is one.
        if (view != nullptr) view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_container.ChildSelection());
      }
      for (CBasicObj* selected : m_container.ChildSelection()) selected->DrawMoveFeedback(0, 0, view);
    } else {
      if ((flags & kMouseShift) == 0) m_container.SelectChild(view, nullptr, 0);
      m_nMode = kRubberBand;
    }
  }
  ConfineCursor(view);
  if (view != nullptr) view->SetCapture();
  // Both points must start equal: the first OnMouseMove erases the band at m_ptLast, which has to
  // be the one drawn just below.
  m_ptDown = m_ptLast = point;
  if (m_nMode == kRubberBand) InvertRubberBand(view, point);
}

void CInnerSelectTool::ConfineCursor(CViewServices* view) const {
  if (view == nullptr) return;
  const CSize size = m_container.GetSize();
  CRect client = m_container.RectToClient(view, CRect(0, 0, size.cx, size.cy));
  // Kept off the container's own left and top lines.
  ++client.left;
  ++client.top;
  const CRect screen = view->ClientToScreenRect(client);
  view->ClipCursor(&screen);
}

void CInnerSelectTool::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  const bool captured = view != nullptr && view->HasCapture();
  if (captured) point = Confined(point);
  CBasicObj* single = SingleSelected();
  if (captured) {
    // No handle was hit, so the single child sees the move first. If it is active, the drag is its
    // own and no feedback is drawn here.
    if (single != nullptr && m_nHandle == CBasicObj::kNoHandle) {
      single->OnMouseMove(view, flags, point);
      if (single->IsActive()) {
        m_ptLast = point;
        return;
      }
    }
    if (m_nMode == kRubberBand) {
      // The first call erases the old band and the second draws the new one. This holds only while
      // m_ptLast is exactly the point last drawn.
      InvertRubberBand(view, m_ptLast);
      InvertRubberBand(view, point);
    } else if (m_nMode == kMove || m_nMode == kSize) {
      for (CBasicObj* child : m_container.ChildSelection()) {
        if (m_nMode == kMove) {
          // Offsets are measured from the press point, not from the previous move, so they are the
          // whole displacement so far.
          child->DrawMoveFeedback(m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y, view);
          child->DrawMoveFeedback(point.x - m_ptDown.x, point.y - m_ptDown.y, view);
        } else {
          child->DrawSizeFeedback(m_nHandle, m_ptLast, view);
          child->DrawSizeFeedback(m_nHandle, point, view);
        }
      }
      if (m_nMode == kSize && view->GetFirstSelected() != nullptr) {
        view->SetCursor(view->GetFirstSelected()->GetHandleCursor(m_nHandle));
      } else if (m_nMode == kMove) {
        view->SetCursor(CCursorId::Named((flags & kMouseControl) != 0 ? "VEXEL_IDC_COPY_CURSOR"
                                                                       : "VEXEL_IDC_MOVEING_CURSOR"));
      }
    }
  } else if (view != nullptr && m_nMode == kRubberBand && single != nullptr) {
    const int handle = single->HitTest(view, point, kSizingHandle);
    if (handle != CBasicObj::kNoHandle) {
      view->SetCursor(single->GetHandleCursor(handle));
    } else if (single->GetRect().PtInRect(point)) {
      single->OnMouseMove(view, flags, point);
      if (!single->IsActive()) view->SetCursor(CCursorId::Named("VEXEL_IDC_MOVEOBJ_CURSOR"));
    } else {
      view->SetCursor(CCursorId::System(IDC_ARROW));
    }
  } else if (view != nullptr) {
    view->SetCursor(CCursorId::System(IDC_ARROW));
  }
  m_ptLast = point;
}

void CInnerSelectTool::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr || !view->HasCapture()) return;
  point = Confined(point);
  // A copy, so that the feedback, the change and the undo record all work on the same list even if
  // the container's selection changes meanwhile.
  const std::vector<CBasicObj*> selection = m_container.ChildSelection();
  const int dx = point.x - m_ptDown.x;
  const int dy = point.y - m_ptDown.y;
  if (m_nMode == kMove) {
    for (CBasicObj* child : selection) child->DrawMoveFeedback(m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y, view);
  } else if (m_nMode == kSize && m_nHandle != CBasicObj::kNoHandle) {
    for (CBasicObj* child : selection) child->DrawSizeFeedback(m_nHandle, m_ptLast, view);
  }
  if (m_nMode == kRubberBand) {
    InvertRubberBand(view, m_ptLast);
    CRect band(m_ptDown, point);
    band.NormalizeRect();
    m_container.SelectChildrenInRect(view, band, 1);
  } else if (m_nMode == kMove && (dx != 0 || dy != 0)) {
    for (CBasicObj* child : selection) child->MoveBy(view, dx, dy);
    // Undo gets the opposite offset: a drag from (100, 100) to (130, 90) moves by (30, -10) and
    // records (-30, 10).
    view->UndoManager().RecordMove(UndoMode::NewEdit, selection, -dx, -dy, 0, 0);
  } else if (m_nMode == kSize && m_nHandle != CBasicObj::kNoHandle && !selection.empty()) {
    // kSize is entered only with a single child selected, so the front one is the child being
    // sized.
    CBasicObj* child = selection.front();
    const CRect before = child->GetRect();
    bool shown = false;
    // Must be read before the handle moves: the undo record needs the way back, from the release
    // point to this one.
    const CPoint from = child->GetHandlePoint(view, m_nHandle, shown);
    child->MoveHandleTo(m_nHandle, point, view);
    child->OnSizeChanged(view, before);
    if (shown) view->UndoManager().RecordResize(UndoMode::NewEdit, selection, m_nHandle, from.x - point.x,
                                                from.y - point.y, 0);
    if (child->IsActive()) child->UpdateCaret(view);
  }
  // Asked again rather than taken from the copy, because the rubber band may just have changed the
  // selection.
  if (CBasicObj* single = SingleSelected()) single->OnLButtonUp(view, flags, point);
  view->ReleaseCapture();
  view->ClipCursor(nullptr);
  m_nMode = kRubberBand;
}

void CInnerSelectTool::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if ((flags & kMouseShift) != 0) {
    if (CBasicObj* hit = m_container.ChildAt(view, point)) m_container.DeselectChild(view, hit);
    return;
  }
  if (CBasicObj* single = SingleSelected()) single->OnLButtonDblClk(view, flags, point);
}
