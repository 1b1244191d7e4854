/*
 * Turns mouse events into selecting, moving, copying and resizing objects. A press chooses the
 * mode in s_nSelectMode and the handle, moves invert feedback on the screen, and the release
 * erases it and applies the change once, with its undo record. The drag state is static, so all
 * views share one drag at a time. Presses that belong to an object's own editing, or to the text
 * tool, are passed on instead.
 */
#include "graphics/SelectTool.h"

#include <memory>
#include <vector>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/TableObject.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "text/TextFrame.h"

IMPLEMENT_SERIAL(CSelectTool, CDrawTool, 2000)

int CSelectTool::s_nDragHandle = 0;
// The point where move or size feedback was last drawn; erasing works by drawing there again, so
// it must change only together with the feedback.
CPoint CSelectTool::s_ptPrev;
// Tells whether inverted feedback is on the screen now. If it is wrong, the next inversion leaves
// a ghost or draws where it should erase.
int CSelectTool::s_bFeedbackShown = 0;
int CSelectTool::s_bFeedbackHidden = 0;
int CSelectTool::s_bFrameRightClick = 0;
// Set once a Control press has cloned the selection; the release then records an insertion instead
// of a move.
int CSelectTool::s_bCopying = 0;
// Set for a drag begun by StartHandleDrag, so that EndResize records no separate resize for it.
int CSelectTool::s_bCreating = 0;

namespace {

// These carry the values of the Win32 MK_LBUTTON, MK_SHIFT and MK_CONTROL mouse flags.
constexpr UINT kMouseLeft = 0x0001;
constexpr UINT kMouseShift = 0x0004;
constexpr UINT kMouseControl = 0x0008;
constexpr int kSizingHandles = 1;

bool IsProtected(CViewServices* view) { return view != nullptr && view->GetProtectMode() != 0; }

CTextFrame* AsTextBox(CBasicObj* obj) { return dynamic_cast<CTextFrame*>(obj); }

// Objects that take a press themselves: their own cells, text or button.
bool TakesPressItself(CBasicObj* obj) {
  // Only a locked button reacts to the press; an unlocked one is dragged like a plain shape.
  if (obj->IsButton() && obj->GetLock() != 0) return true;
  return AsTextBox(obj) != nullptr || dynamic_cast<ITableObject*>(obj) != nullptr;
}

}  // namespace

// Objects in a text run have coordinates relative to their parents, so each parent's corner is
// taken off. With parents at (100, 50) and (20, 10), the point (500, 300) becomes (380, 240).
// Other objects get the point unchanged.
CPoint CSelectTool::ObjectPoint(const CBasicObj* obj, CPoint point) {
  if (obj == nullptr || !obj->IsInTextRun()) return point;
  for (const CBasicObj* up = obj->GetParent(); up != nullptr; up = up->GetParent()) {
    point.x -= up->GetLeft();
    point.y -= up->GetTop();
  }
  return point;
}

// Begins a resize without a press through OnLButtonDown, so it resets the same flags itself.
// s_ptDown is not needed, as sizing uses the current point and the handle's position.
void CSelectTool::StartHandleDrag(int handle, CPoint point) {
  s_nSelectMode = kSelectSize;
  s_nDragHandle = handle;
  s_ptPrev = point;
  s_bFeedbackShown = 0;
  s_bFeedbackHidden = 0;
  s_bCopying = 0;
  s_bCreating = 1;
}

// Gives null for no selection and also for several objects, so callers can treat both as no single
// target.
CBasicObj* CSelectTool::SingleSelected(CViewServices* view) {
  return view != nullptr && view->Selection().size() == 1 ? view->GetFirstSelected() : nullptr;
}

// Does nothing outside object mode. Without Shift the old selection is dropped first; with it the
// band adds to what is selected.
void CSelectTool::StartBandInObjectMode(CViewServices* view, UINT flags, CPoint point) {
  if (!view->IsObjectMode()) return;
  if ((flags & kMouseShift) == 0) view->Select(nullptr, false);
  s_nSelectMode = kSelectRubberBand;
  // The band runs from s_ptDown, so this must be set before the first inversion.
  s_ptDown = point;
  InvertRubberBand(view, point);
  s_bFeedbackShown = 1;
}

