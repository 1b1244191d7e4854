/*
 * Keeps an editing view's selection, current tool and page, and turns page lengths into window
 * pixels for repainting. A document rectangle is scaled by zoom and resolution, moved by the page
 * origin and then the layout origin, and reaches the window through InvalidateClientRect, which
 * passes it on or gathers it while a repaint hold lasts. Window calls do nothing or give a neutral
 * answer until a window is attached.
 */
#include "model/ViewServices.h"

#include <algorithm>
#include <cstdlib>

#include "model/BasicObj.h"
#include "model/BodyTextTool.h"
#include "model/DrawTool.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/DC.h"

namespace {
// number * numerator / denominator rounded half away from zero, as MulDiv,
// with the product kept in 64 bits so that zoom times length cannot overflow.
int MulDiv64(long long number, long long numerator, long long denominator) {
  // ScaleToDoc gets this -1, MulDiv's answer for a zero divisor, when the zoom or resolution is 0.
  if (denominator == 0) return -1;
  const long long product = number * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const long long a = std::llabs(product);
  const long long d = std::llabs(denominator);
  // Division truncates towards zero, so half the divisor is added to the magnitude and the sign is
  // put back afterwards: 5 / 2 gives (5 + 1) / 2 = 3, and -5 / 2 gives -3.
  const long long q = (a + d / 2) / d;
  return int(negative ? -q : q);
}

// How much wider than its rectangle a document area is invalidated.
constexpr int kInvalidateSlackPx = 5;
}  // namespace

CViewServices::CViewServices() {
  m_undoManager.SetOwner(this);
  m_undoManager.LoadDepthFromProfile();
}

// The history goes first: its records refer to the document the view shows.
CViewServices::~CViewServices() {
  m_undoManager.ClearUndo();
  m_undoManager.ClearRedo();
}

void CViewServices::SetTextTool(std::unique_ptr<CDrawTool> tool) {
  // The assignment below destroys the old tool, so a current-tool pointer to it is dropped first;
  // this bypasses SetCurrentTool, and LeaveTextEdit is not called.
  if (m_pCurrentTool != nullptr && m_pCurrentTool == m_pTextTool.get()) m_pCurrentTool = nullptr;
  m_pTextTool = std::move(tool);
}

CTablePage* CViewServices::AppendPage() {
  if (m_pWorkForm == nullptr) return nullptr;
  CTablePage* page = m_pWorkForm->AppendPage(this);
  m_pWorkForm->RenumberColumns();
  InvalidateObject(page, 0);
  // Mode and percent are unchanged; the call gives an overriding view the chance to lay its pages
  // out with the new one.
  SetZoom(m_nZoomMode, m_nZoom);
  return page;
}

int CViewServices::GetProtectMode() const {
  return m_pDocument != nullptr ? m_pDocument->m_nProtectMode : kProtectNone;
}

void CViewServices::SetModified() const {
  if (m_pDocument != nullptr) m_pDocument->SetModified(1);
}

void CViewServices::SetCurrentPage(CTablePage* page, int notify) {
  if (page == nullptr || page == m_pPage) return;
  m_pPage = page;
  if (notify == 1) NotifyUpdateRuler();
}

bool CViewServices::IsObjectSelected(const CBasicObj* obj) const {
  return obj != nullptr && std::find(m_selection.begin(), m_selection.end(), obj) != m_selection.end();
}

void CViewServices::Select(CBasicObj* obj, bool add) {
  if (!add) m_selection.clear();
  if (obj != nullptr && !IsObjectSelected(obj)) m_selection.push_back(obj);
  if (obj != nullptr) SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
}

void CViewServices::SetCurrentTool(CDrawTool* tool) {
  if (tool == m_pCurrentTool) return;
  if (m_pCurrentTool != nullptr && m_pCurrentTool == m_pTextTool.get()) {
    // Runs while the text tool is still the current tool; the switch follows once editing has
    // ended.
    if (IBodyTextTool* text = BodyTextToolOf(this)) text->LeaveTextEdit(this);
  }
  m_pCurrentTool = tool;
}

int CViewServices::ScaleToPixels(int length) const { return MulDiv64(1LL * m_nZoom * length, m_nResolution, 25400); }

// Rounding makes the round trip inexact: at zoom 100 and 96 dpi a length of 2 becomes 1 pixel,
// which comes back as 3.
int CViewServices::ScaleToDoc(int lengthPx) const { return MulDiv64(lengthPx, 25400, 1LL * m_nZoom * m_nResolution); }

CPoint CViewServices::PointToPixels(CPoint point) const { return {ScaleToPixels(point.x), ScaleToPixels(point.y)}; }

CRect CViewServices::RectToPixels(const CRect& rect) const {
  return {ScaleToPixels(rect.left), ScaleToPixels(rect.top), ScaleToPixels(rect.right), ScaleToPixels(rect.bottom)};
}

CPoint CViewServices::PointToDoc(CPoint pointPx) const { return {ScaleToDoc(pointPx.x), ScaleToDoc(pointPx.y)}; }

CPoint CViewServices::GetPageOrigin(const CTablePage* page) const {
  for (const auto& [placed, origin] : m_pageOrigins)
    if (placed == page) return origin;
  return {};
}

