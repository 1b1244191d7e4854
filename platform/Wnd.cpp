/*
 * Runs a tree of windows on top of a replaceable backend, delivering sent messages as direct calls
 * and handing posted ones and timers to CMessageLoop. A sent message passes through Dispatch to
 * WindowProc, then to a message map entry or OnCommand, and falls to DefWindowProc when neither
 * takes it. Focus and capture are single pointers shared by all windows, and a window being
 * destroyed gives both up. Create must come first: until it has run, and again after destruction,
 * SendMessage drops everything but WM_DESTROY.
 */
#include "platform/Wnd.h"

#include <algorithm>

#include "platform/Gb2312.h"
#include "platform/MessageLoop.h"
#include "platform/UiRunner.h"
#include "platform/WndBackend.h"
#include "platform/WndInput.h"

namespace {
// Returned by reference so that callers can assign through it; null means that no window has the
// focus.
CWnd*& FocusWnd() {
  static CWnd* focus = nullptr;
  return focus;
}
CWnd*& CaptureWnd() {
  static CWnd* capture = nullptr;
  return capture;
}
}  // namespace

// Undoes the cast SetFocus makes for WM_KILLFOCUS and WM_SETFOCUS; the result is null when no
// window had the focus before.
CWnd* WndFromWParam(WPARAM w) { return reinterpret_cast<CWnd*>(w); }

CWnd::CWnd() = default;

// The alive flag falls first, so a Dispatch still on the stack sees that it must not write to this
// object. PostNcDestroy is not called on this path. Unlinking from the parent and clearing the
// children's parent pointers keeps both sides from reaching freed memory.
CWnd::~CWnd() {
  *m_pAlive = false;
  if (m_bCreated) DestroyTree();
  if (m_pParent != nullptr) {
    auto& siblings = m_pParent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (CWnd* child : m_children) child->m_pParent = nullptr;
}

bool CWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, const std::string& text, UINT classStyle) {
  if (m_bCreated) return false;
  m_dwStyle = style;
  m_nClassStyle = classStyle;
  m_nID = id;
  m_text = text;
  m_pParent = parent;
  CRect rc = rect;
  rc.NormalizeRect();
  m_rcWindow = rc;
  if (parent != nullptr) parent->m_children.push_back(this);
  // A backend given through SetBackend beforehand is kept; otherwise one is made here.
  if (!m_backend) m_backend = CreateWndBackend(*this, parent);
  m_backend->SetText(text);
  m_backend->SetGeometry(rc);
  m_backend->SetEnabled(IsWindowEnabled());
  ResizeImage(rc.Size());
  // Must be set before WM_CREATE goes out, since SendMessage drops messages to a window not yet
  // created.
  m_bCreated = true;
  CMessageLoop::Get().WindowCreated(this);
  if (SendMessage(WM_CREATE) == -1) {
    DestroyWindow();
    return false;
  }
  // Width travels in the low half and height in the high half: 300 by 200 gives 200 * 65536 + 300
  // = 13107500.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  SendMessage(WM_MOVE, 0, MAKELPARAM(rc.left, rc.top));
  // ShowWindow compares against m_bVisible, so the style bit stored above does not by itself show
  // the window.
  if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return true;
}

void CWnd::SetBackend(std::unique_ptr<IWndBackend> backend) { m_backend = std::move(backend); }

// PostNcDestroy comes last because the object may delete itself there; no member may be touched
// after it. A repeated call returns at once, as DestroyTree clears m_bCreated.
void CWnd::DestroyWindow() {
  if (!m_bCreated) return;
  DestroyTree();
  PostNcDestroy();
}

// WM_DESTROY reaches a parent before its children, while the backend and the child list are still
// in place. Capture is released before m_bCreated is cleared, or WM_CAPTURECHANGED would be
// dropped. Focus is cleared without a WM_KILLFOCUS.
void CWnd::DestroyTree() {
  SendMessage(WM_DESTROY);
  // Children may delete themselves in PostNcDestroy: walk a copy.
  const std::vector<CWnd*> children = m_children;
  for (CWnd* child : children) child->DestroyWindow();
  if (FocusWnd() == this) FocusWnd() = nullptr;
  if (CaptureWnd() == this) ReleaseCapture();
  CMessageLoop::Get().WindowDestroyed(this);
  m_bCreated = false;
  m_bVisible = false;
  m_backend.reset();
}

