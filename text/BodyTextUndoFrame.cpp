/*
 * Surrounds the replay of a text edit with the view work it needs. The constructor prepares the
 * view and notes the page count, and the destructor compares it and settles the view, so the
 * replay must run while the frame is alive. The view must not be null.
 */
#include "text/BodyTextUndoFrame.h"

#include <algorithm>

#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {
int PageCountOf(CViewServices* view) {
  const CWorkForm* form = view->GetCurrentWorkForm();
  return form != nullptr ? form->GetPageCount() : 0;
}
}  // namespace

CBodyTextFrame::CBodyTextFrame(CViewServices* view, CTextTool* tool, Finish finish)
    : m_pView(view), m_pTool(tool), m_finish(finish), m_nPages(PageCountOf(view)) {
  view->SetCursor(CCursorId::System(IDC_WAIT));
  view->Select(nullptr, false);
  view->SetCurrentTool(tool);
}

CBodyTextFrame::~CBodyTextFrame() {
  // Going from 3 pages to 4 applies the current zoom mode and factor again; an equal count skips
  // it.
  if (m_finish == Finish::kFull && PageCountOf(m_pView) != m_nPages)
    m_pView->SetZoom(m_pView->GetZoomMode(), m_pView->GetZoom());
  m_pView->EnsureVisible(nullptr);
  if (m_finish == Finish::kFull) m_pTool->PickUpCaretFormat(m_pView);
}

void ReflowAndInvalidate(CViewServices* view, int id, int fromRow) {
  if (CTextObj* column = CTextTool::ColumnOf(view, id)) {
    // A row before the first, such as -1, counts as row 0.
    column->Reflow(view, std::max(0, fromRow), false);
    view->InvalidateObject(column, 0);
  }
}

void SelectOrPlace(CViewServices* view, CTextTool& tool, int start, int end) {
  tool.SetCaretIndex(view, end);
  if (start == end) {
    tool.CancelSelection(view, true);
    tool.UpdateCaret(view);
    return;
  }
  tool.SetAnchorIndex(view, start);
  tool.SetExtentIndex(view, end);
  if (CWindowServices* window = view->GetWindow()) window->HideCaret();
}
