/*
 * Drives a popup from opening to its single ending, leaving layout, values and entry drawing to
 * the derived class. Mouse moves and arrow keys go through SetHot, which updates the value and
 * reports it. Release, keys, an outside press, cancel mode, EndOn and Abandon all meet in End,
 * which reports once, lets go of the owner and destroys the window. That destruction deletes the
 * object, so a popup must come from new, and its members are off limits once End has returned.
 */
#include "dialogs/controls/PickerPopup.h"

#include "platform/DC.h"
#include "platform/Edges.h"
#include "platform/Gb2312.h"
#include "platform/LogFont.h"
#include "platform/MessageMap.h"
#include "platform/PaintDC.h"
#include "platform/SystemMetrics.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"

BEGIN_MESSAGE_MAP(CPickerPopup, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

LOGFONT PickerMessageFont() {
  LOGFONT lf;
  lf.lfHeight = -12;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = Utf8ToGb2312("宋体");
  return lf;
}

CPickerPopup::CPickerPopup(DWORD opening) : m_opening(opening), m_current(opening) {}

CRect CPickerPopup::Place(const CRect& picker, CSize size, CSize screen) {
  CRect r(picker.left, picker.bottom, picker.left + size.cx, picker.bottom + size.cy);
  // On an 800 by 600 screen, a popup of 100 by 80 for a picker at 750, 560 to 590 starts as 750,
  // 590, 850, 670. It moves left by 50, then up by 110, and ends with its bottom at 560, the
  // picker's top.
  if (r.right > screen.cx) r.OffsetRect(screen.cx - r.right, 0);
  // Tested after the right side, so a popup wider than the screen keeps its left edge in view.
  if (r.left < 0) r.OffsetRect(-r.left, 0);
  if (r.bottom > screen.cy) r.OffsetRect(0, picker.top - size.cy - r.top);
  return r;
}

bool CPickerPopup::Open(IPickerPopupOwner& owner, const CRect& pickerScreen) {
  const CSize screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  m_nChosen = ChosenEntry();
  SetBackgroundColor(Background());
  if (!Create(WS_VISIBLE, Place(pickerScreen, Size(), screen), nullptr, 0, std::string(), 0)) return false;
  // Set once the window exists, so a failed opening reports nothing.
  m_pOwner = &owner;
  // With the capture, presses outside the popup arrive here too, and OnLButtonDown can cancel on
  // them.
  SetCapture();
  SetFocus();
  return true;
}

void CPickerPopup::Abandon() {
  // End reports only to an owner, so clearing it first keeps the cancel silent.
  m_pOwner = nullptr;
  End(false);
}

void CPickerPopup::PostNcDestroy() { delete this; }

// The paint fills the whole popup: erasing first would only fill it twice.
bool CPickerPopup::OnEraseBkgnd(CDC*) { return true; }

void CPickerPopup::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CPickerPopup::Draw(CDC& dc) const {
  // By its own size: a popup not yet shown has no window to ask.
  const CRect client(CPoint(0, 0), Size());
  dc.FillSolidRect(client, Background());
  // These two have negative numbers and are not part of the loop over the boxes; a popup without
  // them answers false in HasEntry.
  for (int entry : {kDefaultEntry, kCustomEntry}) {
    if (HasEntry(entry) && dc.RectVisible(EntryRect(entry))) DrawEntry(dc, entry, entry == m_nHot, entry == m_nChosen);
  }
  for (int entry = 0; entry < EntryCount(); ++entry) {
    if (dc.RectVisible(EntryRect(entry))) DrawEntry(dc, entry, entry == m_nHot, entry == m_nChosen);
  }
  CRect edge = client;
  DrawEdge(dc, edge, EDGE_RAISED, BF_RECT);
}

void CPickerPopup::DrawEntryState(CDC& dc, const CRect& r, bool hot, bool chosen, COLORREF ground,
                                  COLORREF chosenGround) {
  // Hot wins over chosen: an entry that is both gets the plain ground and the raised edge.
  dc.FillSolidRect(r, chosen && !hot ? chosenGround : ground);
  CRect edge = r;
  if (hot)
    DrawEdge(dc, edge, EDGE_RAISED, BF_RECT);
  else if (chosen)
    DrawEdge(dc, edge, EDGE_SUNKEN, BF_RECT);
}

void CPickerPopup::SetHot(int entry) {
  // The owner hears of real changes only, and an entry the popup does not offer leaves the hot one
  // as it was.
  if (entry == m_nHot || !HasEntry(entry)) return;
  if (HasEntry(m_nHot)) {
    const CRect old = EntryRect(m_nHot);
    // Just the old and the new entry are repainted, not the whole palette.
    InvalidateRect(&old, false);
  }
  m_nHot = entry;
  const CRect now = EntryRect(entry);
  InvalidateRect(&now, false);
  m_current = ValueOf(entry);
  if (m_pOwner) m_pOwner->OnPopupNote(EPickerNote::kSelChange, m_current);
}

void CPickerPopup::OnMouseMove(UINT, CPoint point) {
  // ValueOnOk may run a dialog while the popup is ending, and moves arriving then must not change
  // the value.
  if (m_bEnding) return;
  const int entry = EntryAt(point);
  if (entry != kNoEntry) SetHot(entry);
}

// A press outside ends the popup as a click elsewhere would.
void CPickerPopup::OnLButtonDown(UINT, CPoint point) {
  if (!GetClientRect().PtInRect(point)) End(false);
}

// A release inside takes the current value even between entries; one outside cancels.
void CPickerPopup::OnLButtonUp(UINT, CPoint point) { End(GetClientRect().PtInRect(point)); }

void CPickerPopup::OnKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_RETURN:
    case VK_SPACE: End(true); return;
    case VK_ESCAPE: End(false); return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    // Before any entry is hot, NextEntry is given kNoEntry and has to cope with it.
    case VK_DOWN: SetHot(NextEntry(m_nHot, key)); return;
    default: return;
  }
}

void CPickerPopup::OnKillFocus(CWnd*) {
  if (HasCapture()) ReleaseCapture();
}

// The application lost the user (activation, a modal run): cancel.
void CPickerPopup::OnCancelMode() {
  if (!m_bEnding) End(false);
}

bool CPickerPopup::EndOn(int entry) {
  // Kept in a local, since the object may be deleted by the time End returns.
  const bool offered = HasEntry(entry);
  if (offered) SetHot(entry);
  End(offered);
  return offered;
}

void CPickerPopup::End(bool ok) {
  if (m_bEnding) return;
  // Set before the steps below, which can lead back here, for instance through OnCancelMode; the
  // second call then returns at once.
  m_bEnding = true;
  if (HasCapture()) ReleaseCapture();
  // Cancelling returns to the value the popup opened with, whatever was hot meanwhile.
  m_current = ok ? ValueOnOk() : m_opening;
  if (m_pOwner) m_pOwner->OnPopupNote(ok ? EPickerNote::kSelEndOk : EPickerNote::kSelEndCancel, m_current);
  m_pOwner = nullptr;
  // Leads to PostNcDestroy and so to the deletion of this object; nothing may follow it.
  DestroyWindow();
}