// Searches direct children only; with duplicate ids the one created first wins.
CWnd* CWnd::GetDlgItem(UINT id) const {
  for (CWnd* child : m_children)
    if (child->m_nID == id) return child;
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() {
  CWnd* w = this;
  while (w->m_pParent != nullptr) w = w->m_pParent;
  return w;
}

// Returns the previous visibility, and does nothing more when the state is unchanged.
bool CWnd::ShowWindow(int cmd) {
  const bool was = m_bVisible;
  const bool show = cmd != SW_HIDE;
  if (show == was) return was;
  m_bVisible = show;
  if (show) m_dwStyle |= WS_VISIBLE;
  else m_dwStyle &= ~WS_VISIBLE;
  SendMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
  if (m_backend) m_backend->SetVisible(show);
  // The first time it shows, the window paints itself whole; later the
  // retained image is still true.
  if (show && !m_bEverShown) {
    m_bEverShown = true;
    Invalidate(true);
  }
  return was;
}

bool CWnd::IsWindowVisible() const {
  for (const CWnd* w = this; w != nullptr; w = w->m_pParent)
    if (!w->m_bVisible) return false;
  return m_bCreated;
}

// Both comparisons are made before m_rcWindow is overwritten. With repaint false the image is
// still resized and WM_SIZE still sent; only the invalidation is skipped.
void CWnd::MoveWindow(const CRect& rect, bool repaint) {
  CRect rc = rect;
  rc.NormalizeRect();
  const bool resized = rc.Size() != m_rcWindow.Size();
  const bool moved = rc.TopLeft() != m_rcWindow.TopLeft();
  m_rcWindow = rc;
  if (m_backend) m_backend->SetGeometry(rc);
  if (resized) {
    const CSize old = m_image.IsEmpty() ? CSize() : CSize(m_image.Width(), m_image.Height());
    ResizeImage(rc.Size());
    if (repaint) {
      if (m_nClassStyle & (CS_HREDRAW | CS_VREDRAW)) {
        Invalidate(true);
      } else {
        // Only what the larger size uncovers.
        CRect right(old.cx, 0, rc.Width(), rc.Height()), below(0, old.cy, rc.Width(), rc.Height());
        // Growing from 100x80 to 150x80 gives right = (100,0,150,80), which is repainted, and
        // below = (0,80,150,80), which is empty. Shrinking leaves both empty.
        if (!right.IsRectEmpty()) InvalidateRect(&right, true);
        if (!below.IsRectEmpty()) InvalidateRect(&below, true);
      }
    }
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  }
  if (moved) SendMessage(WM_MOVE, 0, MAKELPARAM(rc.left, rc.top));
}

void CWnd::GetWindowRect(CRect* rect) const {
  const CPoint tl = ClientToScreen(CPoint(0, 0));
  *rect = CRect(tl, m_rcWindow.Size());
}

void CWnd::SetWindowText(const std::string& gbText) {
  m_text = gbText;
  if (m_backend) m_backend->SetText(gbText);
}

void CWnd::EnableWindow(bool enable) {
  if (enable == IsWindowEnabled()) return;
  ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED);
  if (m_backend) m_backend->SetEnabled(enable);
  SendMessage(WM_ENABLE, enable ? 1 : 0, 0);
}

// ---- messages ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bCreated && message != WM_DESTROY) return 0;
  return Dispatch(message, wParam, lParam);
}

// Keeps the message in m_current for Default(), and restores the outer one when sends nest. The
// handler may delete this window, so the shared flag is copied first and read before any member is
// written.
LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  const SCurrent saved = m_current;
  m_current = {message, wParam, lParam};
  const std::shared_ptr<bool> alive = m_pAlive;
  const LRESULT result = WindowProc(message, wParam, lParam);
  if (*alive) m_current = saved;
  return result;
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bCreated) return false;
  CMessageLoop::Get().Post(this, message, wParam, lParam);
  return true;
}