void CSelectTool::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  s_nSelectMode = kSelectNone;
  s_nDragHandle = CBasicObj::kNoHandle;
  s_bFeedbackShown = 0;
  s_bFeedbackHidden = 0;
  s_bCopying = 0;
  s_bCreating = 0;
  const bool shift = (flags & kMouseShift) != 0;
  const bool control = (flags & kMouseControl) != 0;
  bool lookForObject = true;
  // A lone selected object gets the first say, since its handles may lie outside its body and
  // would be missed by a search for objects.
  if (CBasicObj* single = SingleSelected(view)) {
    s_nDragHandle = single->HitTest(view, point, kSizingHandles);
    const CPoint own = ObjectPoint(single, point);
    if (s_nDragHandle == CBasicObj::kMoveHandle || s_nDragHandle == CBasicObj::kBorderHandle) {
      // An object in a text run keeps its place in the text and is not dragged; the mode stays
      // kSelectNone.
      if (single->IsInTextRun()) return;
      // Editing is closed before the move, and this happens even in a protected view, where no
      // move follows.
      single->EndEdit(view);
      if (!IsProtected(view)) {
        s_nSelectMode = kSelectMove;
        lookForObject = false;
      }
    } else if (s_nDragHandle == CBasicObj::kNoHandle) {
      if (single->GetBoundRect().PtInRect(own)) {
        // The object gets the press in its own coordinates. If it is then active, it is handling
        // the press as editing and no drag may start.
        single->OnLButtonDown(view, flags, own);
        if (single->IsActive() || single->IsInTextRun()) return;
        CTextFrame* box = AsTextBox(single);
        if (single->GetLock() != 0 && box != nullptr && !shift && !control) {
          box->ShowFastInputMenu(view);
          return;
        }
      }
    } else if (!IsProtected(view)) {
      s_nSelectMode = kSelectSize;
      lookForObject = false;
    }
  }
  if (lookForObject) {
    // The selection is searched before the page, so a selected object wins over another one at the
    // same point.
    CBasicObj* hit = view->HitTestSelection(point);
    if (hit == nullptr && view->GetCurrentPage() != nullptr) hit = view->GetCurrentPage()->ObjectAt(view, point);
    if (hit != nullptr) {
      if (!IsProtected(view)) s_nSelectMode = kSelectMove;
      // Shift works as a toggle: it adds an unselected object and removes a selected one. A plain
      // press on a selected object keeps the whole group, so the group can be dragged.
      if (!view->IsObjectSelected(hit))
        view->Select(hit, shift);
      else if (shift)
        view->Deselect(hit);
      // Cloning comes after the selection is settled, so the copies include an object just
      // selected by this press.
      if (control && !view->Selection().empty()) {
        if (view->CloneSelection())
          s_bCopying = 1;
        else
          s_nSelectMode = kSelectNone;  // nothing copied: the originals do not move either
      }
      CTextFrame* box = AsTextBox(hit);
      if (hit->GetLock() != 0 && box != nullptr && !control && !shift && !box->GetDropString().empty()) {
        hit->SetActive(view, 0);
        box->ShowFastInputMenu(view);
      }
      if (TakesPressItself(hit)) {
        hit->OnLButtonDown(view, flags, point);
        // The object has taken the press, so the move mode chosen above is withdrawn; otherwise
        // the release would also move it.
        s_nSelectMode = kSelectNone;
        StartBandInObjectMode(view, flags, point);
      } else if (s_nSelectMode == kSelectNone) {
        StartBandInObjectMode(view, flags, point);
      }
    } else if (!view->IsObjectMode()) {
      CDrawTool* textTool = view->GetTextTool();
      // An empty spot outside object mode belongs to the text tool, which becomes current before
      // it gets this same press. The return keeps the selection tool from starting a drag as well.
      if (view->GetCurrentTool() != textTool || textTool == nullptr) {
        view->Select(nullptr, false);
        if (textTool != nullptr) {
          view->SetCurrentTool(textTool);
          textTool->OnLButtonDown(view, flags, point);
          view->SetObjectMode(false);
          return;
        }
      }
    } else {
      StartBandInObjectMode(view, flags, point);
    }
  }
  s_ptPrev = point;
  CDrawTool::OnLButtonDown(view, flags, point);
}

