/*
 * Opens a popup for a picker button and translates its steps into messages to the dialog. Mouse,
 * keys and OnUserPick all go through DropDown, after which the popup reports back through
 * OnPopupNote. An open popup destroys itself when it ends, so the button's pointer is a mere
 * reference that must be cleared at each ending. The new value is stored before the dialog is
 * told, so a handler can already read it from the button.
 */
#include "dialogs/controls/PickerButton.h"

#include <algorithm>

#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/Edges.h"
#include "platform/SystemMetrics.h"
#include "platform/VirtualKeys.h"

CPickerButton::~CPickerButton() { CloseAbandoning(); }

void CPickerButton::OnDialogClosing() { CloseAbandoning(); }

// The dialog may be on its way out: the popup goes telling nobody.
void CPickerButton::CloseAbandoning() {
  // The member is cleared first because Abandon ends with the popup deleting itself.
  CPickerPopup* popup = m_pPopup;
  m_pPopup = nullptr;
  if (popup != nullptr) popup->Abandon();
}

void CPickerButton::OnCreate() {
  const int cxEdge = GetSystemMetrics(SM_CXEDGE);
  const int cyEdge = GetSystemMetrics(SM_CYEDGE);
  // The arrow's side: with edges of 2 and scroll thumbs of 17 it is the larger of 10 and 17, so
  // 17.
  const int side = std::max(std::max(5 * cxEdge, GetSystemMetrics(SM_CXHTHUMB)),
                            std::max(5 * cyEdge, GetSystemMetrics(SM_CYVTHUMB)));
  CRect r = GetWindowRect();
  // The width can only grow, to 38 at least with those numbers, while the height is set outright
  // to 21.
  r.right = r.left + std::max(r.Width(), 2 * (cxEdge + side));
  r.bottom = r.top + side + 2 * cyEdge;
  MoveWindow(r);
  // In client pixels, inside the edge: a button 60 wide gets 41, 2, 58, 19.
  m_arrow = CRect(r.Width() - cxEdge - side, cyEdge, r.Width() - cxEdge, r.Height() - cyEdge);
}

void CPickerButton::OnLButtonDown(UINT, CPoint) {
  m_bPressed = true;
  SetCapture();
  Invalidate();
}

void CPickerButton::OnLButtonUp(UINT, CPoint point) {
  const bool click = m_bPressed && GetClientRect().PtInRect(point);
  // Reset before the capture is released, so that OnCaptureChanged finds no press to undo.
  m_bPressed = false;
  ReleaseCapture();
  Invalidate();
  if (click) DropDown();
}

// Losing the capture in mid-press drops the press, and the release that follows opens nothing.
void CPickerButton::OnCaptureChanged() {
  if (!m_bPressed) return;
  m_bPressed = false;
  Invalidate();
}

void CPickerButton::OnKeyDown(UINT virtualKey) {
  if (virtualKey == VK_SPACE || virtualKey == VK_RETURN) DropDown();
}

void CPickerButton::DropDown() {
  if (m_pPopup != nullptr || GetDialog() == nullptr) return;
  CPickerPopup* popup = MakePopup();
  const CRect placed = GetWindowRect();
  // The control's rectangle is relative to its dialog, but the popup is placed on the screen.
  const CPoint origin = GetDialog()->ClientToScreen(placed.TopLeft());
  const CRect screen(origin, placed.Size());
  // Set before Open, so the arrow already counts as pressed while the popup comes up.
  m_pPopup = popup;
  Invalidate();
  if (!popup->Open(*this, screen)) {
    m_pPopup = nullptr;
    delete popup;
    Invalidate();
  }
  // Reported whether the popup showed or not.
  Notify(EPickerNote::kDropDown, PickerValue());
}

bool CPickerButton::OnUserPick(int entry) {
  DropDown();
  // Tested again because DropDown may fail to open a popup, and a handler of its message may have
  // closed it. EndOn clears the member by way of OnPopupNote.
  return m_pPopup != nullptr && m_pPopup->EndOn(entry);
}

void CPickerButton::OnPopupNote(EPickerNote note, DWORD value) {
  switch (note) {
    case EPickerNote::kSelChange:
      if (m_bTracking) SetPickerValue(value);
      Notify(EPickerNote::kSelChange, value);
      return;
    case EPickerNote::kSelEndOk:
      // The popup destroys itself after this note; with the pointer gone, a handler sees a closed
      // picker.
      m_pPopup = nullptr;
      SetPickerValue(value);
      Notify(EPickerNote::kCloseUp, value);
      Notify(EPickerNote::kSelEndOk, value);
      // A handler changed the value the popup ended with: say so.
      if (PickerValue() != value) Notify(EPickerNote::kSelChange, value);
      return;
    case EPickerNote::kSelEndCancel:
      m_pPopup = nullptr;
      // Undoes tracking: opened at 3 and tracked to 7, a cancelled popup hands back 3.
      SetPickerValue(value);
      Notify(EPickerNote::kCloseUp, value);
      Notify(EPickerNote::kSelEndCancel, value);
      return;
    // The popup does not send these two; the button raises them itself.
    case EPickerNote::kDropDown:
    case EPickerNote::kCloseUp: return;
  }
}

// To the parent dialog only; nothing reaches a dialog that has ended.
void CPickerButton::Notify(EPickerNote note, DWORD value) {
  // The note is an offset: a first message of 2025 with kSelEndOk, 3, gives 2028, which is
  // CPN_SELENDOK.
  if (GetDialog() != nullptr) GetDialog()->SendMessage(m_nFirstMessage + UINT(note), value, GetDlgCtrlID());
}

CRect CPickerButton::DrawFrame(CDC& dc) const {
  DrawScrollDownArrow(dc, m_arrow, m_bPressed || IsPopupOpen(), !IsWindowEnabled());
  CRect r = GetClientRect();
  // BF_ADJUST shrinks the rectangle by the edge just drawn, so the answer leaves the edge out.
  DrawEdge(dc, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  r.right -= m_arrow.Width();
  return r;
}

void CPickerButton::DrawFocus(CDC& dc) const {
  if (!HasFocus()) return;
  CRect r = GetClientRect();
  r.DeflateRect(1, 1);
  dc.DrawFocusRect(r);
}