// Goes depth first, each child before its own descendants; this window does not receive the
// message itself.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::vector<CWnd*> children = m_children;
  for (CWnd* child : children) {
    child->SendMessage(message, wParam, lParam);
    child->SendMessageToDescendants(message, wParam, lParam);
  }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return false;
    *result = 1;
    return true;
  }
  const SMessageEntry* e = FindEntry(SMessageEntry::Kind::kMessage, message);
  if (e == nullptr) return false;
  *result = e->thunk(this, wParam, lParam);
  return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A control names itself in lParam; menus and accelerators give none.
  if (lParam != 0) {
    // The high word is the notification code and the low word the control id: 0x000103E8 means
    // code 1 from control 1000.
    if (const SMessageEntry* e = FindControlEntry(HIWORD(wParam), LOWORD(wParam))) {
      e->thunk(this, wParam, lParam);
      return true;
    }
  }
  return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr);
}

// Repeats the default processing with the arguments the current message arrived with, even if the
// handler has changed its own copies.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      CDC* dc = reinterpret_cast<CDC*>(wParam);
      if (dc == nullptr) return 0;
      dc->FillSolidRect(GetClientRect(), m_crBackground);
      return 1;
    }
    // The request climbs to the topmost ancestor before any window sets a cursor here; a nonzero
    // answer on the way ends it.
    case WM_SETCURSOR:
      // The parent may decide first; else the class cursor, the arrow.
      if (m_pParent != nullptr && m_pParent->SendMessage(WM_SETCURSOR, wParam, lParam) != 0) return 1;
      if (LOWORD(lParam) == HTCLIENT) SetCursor(CCursorId::System(IDC_ARROW));
      return 0;
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go up to the parent.
      return m_pParent != nullptr ? m_pParent->SendMessage(message, wParam, lParam) : 0;
    case WM_CANCELMODE:
      if (HasCapture()) ReleaseCapture();
      return 0;
    case WM_IME_COMPOSITION: return DefaultImeComposition(wParam, lParam);
    case WM_IME_CHAR: return DefaultImeChar(wParam, lParam);
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    // The window object may be gone after this call, so nothing but the return may follow.
    case WM_CLOSE: DestroyWindow(); return 0;
    default: return 0;
  }
}

LRESULT CWnd::DefaultImeComposition(WPARAM, LPARAM lParam) {
  if ((lParam & GCS_RESULTSTR) == 0) return 0;
  // The result becomes one WM_IME_CHAR per character, two-byte characters
  // with their lead byte in the high half.
  const std::string result = m_imeResult;
  // Bytes B0 A1 41 are sent as 0xB0A1 and then 0x41. A lead byte at the very end has no partner
  // and goes out alone.
  for (size_t i = 0; i < result.size();) {
    const auto lead = static_cast<unsigned char>(result[i]);
    if (IsLeadByte(lead) && i + 1 < result.size()) {
      const auto trail = static_cast<unsigned char>(result[i + 1]);
      SendMessage(WM_IME_CHAR, (WPARAM(lead) << 8) | trail, 1);
      i += 2;
    } else {
      SendMessage(WM_IME_CHAR, lead, 1);
      ++i;
    }
  }
  return 0;
}

// 0xB0A1 becomes WM_CHAR 0xB0 and then 0xA1, both with the same lParam; a value up to 0xff gives a
// single WM_CHAR.
LRESULT CWnd::DefaultImeChar(WPARAM wParam, LPARAM lParam) {
  // Default processing of a two-byte character: two WM_CHAR, lead byte first.
  if (wParam > 0xff) SendMessage(WM_CHAR, (wParam >> 8) & 0xff, lParam);
  SendMessage(WM_CHAR, wParam & 0xff, lParam);
  return 0;
}

// ---- focus and capture ----

CWnd* CWnd::SetFocus() {
  CWnd* old = FocusWnd();
  if (old == this || !m_bCreated) return old;
  // The pointer moves before WM_KILLFOCUS, so the old window's handler already sees the new owner
  // and can redirect it.
  FocusWnd() = this;
  if (old != nullptr) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this), 0);
  // The old window's handler may have moved the focus on.
  if (FocusWnd() != this) return old;
  if (m_backend) m_backend->SetFocus();
  SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

CWnd* CWnd::GetFocus() { return FocusWnd(); }
CWnd* CWnd::GetCapture() { return CaptureWnd(); }

void CWnd::SetCapture() {
  CWnd* old = CaptureWnd();
  if (old == this || !m_bCreated) return;
  CaptureWnd() = this;
  if (old != nullptr) {
    if (old->m_backend) old->m_backend->SetMouseGrab(false);
    old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
  }
  if (m_backend) m_backend->SetMouseGrab(true);
}