// Draws by inversion, so a second call with the same point, mode and handle erases the first.
// Locked objects show no outline.
void CSelectTool::DrawFeedback(CViewServices* view, CPoint point) {
  for (CBasicObj* obj : view->Selection()) {
    if (obj->GetLock() != 0) continue;
    if (s_nSelectMode == kSelectMove)
      obj->DrawMoveFeedback(point.x - s_ptDown.x, point.y - s_ptDown.y, view);
    else if (s_nSelectMode == kSelectSize && s_nDragHandle != CBasicObj::kNoHandle)
      obj->DrawSizeFeedback(s_nDragHandle, ObjectPoint(obj, point), view);
  }
}

void CSelectTool::InvertRubberBand(CViewServices* view, CPoint point) {
  const std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  CRect band(s_ptDown, point);
  // Dragging up or left puts the corners in reverse order, and the rectangle must be normalised
  // before it is converted and drawn.
  band.NormalizeRect();
  // DrawFocusRect uses XOR, so the same rectangle drawn twice disappears.
  dc->DrawFocusRect(view->LayoutToClientRect(view->PageToLayoutRect(view->RectToPixels(band))));
}

// Keeps inverted feedback paired. Normally the old shape is inverted away and the new one drawn.
// While the scroll timer runs, the shape is removed once and stays off; the first move after the
// timer stops finds s_bFeedbackShown at 0 and draws only the new shape.
template <class Invert>
void CSelectTool::TrackFeedback(CPoint previous, CPoint point, Invert&& invert) const {
  if (!m_bTimerOn) {
    // Feedback taken off for scrolling is drawn again without an erase.
    if (s_bFeedbackShown) invert(previous);
    invert(point);
    s_bFeedbackShown = 1;
    s_bFeedbackHidden = 0;
  } else if (s_bFeedbackShown) {
    invert(previous);
    s_bFeedbackShown = 0;
    s_bFeedbackHidden = 1;
  }
}

void CSelectTool::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  // Runs before any tracking, because TrackFeedback then looks at m_bTimerOn to decide whether
  // feedback may be on the screen.
  AutoScroll(view);
  if ((flags & kMouseLeft) == 0) {
    if (s_nKind != 0) return;
    if (CBasicObj* single = SingleSelected(view)) {
      const int handle = single->HitTest(view, point, kSizingHandles);
      const CPoint own = ObjectPoint(single, point);
      // A locked object shows no handle cursors, but moves over its body are still passed to it
      // below.
      if (single->GetLock() == 0 && handle != CBasicObj::kNoHandle) {
        view->SetCursor(single->GetHandleCursor(handle));
        return;
      }
      if (single->GetRect().PtInRect(own)) {
        single->OnMouseMove(view, flags, own);
        if (single->GetLock() == 0 && !single->IsActive())
          view->SetCursor(CCursorId::Named("VEXEL_IDC_MOVEOBJ_CURSOR"));
        return;
      }
    }
    CDrawTool::OnMouseMove(view, flags, point);
    return;
  }
  // A drag that began on no handle may be the object's own, such as marking text; if it is active,
  // no feedback is drawn.
  if (CBasicObj* single = SingleSelected(view); single != nullptr && s_nDragHandle == CBasicObj::kNoHandle) {
    single->OnMouseMove(view, flags, ObjectPoint(single, point));
    if (single->IsActive()) return;
  }
  if (s_nSelectMode == kSelectRubberBand) {
    // The erase inverts the band at s_ptLast, so that must still be the corner drawn last when
    // this runs, ahead of the base handler.
    TrackFeedback(s_ptLast, point, [view](CPoint p) { InvertRubberBand(view, p); });
    CDrawTool::OnMouseMove(view, flags, point);
    return;
  }
  TrackFeedback(s_ptPrev, point, [view](CPoint p) { DrawFeedback(view, p); });
  s_ptPrev = point;
  s_ptLast = point;
  if (s_nSelectMode == kSelectSize && s_nKind == 0) {
    if (CBasicObj* first = view->GetFirstSelected()) view->SetCursor(first->GetHandleCursor(s_nDragHandle));
  } else if (s_nKind == 0) {
    CDrawTool::OnMouseMove(view, flags, point);
  }
}

