// Painting of a window: the update region, erase and paint into the retained
// image, scrolling the image, and the caret over the copy.

#include <algorithm>
#include <cstring>

#include "platform/MessageLoop.h"
#include "platform/PaintDC.h"
#include "platform/Wnd.h"
#include "platform/WndBackend.h"

// The size comes from m_rcWindow and the origin is 0,0, so the clipping below follows the window's
// rectangle and not the size of m_image.
CRect CWnd::GetClientRect() const { return CRect(0, 0, m_rcWindow.Width(), m_rcWindow.Height()); }

void CWnd::ResizeImage(CSize size) {
  const int w = std::max(1, size.cx), h = std::max(1, size.cy);
  // Both sides are at least 1, so an empty client area still has an image to draw into. An
  // unchanged size leaves pixels and update region alone.
  if (!m_image.IsEmpty() && m_image.Width() == w && m_image.Height() == h) return;
  CDib bigger(w, h, m_crBackground);
  if (!m_image.IsEmpty()) {
    const int cw = std::min(w, m_image.Width()), ch = std::min(h, m_image.Height());
    const uint32_t* src = m_image.Pixels();
    uint32_t* dst = bigger.MutablePixels();
    // Copied row by row because the two images differ in row length. Pixels beyond the old image
    // keep m_crBackground.
    for (int y = 0; y < ch; ++y) std::memcpy(dst + size_t(y) * w, src + size_t(y) * m_image.Width(), size_t(cw) * 4);
  }
  m_image = std::move(bigger);
  CRgn clipped;
  // Drops pending parts outside the client area. GetClientRect reads m_rcWindow, so that must hold
  // the new size before this runs.
  clipped.CombineRgn(m_updateRgn, CRgn::FromRect(GetClientRect()), RGN_AND);
  m_updateRgn = clipped;
}

void CWnd::InvalidateRect(const CRect* rect, bool erase) {
  InvalidateRgn(CRgn::FromRect(rect != nullptr ? *rect : GetClientRect()), erase);
}

// Nothing happens before creation or when the clipped region is empty; in both cases the erase
// flag stays as it was.
void CWnd::InvalidateRgn(const CRgn& rgn, bool erase) {
  if (!m_bCreated) return;
  CRgn clipped;
  if (clipped.CombineRgn(rgn, CRgn::FromRect(GetClientRect()), RGN_AND) == NULLREGION) return;
  CRgn combined;
  combined.CombineRgn(m_updateRgn, clipped, RGN_OR);
  m_updateRgn = combined;
  // Sticky: one invalidation that asks for erasing erases the whole update region.
  if (erase) m_bErase = true;
  CMessageLoop::Get().PaintNeeded();
}

void CWnd::ValidateRect(const CRect* rect) {
  if (rect == nullptr) {
    m_updateRgn = CRgn();
    m_bErase = false;
    return;
  }
  CRgn rest;
  rest.CombineRgn(m_updateRgn, CRgn::FromRect(*rect), RGN_DIFF);
  m_updateRgn = rest;
  // With nothing left to paint the erase request ends too, or a later invalidation without erasing
  // would still erase.
  if (m_updateRgn.IsEmpty()) m_bErase = false;
}

bool CWnd::GetUpdateRect(CRect* rect) const {
  const CRect box = m_updateRgn.GetBox();
  if (rect != nullptr) *rect = box;
  return !m_updateRgn.IsEmpty();
}

// Also for a hidden window: its image stays true to its content. The screen
// gets the copy before this returns.
void CWnd::UpdateWindow() {
  if (m_bCreated && !m_updateRgn.IsEmpty()) PaintNow(true);
}

void CWnd::PaintNow(bool presentNow) {
  // The region and the erase flag are taken over and cleared before any message goes out. What a
  // handler invalidates meanwhile then collects for the next paint instead of being wiped at the
  // end.
  m_paintRgn = m_updateRgn;
  m_updateRgn = CRgn();
  const bool erase = m_bErase;
  m_bErase = false;
  if (erase) {
    CImageDC dc(m_image);
    dc.SelectClipRgn(&m_paintRgn);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)), 0);
  }
  // Kept now, because m_paintRgn is emptied before the copy to the screen.
  const CRect painted = m_paintRgn.GetBox();
  SendMessage(WM_PAINT);
  m_paintRgn = CRgn();
  if (presentNow && m_backend && !painted.IsRectEmpty()) m_backend->PresentNow(painted);
  else Present(painted);
}

void CWnd::Present(const CRect& rc) {
  if (m_backend && !rc.IsRectEmpty()) m_backend->Present(rc);
}