void CWnd::ReleaseCapture() {
  if (CaptureWnd() != this) return;
  // Cleared before the message, so a handler of WM_CAPTURECHANGED finds no capture and a nested
  // release returns at once.
  CaptureWnd() = nullptr;
  if (m_backend) m_backend->SetMouseGrab(false);
  SendMessage(WM_CAPTURECHANGED, 0, 0);
}

// Lets the holder cancel its own operation first, then forces the release only if it still holds
// the capture. The pointer is compared before use because the handler may have destroyed the
// window, which also clears the capture.
void EndCaptureForModalRun() {
  CWnd* capture = CWnd::GetCapture();
  if (capture == nullptr) return;
  capture->SendMessage(WM_CANCELMODE);
  if (CWnd::GetCapture() == capture) capture->ReleaseCapture();
}

// ---- services ----

short CWnd::GetKeyState(int vk) const { return CWndInput::KeyState(vk); }

void CWnd::SetTimer(UINT id, UINT elapseMs) {
  if (m_bCreated) CMessageLoop::Get().SetTimer(this, id, elapseMs);
}

bool CWnd::KillTimer(UINT id) { return CMessageLoop::Get().KillTimer(this, id); }

void CWnd::SetCursor(const CCursorId& cursor) {
  m_cursor = cursor;
  if (m_backend) m_backend->SetCursor(cursor);
}

CPoint CWnd::GetCursorPos() const { return NativeCursorPos(); }

// Without a backend, points pass through both conversions unchanged.
CPoint CWnd::ScreenToClient(CPoint p) const { return m_backend ? m_backend->ScreenToClient(p) : p; }
CPoint CWnd::ClientToScreen(CPoint p) const { return m_backend ? m_backend->ClientToScreen(p) : p; }

void CWnd::ClipCursor(const CRect* rectScreen) { CWndInput::ClipCursor(rectScreen); }
bool CWnd::GetClipCursor(CRect* rectScreen) const { return CWndInput::GetClipCursor(rectScreen); }

CScrollBar* CWnd::GetScrollBarCtrl(int bar) const {
  (void)bar;
  return nullptr;
}

// The index must equal one of the two constants; combined flags give an empty string. The result
// is already held in GB bytes, while the preedit text is converted from UTF-8.
std::string CWnd::ImmGetCompositionString(LPARAM index) const {
  if (index == GCS_RESULTSTR) return m_imeResult;
  if (index == GCS_COMPSTR) return Utf8ToGb2312(m_preeditUtf8);
  return std::string();
}

// Each side is at least 1, so a caret of size 0 still gives a 1x1 rectangle.
CRect CWnd::GetImeCursorRect() const {
  return CRect(m_caretPos, CSize(std::max(1, m_caretSize.cx), std::max(1, m_caretSize.cy)));
}

// ---- menus ----

CMenuData CWnd::UpdateMenuItems(const CMenuData& menu) {
  CMenuData updated = menu;
  for (CMenuItem& item : updated) {
    if (item.IsSeparator()) continue;
    if (item.flags & MF_POPUP) {
      item.submenu = UpdateMenuItems(item.submenu);
      continue;
    }
    CCmdUI ui(item.id);
    ui.m_bEnabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    ui.m_nCheck = (item.flags & MF_CHECKED) ? 1 : 0;
    ui.DoUpdate(this, true);
    // All three flags are cleared and rebuilt from the update result, so an item that stays
    // disabled comes out as MF_GRAYED even if it came in as MF_DISABLED.
    item.flags &= ~(MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (!ui.m_bEnabled) item.flags |= MF_GRAYED;
    if (ui.m_nCheck != 0) item.flags |= MF_CHECKED;
    if (ui.m_bTextSet) item.text = ui.m_text;
  }
  return updated;
}

UINT CWnd::TrackPopupMenu(const CMenuData& menu, UINT flags, CPoint screen) {
  const CMenuData shown = UpdateMenuItems(menu);
  EndCaptureForModalRun();
  const UINT chosen = GetUiRunner().TrackPopupMenu(shown, screen);
  // The command is posted, so its handler runs from the message loop and not inside this call. The
  // zero lParam makes OnCommand treat it as a menu command; a choice of 0 posts nothing.
  if (chosen != 0 && (flags & TPM_RETURNCMD) == 0) PostMessage(WM_COMMAND, chosen, 0);
  return chosen;
}