// Object mode ends with the band, even if the scroll timer is running and nothing gets selected.
void CSelectTool::EndRubberBand(CViewServices* view) {
  view->SetObjectMode(false);
  if (m_bTimerOn) return;
  CRect band(s_ptDown, s_ptLast);
  band.NormalizeRect();
  view->SelectWithinRect(band, true);
  if (s_bFeedbackShown) InvertRubberBand(view, s_ptLast);
  s_bFeedbackShown = 0;
}

// Applies the whole move at the release. The page under the cursor decides whether the objects
// change page or only shift.
void CSelectTool::EndMove(CViewServices* view, CPoint point) {
  CTablePage* from = view->GetCurrentPage();
  const CPoint cursor = view->GetCursorClientPos();
  CTablePage* target = view->PageFromPoint(cursor);
  // A copy of the list, because removing objects from a page and adding them to another may change
  // the view's own selection during the loop.
  const std::vector<CBasicObj*> selection = view->Selection();
  if (target != nullptr && from != nullptr && target != from) {
    view->SetCurrentPage(target, 1);
    const CPoint landed = view->ClientToPagePoint(cursor, target);
    // The landing point is in the target page's coordinates and the press in the old page's. A
    // press at x = 500 that lands at 200 gives dx = -300, which fits once the object is on the new
    // page.
    const int dx = landed.x - s_ptDown.x;
    const int dy = landed.y - s_ptDown.y;
    for (CBasicObj* obj : selection) {
      view->InvalidateObject(obj, 0);
      // Ownership passes from the old page to the new one; the raw pointer is still used
      // afterwards, so the target must keep the object alive.
      if (std::unique_ptr<CBasicObj> taken = from->RemoveObject(view, obj, false))
        target->AddObject(view, std::move(taken), true);
      obj->MoveBy(view, dx, dy);
    }
    CWorkForm* form = view->GetCurrentWorkForm();
    // The opposite offset is recorded, as undo has to move back. Copies are left out because
    // OnLButtonUp records them as inserted.
    if (!s_bCopying && form != nullptr)
      view->UndoManager().RecordMove(UndoMode::NewEdit, selection, -dx, -dy, form->GetPageIndex(from),
                                     form->GetPageIndex(target));
  } else {
    const int dx = point.x - s_ptDown.x;
    const int dy = point.y - s_ptDown.y;
    for (CBasicObj* obj : selection) obj->MoveBy(view, dx, dy);
    // A click without movement records nothing: the recorder drops a zero move.
    if (!s_bCopying) view->UndoManager().RecordMove(UndoMode::NewEdit, selection, -dx, -dy, 0, 0);
  }
  if (CBasicObj* first = view->GetFirstSelected(); first != nullptr && first->IsActive()) first->UpdateCaret(view);
}

