// Equal spacing and equal sizes of the selected objects, each one undo record.

#include "view/ArrangeCommands.h"

#include <algorithm>
#include <climits>

#include "model/BasicObj.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr size_t kMinForSpacing = 3;
constexpr size_t kMinForSizes = 2;

// Orders by the left (or top) edge, as a stable exchange sort would.
std::vector<CBasicObj*> OrderedAlong(const std::vector<CBasicObj*>& objects, bool vertical) {
  // Sorting works on a copy, so the selection itself keeps its order; objects with equal edges
  // stay in selection order.
  std::vector<CBasicObj*> ordered = objects;
  std::stable_sort(ordered.begin(), ordered.end(), [vertical](const CBasicObj* a, const CBasicObj* b) {
    return vertical ? a->GetRect().top < b->GetRect().top : a->GetRect().left < b->GetRect().left;
  });
  return ordered;
}
}  // namespace

// OnUpdateNeedsTwo is mapped by a range of ids, so ID_SAME_HEIGHT gets it only while its value
// lies between ID_SAME_WIDTH and ID_SAME_SIZE.
BEGIN_MESSAGE_MAP(CArrangeCommands, CViewCommandGroup)
  ON_COMMAND(ID_SAME_HOR_SPACING, &CArrangeCommands::OnSameHorSpacing)
  ON_COMMAND(ID_SAME_VER_SPACING, &CArrangeCommands::OnSameVerSpacing)
  ON_COMMAND(ID_SAME_WIDTH, &CArrangeCommands::OnSameWidth)
  ON_COMMAND(ID_SAME_HEIGHT, &CArrangeCommands::OnSameHeight)
  ON_COMMAND(ID_SAME_SIZE, &CArrangeCommands::OnSameSize)
  ON_UPDATE_COMMAND_UI(ID_SAME_HOR_SPACING, &CArrangeCommands::OnUpdateNeedsThree)
  ON_UPDATE_COMMAND_UI(ID_SAME_VER_SPACING, &CArrangeCommands::OnUpdateNeedsThree)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SAME_WIDTH, ID_SAME_SIZE, &CArrangeCommands::OnUpdateNeedsTwo)
END_MESSAGE_MAP()

void CArrangeCommands::OnUpdateNeedsThree(CCmdUI* cmdUi) { cmdUi->Enable(m_view.Selection().size() >= kMinForSpacing); }
void CArrangeCommands::OnUpdateNeedsTwo(CCmdUI* cmdUi) { cmdUi->Enable(m_view.Selection().size() >= kMinForSizes); }

void CArrangeCommands::SpaceSelectionEqually(bool vertical) {
  // This test also protects the division below, whose divisor is the selection size less one.
  if (m_view.Selection().size() < kMinForSpacing) return;
  int lowEdge = INT_MAX, highEdge = INT_MIN, sum = 0;
  for (const CBasicObj* obj : m_view.Selection()) {
    const CRect r = obj->GetRect();
    lowEdge = std::min(lowEdge, vertical ? r.top : r.left);
    highEdge = std::max(highEdge, vertical ? r.bottom : r.right);
    sum += vertical ? r.Height() : r.Width();
  }
  // The outer edges stay the frame and the free room is shared out. Widths of 10 at left edges 0,
  // 15 and 50 span 60, leaving 30 for two gaps of 15, so the middle object moves to 25.
  // Overlapping objects can make the gap negative, and a remainder of the division is dropped.
  const int gap = (highEdge - lowEdge - sum) / int(m_view.Selection().size() - 1);
  std::vector<CBasicObj*> ordered = OrderedAlong(m_view.Selection(), vertical);
  std::vector<CSize> offsets{CSize(0, 0)};
  for (size_t i = 1; i < ordered.size(); ++i) {
    CBasicObj* obj = ordered[i];
    // The previous object has already been moved here, so each shift builds on final positions and
    // the loop must run in sorted order.
    const CRect before = ordered[i - 1]->GetRect();
    const CRect r = obj->GetRect();
    const int shift = (vertical ? before.bottom + gap - r.top : before.right + gap - r.left);
    m_view.InvalidateObject(obj, 0);
    obj->OffsetRect(vertical ? 0 : shift, vertical ? shift : 0);
    m_view.InvalidateObject(obj, 0);
    offsets.push_back(vertical ? CSize(0, shift) : CSize(shift, 0));
  }
  // Entry i of offsets belongs to entry i of ordered; the zero put in first stands for the object
  // that does not move.
  m_view.UndoManager().RecordPositions(UndoMode::NewEdit, ordered, offsets);
  m_view.SetModified();
}

void CArrangeCommands::SizeSelectionEqually(bool width, bool height) {
  if (m_view.Selection().size() < kMinForSizes) return;
  // Only the extremes count: widths 40, 50 and 101 give (101 + 40) / 2 = 70, then a half of 35, so
  // each object becomes 70 wide.
  int maxW = INT_MIN, minW = INT_MAX, maxH = INT_MIN, minH = INT_MAX;
  for (const CBasicObj* obj : m_view.Selection()) {
    const CRect r = obj->GetRect();
    maxW = std::max(maxW, r.Width());
    minW = std::min(minW, r.Width());
    maxH = std::max(maxH, r.Height());
    minH = std::min(minH, r.Height());
  }
  // Half of the mean, each halving truncated.
  const int halfW = (maxW + minW) / 2 / 2;
  const int halfH = (maxH + minH) / 2 / 2;
  // Recorded before the loop, while the objects still have their old rectangles.
  m_view.UndoManager().RecordSameSize(UndoMode::NewEdit, m_view.Selection());
  for (CBasicObj* obj : m_view.Selection()) {
    const CRect old = obj->GetRect();
    CRect r = old;
    if (width) {
      const int centre = (r.left + r.right) / 2;
      r.left = centre - halfW;
      r.right = centre + halfW;
    }
    if (height) {
      const int centre = (r.top + r.bottom) / 2;
      r.top = centre - halfH;
      r.bottom = centre + halfH;
    }
    // Invalidated before and after the change, so that both the old and the new area are
    // repainted.
    m_view.InvalidateObject(obj, 0);
    obj->SetRect(r);
    obj->OnSizeChanged(&m_view, old);
    m_view.InvalidateObject(obj, 0);
  }
  m_view.SetModified();
}
