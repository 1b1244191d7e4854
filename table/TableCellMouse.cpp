// The mouse over a cell: its own text, or the embedded objects through the
// inner select tool while the cell is being edited.

#include <memory>

#include "model/InnerSelectTool.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"

namespace {
CPoint RelativeTo(const CRect& cell, CPoint point) { return CPoint(point.x - cell.left, point.y - cell.top); }
}  // namespace

CInnerSelectTool* CTableCell::GetInnerTool() {
  if (!IsActive()) {
    m_pInnerTool.reset();
    return nullptr;
  }
  if (!m_pInnerTool) m_pInnerTool = std::make_unique<CInnerSelectTool>(*this);
  return m_pInnerTool.get();
}

void CTableCell::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (GetLock() != 0) return;
  if (m_children.empty()) {
    CTextObj::OnLButtonDown(view, flags, point);
  } else if (CInnerSelectTool* tool = GetInnerTool()) {
    tool->OnLButtonDown(view, flags, RelativeTo(m_rect, point));
  }
}

void CTableCell::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (m_children.empty()) {
    CTextObj::OnLButtonUp(view, flags, point);
  } else if (CInnerSelectTool* tool = GetInnerTool()) {
    tool->OnLButtonUp(view, flags, RelativeTo(m_rect, point));
  }
}

void CTableCell::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (m_children.empty()) {
    CTextObj::OnMouseMove(view, flags, point);
  } else if (CInnerSelectTool* tool = GetInnerTool()) {
    tool->OnMouseMove(view, flags, RelativeTo(m_rect, point));
  }
}

void CTableCell::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (GetLock() != 0) return;
  if (m_children.empty()) {
    CTextObj::OnLButtonDblClk(view, flags, point);
    return;
  }
  if (!IsActive()) Activate(view);
  if (CInnerSelectTool* tool = GetInnerTool()) tool->OnLButtonDblClk(view, flags, RelativeTo(m_rect, point));
}
