/*
 * Keeps a window's pixels, caret, timers and menus in memory. InvalidateRect collects rectangles
 * and UpdateWindow turns them into one OnPaint call that draws into the retained image. The caret
 * is never drawn there; Screen lays it over a result of its own.
 */
#include "tests/support/HeadlessWindowServices.h"

CHeadlessWindowServices::CHeadlessWindowServices(CWindowEvents* events, CSize size, CPoint origin)
    : m_events(events), m_pixels(size.cx, size.cy), m_origin(origin) {}

CRect CHeadlessWindowServices::GetClientRect() const { return CRect(0, 0, m_pixels.Width(), m_pixels.Height()); }

void CHeadlessWindowServices::InvalidateRect(const CRect* rect, bool erase) {
  CRect rc = rect ? *rect : GetClientRect();
  // Recorded as asked for, before clipping, so a request wholly outside the client area is still
  // listed though it causes no painting.
  m_invalidations.push_back({rc, erase});
  CRect clipped;
  if (clipped.IntersectRect(rc, GetClientRect())) {
    m_pending.push_back(clipped);
    m_pendingErase.push_back(erase);
  }
}

void CHeadlessWindowServices::UpdateWindow() {
  if (m_pending.empty()) return;
  CRgn invalid = CRgn::FromRects(m_pending);
  std::vector<CRect> toErase;
  for (size_t i = 0; i < m_pending.size(); ++i)
    if (m_pendingErase[i]) toErase.push_back(m_pending[i]);
  // Emptied before OnPaint runs, so that what the handler invalidates stays pending for the next
  // UpdateWindow.
  m_pending.clear();
  m_pendingErase.clear();
  CImageDC dc(m_pixels);
  dc.SelectClipRgn(&invalid);
  // Just the rectangles that asked for erasing turn white; the others keep their old pixels under
  // the new painting.
  dc.FillRgn(CRgn::FromRects(toErase), CBrush(RGB(255, 255, 255)));
  if (m_events) m_events->OnPaint(dc, invalid.GetBox());
}

std::unique_ptr<CDC> CHeadlessWindowServices::GetClientDC() { return std::make_unique<CImageDC>(m_pixels); }

void CHeadlessWindowServices::CreateCaret(int width, int height) {
  m_caretExists = true;
  m_caretHide = 1;  // created hidden
  m_caretSize = CSize(width, height);
}

void CHeadlessWindowServices::DestroyCaret() {
  m_caretExists = false;
  m_caretHide = 0;
}

void CHeadlessWindowServices::SetCaretPos(CPoint p) { m_caretPos = p; }

void CHeadlessWindowServices::ShowCaret() {
  // Hides add up: after two HideCaret calls two ShowCaret calls are needed. The count stops at
  // zero, so surplus shows do not offset a later hide.
  if (m_caretHide > 0) --m_caretHide;
}

void CHeadlessWindowServices::HideCaret() {
  if (m_caretExists) ++m_caretHide;
}

short CHeadlessWindowServices::GetKeyState(int vk) const {
  auto it = m_keys.find(vk);
  // The high bit makes the short negative, which is how callers of GetKeyState recognise a key
  // held down.
  return it != m_keys.end() && it->second ? short(0x8000) : 0;
}

UINT CHeadlessWindowServices::TrackPopupMenu(const CMenuData& menu, CPoint screen) {
  m_shownMenus.push_back({menu, screen});
  if (m_popupAnswers.empty()) return 0;
  UINT id = m_popupAnswers.front();
  m_popupAnswers.pop_front();
  return id;
}

bool CHeadlessWindowServices::FireTimer(UINT id) {
  if (!m_timers.count(id)) return false;
  // The timer stays set after firing, so it can fire again until the handler or a test kills it.
  if (m_events) m_events->OnTimer(id);
  return true;
}

CDib CHeadlessWindowServices::Screen() const {
  CDib screen = m_pixels;
  if (IsCaretVisible()) {
    for (int y = m_caretPos.y; y < m_caretPos.y + m_caretSize.cy; ++y)
      for (int x = m_caretPos.x; x < m_caretPos.x + m_caretSize.cx; ++x) {
        COLORREF c = screen.GetPixel(x, y);
        // Inverts the colour bits, so white becomes black; positions that read as kNoColor are
        // skipped.
        if (c != kNoColor) screen.SetPixel(x, y, c ^ 0xffffff);
      }
  }
  return screen;
}