// Resizes the first selected object only. The old rectangle and handle position are read before
// MoveHandleTo, since afterwards they are gone and OnSizeChanged and the undo record need them.
void CSelectTool::EndResize(CViewServices* view, CPoint point) {
  CBasicObj* obj = view->GetFirstSelected();
  if (s_nDragHandle == CBasicObj::kNoHandle || obj == nullptr) return;
  const CPoint own = ObjectPoint(obj, point);
  const CRect before = obj->GetRect();
  bool shown = false;
  const CPoint from = obj->GetHandlePoint(view, s_nDragHandle, shown);
  obj->MoveHandleTo(s_nDragHandle, own, view);
  obj->OnSizeChanged(view, before);
  const bool inText = obj->IsInTextRun();
  if (inText) {
    // An object in text stays anchored at its place in the text.
    const CRect bound = obj->GetBoundRect();
    // Brings the bound's corner back to (0, 0): a left edge dragged to -15 moves by 15. The text
    // is wrapped again after that, around the new size.
    obj->MoveBy(view, -bound.left, -bound.top);
    if (view->GetCurrentPage() != nullptr) view->GetCurrentPage()->RewrapText(view);
  }
  // The record holds the way back: a handle taken from x = 300 to 340 stores -40.
  if (shown && !s_bCreating)
    view->UndoManager().RecordResize(UndoMode::NewEdit, view->Selection(), s_nDragHandle, from.x - own.x,
                                     from.y - own.y, inText ? 1 : 0);
  if (obj->IsActive()) obj->UpdateCaret(view);
}

void CSelectTool::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  // Without the capture the drag is not ours to finish, so nothing is moved or resized, but the
  // flags below are still cleared.
  if (view->HasCapture()) {
    // The outline is erased before the objects change, because it is drawn from the objects and
    // would no longer match the one on the screen.
    if (s_nSelectMode != kSelectRubberBand && s_bFeedbackShown) DrawFeedback(view, s_ptPrev);
    if (s_nSelectMode != kSelectRubberBand) s_bFeedbackShown = 0;
    if (s_nSelectMode == kSelectRubberBand)
      EndRubberBand(view);
    else if (s_nSelectMode == kSelectMove)
      EndMove(view, point);
    else if (s_nSelectMode == kSelectSize)
      EndResize(view, point);
  }
  // The copies count as inserted where they ended: one undo takes them away.
  if (s_bCopying) view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, view->Selection());
  s_bCopying = 0;
  s_bCreating = 0;
  if (CBasicObj* single = SingleSelected(view)) single->OnLButtonUp(view, flags, ObjectPoint(single, point));
  CDrawTool::OnLButtonUp(view, flags, point);
}

void CSelectTool::OnRButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  s_nSelectMode = kSelectNone;
  // A press on the lone selected object's frame is noted in s_bFrameRightClick and leaves the
  // selection as it is.
  if (CBasicObj* single = SingleSelected(view)) {
    s_bFrameRightClick = 0;
    const CPoint own = ObjectPoint(single, point);
    if (single->GetBoundRect().PtInRect(own)) {
      single->OnRButtonDown(view, flags, point);
      if (single->IsActive() || single->IsInTextRun()) return;
    }
    if (single->HitTest(view, own, kSizingHandles) == CBasicObj::kBorderHandle) {
      s_bFrameRightClick = 1;
      return;
    }
  } else {
    s_bFrameRightClick = 0;
  }
  CBasicObj* hit = view->HitTestSelection(point);
  if (hit == nullptr && view->GetCurrentPage() != nullptr) hit = view->GetCurrentPage()->ObjectAt(view, point);
  if (hit == nullptr)
    view->Select(nullptr, false);
  else if (!view->IsObjectSelected(hit))
    view->Select(hit, false);
}

void CSelectTool::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  // With Shift a double click takes the object under the cursor out of the selection; otherwise a
  // lone selected object receives it in its own coordinates.
  if ((flags & kMouseShift) != 0) {
    if (view->GetCurrentPage() != nullptr)
      if (CBasicObj* hit = view->GetCurrentPage()->ObjectAt(view, point)) view->Deselect(hit);
  } else if (CBasicObj* single = SingleSelected(view)) {
    single->OnLButtonDblClk(view, flags, ObjectPoint(single, point));
  }
  CDrawTool::OnLButtonDblClk(view, flags, point);
}
