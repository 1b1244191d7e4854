/*
 * Builds a polyline click by click, keeping one extra last point that follows the mouse. A press
 * creates the object if needed, or leaves the following point where the last move put it, and adds
 * the next one; OnMouseMove drags it through the selection tool's shared handle number. Both ways
 * of ending drop the surplus point, refresh the bounds and call Finish. The page owns the
 * polyline, and m_pPolyLine is set only while drawing.
 */
#include "graphics/PolyLineTool.h"

#include <memory>

#include "graphics/PolyLine.h"
#include "graphics/SelectTool.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"

IMPLEMENT_SERIAL(CPolyLineTool, CDrawTool, 2000)

void CPolyLineTool::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  if (view == nullptr) return;
  if (m_pPolyLine == nullptr) {
    CTablePage* page = view->GetCurrentPage();
    if (page == nullptr) return;
    auto poly = std::make_unique<CPolyLine>(view->GetDocData(), CRect(point.x, point.y, point.x, point.y));
    if (m_nKind == kPolygonTool) poly->SetVariant(CPolyLine::kPolygon);
    if (m_nKind == kCurveTool) poly->SetVariant(CPolyLine::kOpenCurve);
    m_pPolyLine = poly.get();
    page->AddObject(view, std::move(poly), false);
    view->Select(m_pPolyLine, false);
    view->SetCurrentTool(this);
    m_pPolyLine->AddPoint(point, view);
  } else if (m_pPolyLine->GetPointCount() > 0 && point == m_pPolyLine->GetPoint(0)) {
    // Closed on its first point: the point that followed the mouse goes.
    view->ReleaseCapture();
    m_pPolyLine->TruncatePoints(m_pPolyLine->GetPointCount() - 1);
    // A press on the starting point right after the first one leaves a single point, which is no
    // line: the object is removed without an undo record. It leaves the selection first, as that
    // holds plain pointers.
    if (m_pPolyLine->GetPointCount() < 2) {
      auto& selection = view->Selection();
      std::erase(selection, m_pPolyLine);
      if (CTablePage* page = view->GetCurrentPage()) page->RemoveObject(view, m_pPolyLine, true);
      m_pPolyLine = nullptr;
      s_nKind = 0;
      view->SetCurrentTool(FindTool(kSelectTool));
      return;
    }
    m_pPolyLine->UpdateBounds(view);
    m_pPolyLine->Invalidate(view, 0);
    Finish(view);
    return;
  }
  // The point that follows the mouse until the next press, dragged by its handle.
  const CPoint following(point.x + 1, point.y);
  m_pPolyLine->AddPoint(following, view);
  CSelectTool::StartHandleDrag(m_pPolyLine->GetHandleCount(), following);
}

void CPolyLineTool::OnMouseMove(CViewServices* view, UINT, CPoint point) {
  if (view == nullptr) return;
  view->SetCursor(CCursorId::System(IDC_CROSS));
  if (m_pPolyLine != nullptr) m_pPolyLine->MoveHandleTo(CSelectTool::s_nDragHandle, point, view);
}

void CPolyLineTool::OnLButtonDblClk(CViewServices* view, UINT, CPoint) {
  if (view == nullptr || m_pPolyLine == nullptr) return;
  view->ReleaseCapture();
  // The double click's first press added a point of its own.
  if (m_pPolyLine->GetPointCount() > 2) {
    m_pPolyLine->TruncatePoints(m_pPolyLine->GetPointCount() - 1);
    // The dragged handle is the last point's number, so it falls with the count, from 3 to 2 for
    // example.
    --CSelectTool::s_nDragHandle;
    m_pPolyLine->UpdateBounds(view);
    m_pPolyLine->Invalidate(view, 0);
  }
  Finish(view);
}

void CPolyLineTool::Finish(CViewServices* view) {
  // The record is made from the selection, so this comes before the change of tool.
  view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, view->Selection());
  m_pPolyLine = nullptr;
  s_nKind = 0;
  view->SetCurrentTool(FindTool(kSelectTool));
}

void CPolyLineTool::Deactivate() {
  CDrawTool::Deactivate();
  m_pPolyLine = nullptr;
}