void CViewServices::SetPageOrigin(const CTablePage* page, CPoint originPx) {
  for (auto& [placed, origin] : m_pageOrigins)
    if (placed == page) {
      origin = originPx;
      return;
    }
  m_pageOrigins.emplace_back(page, originPx);
}

CPoint CViewServices::PageToLayoutPoint(CPoint pointPx, const CTablePage* page) const {
  const CPoint origin = GetPageOrigin(page != nullptr ? page : m_pPage);
  return {pointPx.x + origin.x, pointPx.y + origin.y};
}

CRect CViewServices::PageToLayoutRect(const CRect& rectPx, const CTablePage* page) const {
  CRect r = rectPx;
  const CPoint origin = GetPageOrigin(page != nullptr ? page : m_pPage);
  r.OffsetRect(origin.x, origin.y);
  return r;
}

CPoint CViewServices::LayoutToClientPoint(CPoint pointPx) const {
  return {pointPx.x + m_ptLayoutOrigin.x, pointPx.y + m_ptLayoutOrigin.y};
}

CRect CViewServices::LayoutToClientRect(const CRect& rectPx) const {
  CRect r = rectPx;
  r.OffsetRect(m_ptLayoutOrigin.x, m_ptLayoutOrigin.y);
  return r;
}

void CViewServices::InvalidateObject(CBasicObj* obj, int margin) {
  if (m_bInvalidationEnabled && HasWindow() && obj != nullptr) obj->Invalidate(this, margin);
}

void CViewServices::SetInvalidationEnabled(bool on) {
  m_bInvalidationEnabled = on;
  // Rectangles dropped while it was off were not recorded, so the whole client area is repainted.
  if (on && HasWindow()) InvalidateClientRect(nullptr, true);
}

void CViewServices::InvalidateDocRect(const CRect& rect) {
  if (!m_bInvalidationEnabled) return;
  CRect r = rect;
  // Inflating a rectangle with swapped edges would shrink it, so the edges are ordered first.
  r.NormalizeRect();
  // At zoom 100 and 96 dpi, (0, 0, 254, 254) becomes (0, 0, 96, 96); a page origin of (10, 20) and
  // a layout origin of (0, -50) then move it to (10, -30, 106, 66).
  r = LayoutToClientRect(PageToLayoutRect(RectToPixels(r)));
  if (m_bInitialised) r.InflateRect(kInvalidateSlackPx, kInvalidateSlackPx);
  m_bHasInvalidAreas = true;
  InvalidateClientRect(&r, false);
}

CRect CViewServices::GetClientRect() const { return m_pWindow != nullptr ? m_pWindow->GetClientRect() : CRect(); }

void CViewServices::InvalidateClientRect(const CRect* rectPx, bool erase) {
  if (m_pWindow == nullptr) return;
  if (m_nRepaintHolds == 0) {
    m_pWindow->InvalidateRect(rectPx, erase);
    return;
  }
  SHeldRepaint& held = m_heldRepaint;
  // Once whole is set the gathered rectangle no longer matters; until then it grows to the box
  // round both, so (0, 0, 10, 10) and (50, 50, 60, 60) repaint (0, 0, 60, 60).
  if (rectPx == nullptr) held.whole = true;
  else held.rect.UnionRect(held.rect, *rectPx);
  held.any = true;
  held.erase = held.erase || erase;
}

CViewServices::CRepaintHold::~CRepaintHold() {
  // Holds may nest, and only the last to end goes on. The count must drop before the call below,
  // or that call would gather the rectangle again instead of reaching the window.
  if (--m_view.m_nRepaintHolds > 0) return;
  const SHeldRepaint held = std::exchange(m_view.m_heldRepaint, SHeldRepaint{});
  if (held.any) m_view.InvalidateClientRect(held.whole ? nullptr : &held.rect, held.erase);
}

std::unique_ptr<CDC> CViewServices::GetClientDC() {
  return m_pWindow != nullptr ? m_pWindow->GetClientDC() : nullptr;
}

void CViewServices::SetCursor(const CCursorId& cursor) {
  if (m_pWindow != nullptr) m_pWindow->SetCursor(cursor);
}

void CViewServices::SetCapture() {
  if (m_pWindow != nullptr) m_pWindow->SetCapture();
}

void CViewServices::ReleaseCapture() {
  if (m_pWindow != nullptr) m_pWindow->ReleaseCapture();
}

bool CViewServices::HasCapture() const { return m_pWindow != nullptr && m_pWindow->HasCapture(); }

short CViewServices::GetKeyState(int vk) const { return m_pWindow != nullptr ? m_pWindow->GetKeyState(vk) : 0; }

void CViewServices::SetTimer(UINT id, UINT elapseMs) {
  if (m_pWindow != nullptr) m_pWindow->SetTimer(id, elapseMs);
}

bool CViewServices::KillTimer(UINT id) { return m_pWindow != nullptr && m_pWindow->KillTimer(id); }

CPoint CViewServices::GetCursorClientPos() const {
  return m_pWindow != nullptr ? m_pWindow->ScreenToClient(m_pWindow->GetCursorPos()) : CPoint();
}
