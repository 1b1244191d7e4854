/*
 * Moves the selected objects into line with one another or with the paper, and changes an object's
 * place in the page's drawing order. The message map leads each command to Align or Restack; these
 * test protection, page and selection themselves, then change the objects, give the undo manager
 * what changed and tell the frame. The update handlers only decide whether a command is enabled,
 * and they do not look at the protection.
 */
#include "view/AlignCommands.h"

#include <algorithm>

#include "chart/TableChart.h"
#include "model/BasicObj.h"
#include "model/ObjectList.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

// Edge alignment needs two objects, because one alone already sits at its own edge; centring is
// measured against the paper, so one is enough.
BEGIN_MESSAGE_MAP(CAlignCommands, CViewCommandGroup)
  ON_COMMAND(ID_ALIGN_LEFT, &CAlignCommands::OnAlignLeft)
  ON_COMMAND(ID_ALIGN_HORZ_CENTER, &CAlignCommands::OnAlignHorzCenter)
  ON_COMMAND(ID_ALIGN_RIGHT, &CAlignCommands::OnAlignRight)
  ON_COMMAND(ID_ALIGN_TOP, &CAlignCommands::OnAlignTop)
  ON_COMMAND(ID_ALIGN_VERT_CENTER, &CAlignCommands::OnAlignVertCenter)
  ON_COMMAND(ID_ALIGN_BOTTOM, &CAlignCommands::OnAlignBottom)
  ON_COMMAND(ID_BRING_TO_TOP, &CAlignCommands::OnBringToTop)
  ON_COMMAND(ID_SEND_TO_BOTTOM, &CAlignCommands::OnSendToBottom)
  ON_COMMAND(ID_BRING_FORWARD, &CAlignCommands::OnBringForward)
  ON_COMMAND(ID_SEND_BACKWARD, &CAlignCommands::OnSendBackward)
  ON_UPDATE_COMMAND_UI(ID_ALIGN_LEFT, &CAlignCommands::OnUpdateNeedsTwo)
  ON_UPDATE_COMMAND_UI(ID_ALIGN_RIGHT, &CAlignCommands::OnUpdateNeedsTwo)
  ON_UPDATE_COMMAND_UI(ID_ALIGN_TOP, &CAlignCommands::OnUpdateNeedsTwo)
  ON_UPDATE_COMMAND_UI(ID_ALIGN_BOTTOM, &CAlignCommands::OnUpdateNeedsTwo)
  ON_UPDATE_COMMAND_UI(ID_ALIGN_HORZ_CENTER, &CAlignCommands::OnUpdateNeedsOne)
  ON_UPDATE_COMMAND_UI(ID_ALIGN_VERT_CENTER, &CAlignCommands::OnUpdateNeedsOne)
  ON_UPDATE_COMMAND_UI(ID_BRING_TO_TOP, &CAlignCommands::OnUpdateUpward)
  ON_UPDATE_COMMAND_UI(ID_BRING_FORWARD, &CAlignCommands::OnUpdateUpward)
  ON_UPDATE_COMMAND_UI(ID_SEND_TO_BOTTOM, &CAlignCommands::OnUpdateToBottom)
  ON_UPDATE_COMMAND_UI(ID_SEND_BACKWARD, &CAlignCommands::OnUpdateBackward)
END_MESSAGE_MAP()

void CAlignCommands::Align(Edge edge) {
  CTablePage* page = m_view.GetCurrentPage();
  if (m_view.GetProtectMode() != 0 || page == nullptr || m_view.Selection().empty()) return;
  // A copy, so that the moves and the undo record work from one fixed list, in which offsets[i]
  // belongs to objects[i].
  const std::vector<CBasicObj*> objects = m_view.Selection();
  // From the first object, so that objects left of or above the page's
  // origin align among themselves and not to it.
  CRect reference = objects.front()->GetBoundRect();
  for (const CBasicObj* obj : objects) {
    const CRect bound = obj->GetBoundRect();
    reference.left = std::min(reference.left, bound.left);
    reference.top = std::min(reference.top, bound.top);
    reference.right = std::max(reference.right, bound.right);
    reference.bottom = std::max(reference.bottom, bound.bottom);
  }
  const CRect all = GetObjectsBounds(objects);
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  const CSize paper = sheet != nullptr ? sheet->GetPageSize() : page->GetRect().Size();
  // One distance for the whole group, so its inner arrangement stays. On paper 800 wide, a group
  // from 100 to 300 moves by 400 - 200 = 200 and then spans 300 to 500.
  const CSize centring(paper.cx / 2 - (all.left + all.right) / 2, paper.cy / 2 - (all.top + all.bottom) / 2);
  std::vector<CSize> offsets;
  for (CBasicObj* obj : objects) {
    const CRect bound = obj->GetBoundRect();
    CSize offset;
    switch (edge) {
      case Edge::kLeft: offset = CSize(reference.left - bound.left, 0); break;
      // With the rightmost edge at 300, an object ending at 250 moves by 50.
      case Edge::kRight: offset = CSize(reference.right - bound.right, 0); break;
      case Edge::kTop: offset = CSize(0, reference.top - bound.top); break;
      case Edge::kBottom: offset = CSize(0, reference.bottom - bound.bottom); break;
      case Edge::kHorzCenter: offset = CSize(centring.cx, 0); break;
      case Edge::kVertCenter: offset = CSize(0, centring.cy); break;
    }
    obj->MoveBy(&m_view, offset.cx, offset.cy);
    offsets.push_back(offset);
  }
  m_view.UndoManager().RecordPositions(UndoMode::NewEdit, objects, offsets);
  m_view.TellFrameOfEdits();
}

