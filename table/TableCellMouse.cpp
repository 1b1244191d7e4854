// The mouse over a cell: its own text, or the embedded objects through the
// inner select tool while the cell is being edited.

#include <memory>

#include "model/InnerSelectTool.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"

namespace {
// The check box square and the inner tool count from the cell's top-left corner, while mouse
// points arrive in the coordinates of m_rect.
CPoint RelativeTo(const CRect& cell, CPoint point) { return CPoint(point.x - cell.left, point.y - cell.top); }
// 是否修改表元公式？
constexpr char kAskEditFormula[] = "\xCA\xC7\xB7\xF1\xD0\xDE\xB8\xC4\xB1\xED\xD4\xAA\xB9\xAB\xCA\xBD\xA3\xBF";
// The view's formula input command.
constexpr UINT kFormulaInputCommand = 2981;
}  // namespace

CInnerSelectTool* CTableCell::GetInnerTool() {
  if (!IsActive()) {
    // An inactive cell keeps no tool. The null makes the mouse handlers below ignore the event
    // when the cell holds objects.
    DropInnerTool();
    return nullptr;
  }
  return &MakeInnerTool();
}

CInnerSelectTool& CTableCell::MakeInnerTool() {
  // A reference to the stored pointer, so the new tool is kept in the cell's options and later
  // calls get the same one.
  std::unique_ptr<CInnerSelectTool>& tool = EditOptions().innerTool;
  if (!tool) tool = std::make_unique<CInnerSelectTool>(*this);
  return *tool;
}

void CTableCell::DropInnerTool() {
  // The pointers are tested directly and EditOptions is not called, so that a cell without options
  // is not given any just to drop a tool it never had.
  if (m_pExtras != nullptr && m_pExtras->options != nullptr) m_pExtras->options->innerTool.reset();
}

void CTableCell::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (GetLock() != 0) return;
  if (GetKind() == kCellCheckBox || GetKind() == kCellRadio) {
    // For a cell at (500, 300) of 200 by 60, a click at (600, 330) becomes (100, 30), which is
    // inside (82, 13, 117, 48) and toggles. PtInRect leaves out the right and bottom edges, so x =
    // 117 misses. A miss also ends here and never reaches the text.
    if (GetCheckHitRect().PtInRect(RelativeTo(m_rect, point))) ToggleCheck(view);
    if (view != nullptr) view->InvalidateObject(this, 0);
    return;
  }
  if (!HasChildren()) {
    CTextObj::OnLButtonDown(view, flags, point);
  } else if (CInnerSelectTool* tool = GetInnerTool()) {
    tool->OnLButtonDown(view, flags, RelativeTo(m_rect, point));
  }
}

void CTableCell::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (!HasChildren()) {
    CTextObj::OnLButtonUp(view, flags, point);
  } else if (CInnerSelectTool* tool = GetInnerTool()) {
    tool->OnLButtonUp(view, flags, RelativeTo(m_rect, point));
  }
}

void CTableCell::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (!HasChildren()) {
    CTextObj::OnMouseMove(view, flags, point);
  } else if (CInnerSelectTool* tool = GetInnerTool()) {
    tool->OnMouseMove(view, flags, RelativeTo(m_rect, point));
  }
}

void CTableCell::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (GetLock() != 0) return;
  if (HasChildren()) {
    // Activation must come first, since GetInnerTool answers null for an inactive cell. The result
    // is still tested, because a check box or radio button does not become active.
    if (!IsActive()) Activate(view);
    if (CInnerSelectTool* tool = GetInnerTool()) tool->OnLButtonDblClk(view, flags, RelativeTo(m_rect, point));
    return;
  }
  // Only a cell without a formula opens its text on a double click; the steps below guard the
  // formula.
  if (GetFormula().empty()) {
    CTextObj::OnLButtonDblClk(view, flags, point);
    return;
  }
  // The open formula dialog takes the cell's reference instead.
  if (view != nullptr && view->GetFormulaInput() != nullptr) return;
  // A protected form may only refresh what reads the clock.
  if (view != nullptr && view->GetProtectMode() != kProtectNone) {
    if (HasDateFunction(GetFormula())) EvaluateFormula(view, 1);
    return;
  }
  if (AfxMessageBox(kAskEditFormula, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES && view != nullptr)
    view->PostCommand(CViewServices::CommandTarget::kView, kFormulaInputCommand);
}