std::unique_ptr<CDC> CWnd::GetClientDC() { return std::make_unique<CClientDC>(this); }

void CWnd::ScrollWindow(int dx, int dy, const CRect* rcScroll, const CRect* rcClip) {
  if (!m_bCreated || (dx == 0 && dy == 0)) return;
  const CRect client = GetClientRect();
  CRect area;
  if (!area.IntersectRect(rcScroll != nullptr ? *rcScroll : client, client)) return;
  CRect clip = area;
  if (rcClip != nullptr && !clip.IntersectRect(area, *rcClip)) return;
  // The pixels that stay visible after the move: the source moved, within clip.
  CRect moved = area;
  // With an area of rows 0 to 99 and dy 10, the moved rectangle covers rows 10 to 109 and dest
  // becomes rows 10 to 99; row 99 is read from row 89.
  moved.OffsetRect(dx, dy);
  CRect dest;
  const int w = m_image.Width();
  uint32_t* px = m_image.MutablePixels();
  if (dest.IntersectRect(moved, clip)) {
    const int rowBytes = dest.Width() * 4;
    auto copyRow = [&](int y) {
      std::memmove(px + size_t(y) * w + dest.left, px + size_t(y - dy) * w + (dest.left - dx), size_t(rowBytes));
    };
    // Moving down starts at the bottom row, moving up at the top one, so that no row is
    // overwritten before it has been read. memmove covers the overlap within a row when dy is 0.
    if (dy > 0) {
      for (int y = dest.bottom - 1; y >= dest.top; --y) copyRow(y);
    } else {
      for (int y = dest.top; y < dest.bottom; ++y) copyRow(y);
    }
  }
  // The update region inside the scrolled area moves along.
  CRgn inside, outside, shifted;
  inside.CombineRgn(m_updateRgn, CRgn::FromRect(area), RGN_AND);
  outside.CombineRgn(m_updateRgn, CRgn::FromRect(area), RGN_DIFF);
  inside.OffsetRgn(dx, dy);
  shifted.CombineRgn(inside, CRgn::FromRect(clip), RGN_AND);
  m_updateRgn.CombineRgn(outside, shifted, RGN_OR);
  // What the move uncovers.
  CRgn uncovered;
  // In the example above these are rows 0 to 9. A move farther than the area leaves dest empty,
  // and the whole clip is repainted.
  uncovered.CombineRgn(CRgn::FromRect(clip), CRgn::FromRect(dest), RGN_DIFF);
  if (!uncovered.IsEmpty()) InvalidateRgn(uncovered, true);
  if (m_bCaretExists && area.PtInRect(m_caretPos)) {
    m_caretPos.Offset(dx, dy);
    if (m_backend) m_backend->CaretChanged();
  }
  Present(clip);
}

// ---- the caret ----

void CWnd::CreateCaret(int width, int height) {
  m_bCaretExists = true;
  // One ShowCaret makes it visible.
  m_nCaretHide = 1;  // created hidden
  m_caretSize = CSize(std::max(1, width), std::max(1, height));
  if (m_backend) m_backend->CaretChanged();
}

void CWnd::DestroyCaret() {
  m_bCaretExists = false;
  m_nCaretHide = 0;
  if (m_backend) m_backend->CaretChanged();
}

void CWnd::SetCaretPos(CPoint p) {
  m_caretPos = p;
  if (m_backend) m_backend->CaretChanged();
}

void CWnd::ShowCaret() {
  // Hides add up and need as many shows, but the count stops at 0, so surplus shows are not saved
  // up against a later hide.
  if (m_nCaretHide > 0) --m_nCaretHide;
  if (m_backend) m_backend->CaretChanged();
}

void CWnd::HideCaret() {
  if (!m_bCaretExists) return;
  ++m_nCaretHide;
  if (m_backend) m_backend->CaretChanged();
}

bool CWnd::IsCaretVisible() const { return m_bCaretExists && m_nCaretHide == 0; }

// The caret is inverted in a copy only. m_image never holds it, so moving or hiding the caret
// needs no repaint.
CDib CWnd::GetScreenCopy() const {
  CDib screen = m_image;
  if (!IsCaretVisible()) return screen;
  CRect caret(m_caretPos, m_caretSize);
  CRect in;
  if (!in.IntersectRect(caret, GetClientRect())) return screen;
  uint32_t* px = screen.MutablePixels();
  for (int y = in.top; y < in.bottom; ++y)
    for (int x = in.left; x < in.right; ++x) px[size_t(y) * screen.Width() + x] ^= 0x00ffffffu;
  return screen;
}