void CAlignCommands::Restack(Layer layer) {
  CTablePage* page = m_view.GetCurrentPage();
  CBasicObj* obj = m_view.GetFirstSelected();
  if (m_view.GetProtectMode() != 0 || page == nullptr || obj == nullptr || !page->HoldsObject(obj)) return;
  std::vector<CBasicObj*> before;
  for (const auto& placed : page->Objects()) before.push_back(placed.get());
  std::vector<CBasicObj*> after = before;
  // HoldsObject above ensures that the search succeeds; the rotations below step to at + 1 and
  // need a real element.
  const auto at = std::find(after.begin(), after.end(), obj);
  switch (layer) {
    // The list runs from bottom to top. Raising B in A B C D gives A C D B, and the others keep
    // their order.
    case Layer::kToTop: std::rotate(at, at + 1, after.end()); break;
    // Lowering C in A B C D gives C A B D.
    case Layer::kToBottom: std::rotate(after.begin(), at, at + 1); break;
    case Layer::kForward:
      if (at + 1 != after.end()) std::iter_swap(at, at + 1);
      break;
    case Layer::kBackward:
      if (at != after.begin()) std::iter_swap(at, at - 1);
      break;
  }
  // The object was already at that end: no undo step is recorded and the document is not marked as
  // modified.
  if (after == before) return;
  page->SetDrawingOrder(after);
  m_view.UndoManager().RecordLayerOrder(UndoMode::NewEdit, {obj}, before, after);
  if (layer == Layer::kToTop || layer == Layer::kToBottom) m_view.Select(obj, false);
  m_view.InvalidateObject(obj, 0);
  m_view.SetModified();
  m_view.TellFrameOfEdits();
}

CBasicObj* CAlignCommands::SingleOnPage() const {
  CTablePage* page = m_view.GetCurrentPage();
  if (m_view.Selection().size() != 1 || page == nullptr || !page->HoldsObject(m_view.GetFirstSelected())) return nullptr;
  return m_view.GetFirstSelected();
}

void CAlignCommands::OnUpdateNeedsTwo(CCmdUI* cmdUI) { cmdUI->Enable(m_view.Selection().size() > 1); }

void CAlignCommands::OnUpdateNeedsOne(CCmdUI* cmdUI) { cmdUI->Enable(!m_view.Selection().empty()); }

void CAlignCommands::OnUpdateUpward(CCmdUI* cmdUI) {
  const CBasicObj* obj = SingleOnPage();
  // A non-null obj implies a current page, because SingleOnPage tests for one, so the page is not
  // tested again.
  cmdUI->Enable(obj != nullptr && !m_view.GetCurrentPage()->IsTopObject(obj));
}

void CAlignCommands::OnUpdateToBottom(CCmdUI* cmdUI) {
  const CBasicObj* obj = SingleOnPage();
  cmdUI->Enable(obj != nullptr && !m_view.GetCurrentPage()->IsBottomObject(obj));
}

void CAlignCommands::OnUpdateBackward(CCmdUI* cmdUI) {
  const CBasicObj* obj = SingleOnPage();
  // A CTableChart has this command disabled wherever it lies in the order; OnUpdateToBottom makes
  // no such exception.
  cmdUI->Enable(obj != nullptr && !m_view.GetCurrentPage()->IsBottomObject(obj) &&
                dynamic_cast<const CTableChart*>(obj) == nullptr);
}
