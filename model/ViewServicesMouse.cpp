// The view calls of the mouse tools: the cursor confinement, the selection
// searches and copies of a drag, and the page under the mouse.

#include <memory>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

// Selection calls work on m_selection, a list of borrowed pointers; the pages own the objects, so
// dropping one from the list deletes nothing. The cursor and conversion calls go to m_pWindow, and
// without a window they do nothing, answer false or return the point unchanged. Page lookup
// carries each page's rectangle out to client pixels, while ClientToPagePoint goes the other way,
// from client pixels to document units on one page.
void CViewServices::ClipCursor(const CRect* rectScreen) {
  if (m_pWindow != nullptr) m_pWindow->ClipCursor(rectScreen);
}

bool CViewServices::GetClipCursor(CRect* rectScreen) const {
  return m_pWindow != nullptr && m_pWindow->GetClipCursor(rectScreen);
}

CPoint CViewServices::ClientToScreen(CPoint pointPx) const {
  return m_pWindow != nullptr ? m_pWindow->ClientToScreen(pointPx) : pointPx;
}

CRect CViewServices::ClientToScreenRect(const CRect& rectPx) const {
  const CPoint topLeft = ClientToScreen(rectPx.TopLeft());
  const CPoint bottomRight = ClientToScreen(rectPx.BottomRight());
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CBasicObj* CViewServices::HitTestSelection(CPoint point) const {
  // Where selected objects overlap, the one earlier in the selection wins.
  for (CBasicObj* obj : m_selection)
    if (obj->GetRect().PtInRect(point)) return obj;
  return nullptr;
}

bool CViewServices::CloneSelection() {
  std::vector<CBasicObj*> copies;
  for (CBasicObj* obj : m_selection) {
    // An object without a page of its own is looked for on the current page.
    CTablePage* page = obj->GetPage() != nullptr ? obj->GetPage() : m_pPage;
    if (page == nullptr || !page->HoldsObject(obj)) continue;
    std::unique_ptr<CBasicObj> copy = obj->Clone();
    if (!copy) continue;
    // The pointer is taken before the move, because the page owns the copy afterwards.
    CBasicObj* borrowed = copy.get();
    if (page->AddObject(this, std::move(copy), false) == 0) continue;
    copies.push_back(borrowed);
  }
  // Leaving here keeps the old selection whole.
  if (copies.empty()) return false;
  // What moves and goes into the insertion record is only what was copied.
  for (CBasicObj* obj : m_selection) InvalidateObject(obj, 0);
  m_selection = std::move(copies);
  return true;
}

void CViewServices::SelectWithinRect(const CRect& rect, bool add) {
  // Clearing comes before the page test, so a sheet without a page still loses its old selection.
  if (!add) m_selection.clear();
  if (m_pPage == nullptr) return;
  for (const auto& obj : m_pPage->Objects())
    if (obj->IntersectsRect(this, rect) && !IsObjectSelected(obj.get())) m_selection.push_back(obj.get());
}

void CViewServices::Deselect(CBasicObj* obj) {
  std::erase(m_selection, obj);
  InvalidateObject(obj, 0);
}

CTablePage* CViewServices::PageFromPoint(CPoint pointPx) const {
  if (m_pWorkForm == nullptr) return nullptr;
  // Every page of a sheet has the sheet's page size.
  const CSize size = m_pWorkForm->GetPageSize();
  for (int i = 0; i < m_pWorkForm->GetPageCount(); ++i) {
    CTablePage* page = m_pWorkForm->GetPage(i);
    const CRect placed = LayoutToClientRect(PageToLayoutRect(RectToPixels(CRect(0, 0, size.cx, size.cy)), page));
    if (placed.PtInRect(pointPx)) return page;
  }
  return nullptr;
}

CPoint CViewServices::ClientToPagePoint(CPoint pointPx, const CTablePage* page) const {
  const CPoint origin = GetPageOrigin(page != nullptr ? page : m_pPage);
  // The origins are pixels and come off before the conversion: client x 500, layout origin 20 and
  // page origin 100 convert 380.
  return PointToDoc(CPoint(pointPx.x - m_ptLayoutOrigin.x - origin.x, pointPx.y - m_ptLayoutOrigin.y - origin.y));
}
