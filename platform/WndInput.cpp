/*
 * Turns native pointer, key, input method and focus events into the window messages a CWnd
 * handles. Mouse, Key and ImeCommit first run the posted messages, so that earlier work is
 * finished before new input. Mouse and Key then bring a process-wide key table up to date, pick
 * the receiving window (capture for the pointer, focus for keys) and send to it synchronously. The
 * same shared state holds the pointer's confining rectangle and the last press, from which double
 * clicks are made. Typed and committed text is converted from UTF-8 to code page 936 bytes on the
 * way.
 */
#include "platform/WndInput.h"

#include "platform/InputWatch.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/Gb2312.h"
#include "platform/MessageLoop.h"
#include "platform/VirtualKeys.h"
#include "platform/Wnd.h"
#include "platform/WndBackend.h"

namespace {

// Layout of a byte in the key table: the high bit is set while the key is down, the low bit flips
// with each new press.
constexpr BYTE kKeyDown = 0x80;
constexpr BYTE kKeyToggled = 0x01;
// Half the size of the box a double click's second press must fall in.
constexpr int kDoubleClickHalfBox = 2;

// One instance serves all windows. clickWnd is only compared with the receiver, never
// dereferenced.
struct SInputState {
  std::array<BYTE, 256> keys{};
  std::optional<CRect> clip;
  // The last press that may open a double click.
  CWnd* clickWnd = nullptr;
  SMouseInput::Button clickButton = SMouseInput::Button::kNone;
  uint64_t clickTime = 0;
  CPoint clickScreen;
};

SInputState& State() {
  static SInputState state;
  return state;
}

// Changes the down bit alone, so the toggle bit survives. The index is masked to stay within the
// 256 entries.
void SetDown(int vk, bool down) {
  BYTE& k = State().keys[size_t(vk) & 0xff];
  if (down) k |= kKeyDown;
  else k &= BYTE(~kKeyDown);
}

// The modifiers come with the event and overwrite the table, so a change that arrived without a
// key event of its own is still picked up.
void SyncModifiers(bool shift, bool control, bool alt) {
  SetDown(VK_SHIFT, shift);
  SetDown(VK_CONTROL, control);
  SetDown(VK_MENU, alt);
}

bool IsDown(int vk) { return (State().keys[size_t(vk) & 0xff] & kKeyDown) != 0; }

// Reads the table, so it must run after the event's own button and modifiers are entered: a press
// carries its button's flag, a release no longer does.
UINT MouseKeyFlags() {
  UINT mk = 0;
  if (IsDown(VK_LBUTTON)) mk |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) mk |= MK_RBUTTON;
  if (IsDown(VK_MBUTTON)) mk |= MK_MBUTTON;
  if (IsDown(VK_SHIFT)) mk |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

int ButtonKey(SMouseInput::Button b) {
  switch (b) {
    case SMouseInput::Button::kLeft: return VK_LBUTTON;
    case SMouseInput::Button::kRight: return VK_RBUTTON;
    case SMouseInput::Button::kMiddle: return VK_MBUTTON;
    default: return 0;
  }
}

// Down, up and double-click messages of a button.
UINT ButtonMessage(SMouseInput::Button b, int which) {
  // Down, up and double click have consecutive numbers for a button, so which is 0, 1 or 2:
  // WM_LBUTTONDOWN + 2 is WM_LBUTTONDBLCLK.
  const UINT base = b == SMouseInput::Button::kLeft ? WM_LBUTTONDOWN
                    : b == SMouseInput::Button::kRight ? WM_RBUTTONDOWN
                                                       : WM_MBUTTONDOWN;
  return base + UINT(which);
}

// Set-1 scan codes, with the extended flag, of the keys a keyboard has.
struct SScan {
  BYTE code;
  bool extended;
};
// Letters are looked up by position in two parallel tables, which must keep the same order: 'A' is
// at index 10 and gives 0x1E. Digits and F1 to F10 are runs, so '3' gives 0x02 + 2 = 0x04; '0',
// F11 and F12 lie outside them. An unlisted key gets code 0.
SScan ScanCodeOf(int vk) {
  static const char kLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
  static const BYTE kLetterCodes[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1E, 0x1F, 0x20,
                                      0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
  for (int i = 0; i < 26; ++i)
    if (kLetters[i] == vk) return {kLetterCodes[i], false};
  if (vk >= '1' && vk <= '9') return {BYTE(0x02 + vk - '1'), false};
  if (vk == '0') return {0x0B, false};
  if (vk >= VK_F1 && vk <= VK_F1 + 9) return {BYTE(0x3B + vk - VK_F1), false};
  switch (vk) {
    case VK_ESCAPE: return {0x01, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_RETURN: return {0x1C, false};
    case VK_CONTROL: return {0x1D, false};
    case VK_SHIFT: return {0x2A, false};
    case VK_MENU: return {0x38, false};
    case VK_SPACE: return {0x39, false};
    case VK_CAPITAL: return {0x3A, false};
    case VK_OEM_MINUS: return {0x0C, false};
    case VK_OEM_PLUS: return {0x0D, false};
    case VK_OEM_4: return {0x1A, false};
    case VK_OEM_6: return {0x1B, false};
    case VK_OEM_1: return {0x27, false};
    case VK_OEM_7: return {0x28, false};
    case VK_OEM_3: return {0x29, false};
    case VK_OEM_5: return {0x2B, false};
    case VK_OEM_COMMA: return {0x33, false};
    case VK_OEM_PERIOD: return {0x34, false};
    case VK_OEM_2: return {0x35, false};
    case VK_F1 + 10: return {0x57, false};
    case VK_F1 + 11: return {0x58, false};
    case VK_HOME: return {0x47, true};
    case VK_UP: return {0x48, true};
    case VK_PRIOR: return {0x49, true};
    case VK_LEFT: return {0x4B, true};
    case VK_RIGHT: return {0x4D, true};
    case VK_END: return {0x4F, true};
    case VK_DOWN: return {0x50, true};
    case VK_NEXT: return {0x51, true};
    case VK_INSERT: return {0x52, true};
    case VK_DELETE: return {0x53, true};
    default: return {0, false};
  }
}

CWnd* KeyReceiver(CWnd& target) {
  CWnd* focus = CWnd::GetFocus();
  return focus != nullptr && focus->IsWindow() ? focus : &target;
}

// Decodes one UTF-8 character; false for a malformed one (skipped by its first byte).
bool NextCodePoint(const std::string& s, size_t& i, std::string& one) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length: 0xE4 >> 4 is 14, so three bytes. A
  // continuation byte in first place gives 0, which counts as malformed.
  const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return false;
  }
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      // Steps over one byte only, so the byte that broke the sequence is tried again as a start.
      ++i;
      return false;
    }
  one = s.substr(i, len);
  i += len;
  return true;
}

}  // namespace

// Converts character by character, so one that cannot be converted is left out without losing its
// neighbours. Malformed input is counted by bytes skipped: a text ending in E4 B8 adds 2 to
// dropped. dropped may be null.
std::string CWndInput::TypedTextToCp936(const std::string& utf8, int* dropped) {
  std::string out;
  int lost = 0;
  std::string one;
  for (size_t i = 0; i < utf8.size();) {
    if (!NextCodePoint(utf8, i, one)) {
      ++lost;
      continue;
    }
    const std::string gb = Utf8ToGb2312(one);
    // The converter answers '?' for what it cannot hold; a real '?' is itself.
    if (gb.empty() || gb.size() > 2 || (gb == "?" && one != "?")) {
      ++lost;
      continue;
    }
    out += gb;
  }
  if (dropped != nullptr) *dropped = lost;
  return out;
}

// The repeat count is always 1. A first press of the Left key (code 0x4B, extended) gives
// 0x014B0001; its release also sets bits 30 and 31, giving 0xC14B0001.
LPARAM CWndInput::KeyLParam(int vk, bool alt, bool wasDown, bool release) {
  const SScan scan = ScanCodeOf(vk);
  uint32_t l = 1u | (uint32_t(scan.code) << 16);
  if (scan.extended) l |= 1u << 24;
  if (alt) l |= 1u << 29;
  if (wasDown || release) l |= 1u << 30;
  if (release) l |= 1u << 31;
  return LPARAM(l);
}

// A key that is down gives a negative value, since 0x8000 is the sign bit of a short.
short CWndInput::KeyState(int vk) {
  const BYTE k = State().keys[size_t(vk) & 0xff];
  return short(((k & kKeyDown) ? 0x8000 : 0) | ((k & kKeyToggled) ? 1 : 0));
}

void CWndInput::ClipCursor(const CRect* rectScreen) {
  if (rectScreen == nullptr) {
    State().clip.reset();
    return;
  }
  CRect rc = *rectScreen;
  // Clamping needs left <= right and top <= bottom, whichever corners the caller gave.
  rc.NormalizeRect();
  State().clip = rc;
  // The new rectangle is already stored, as ClampToClip reads it. The pointer is moved only if it
  // lies outside.
  const CPoint now = NativeCursorPos();
  const CPoint inside = ClampToClip(now);
  if (inside != now) SetNativeCursorPos(inside);
}

bool CWndInput::GetClipCursor(CRect* rectScreen) {
  if (!State().clip) return false;
  if (rectScreen != nullptr) *rectScreen = *State().clip;
  return true;
}

// With left 10 and right 20, x ends within 10 to 19. For an empty rectangle the inner max keeps
// the upper bound at left, because std::clamp requires ordered bounds.
CPoint CWndInput::ClampToClip(CPoint p) {
  if (!State().clip) return p;
  const CRect& rc = *State().clip;
  // The last pixel inside: right and bottom edges are outside the rectangle.
  p.x = std::clamp(p.x, rc.left, std::max(rc.left, rc.right - 1));
  p.y = std::clamp(p.y, rc.top, std::max(rc.top, rc.bottom - 1));
  return p;
}

void CWndInput::Mouse(CWnd& target, const SMouseInput& in) {
  CMessageLoop& loop = CMessageLoop::Get();
  loop.RunPosted();
  // A posted message just run may have destroyed the target.
  if (!target.IsWindow()) return;
  SInputState& st = State();
  SyncModifiers(in.shift, in.control, in.alt);
  const int buttonKey = ButtonKey(in.button);
  if (in.kind == SMouseInput::Kind::kPress && buttonKey != 0) SetDown(buttonKey, true);
  if (in.kind == SMouseInput::Kind::kRelease && buttonKey != 0) SetDown(buttonKey, false);

  // Clipping, double clicks and the change to a capturing window all work in screen coordinates,
  // the system the windows share.
  CPoint screen = target.ClientToScreen(in.client);
  const CPoint clamped = ClampToClip(screen);
  if (clamped != screen) {
    SetNativeCursorPos(clamped);
    screen = clamped;
  }
  if (in.kind == SMouseInput::Kind::kMove || in.kind == SMouseInput::Kind::kPress)
    TellInputWatchersOfPointer(screen, in.kind == SMouseInput::Kind::kPress);
  CWnd* capture = CWnd::GetCapture();
  CWnd* receiver = capture != nullptr ? capture : &target;
  // A disabled receiver gets nothing, but the key table and the input watchers have already taken
  // the event.
  if (!receiver->IsWindowEnabled()) return;
  const CPoint client = receiver->ScreenToClient(screen);
  const UINT mk = MouseKeyFlags();
  loop.IdleNeeded();

  if (in.kind == SMouseInput::Kind::kWheel) {
    // The wheel goes to the focus window, not the one under the pointer, and its point stays in
    // screen coordinates. The casts keep the sign within the high word: -120 becomes 0xFF88.
    CWnd* focus = CWnd::GetFocus();
    CWnd* wheelTo = focus != nullptr && focus->IsWindow() ? focus : receiver;
    wheelTo->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(mk, UINT(uint16_t(int16_t(in.wheelDelta)))),
                         LParamFromPoint(screen));
    return;
  }
  UINT message = WM_MOUSEMOVE;
  if (in.kind == SMouseInput::Kind::kPress) {
    const bool second = st.clickWnd == receiver && st.clickButton == in.button &&
                        in.timeMs - st.clickTime <= NativeDoubleClickMs() &&
                        std::abs(screen.x - st.clickScreen.x) <= kDoubleClickHalfBox &&
                        std::abs(screen.y - st.clickScreen.y) <= kDoubleClickHalfBox;
    // Without CS_DBLCLKS the second press is an ordinary down message and is recorded as a
    // possible first one.
    if (second && (receiver->GetClassStyle() & CS_DBLCLKS)) {
      message = ButtonMessage(in.button, 2);
      st.clickWnd = nullptr;  // a third press starts again
    } else {
      message = ButtonMessage(in.button, 0);
      st.clickWnd = receiver;
      st.clickButton = in.button;
      st.clickTime = in.timeMs;
      st.clickScreen = screen;
    }
  } else if (in.kind == SMouseInput::Kind::kRelease) {
    message = ButtonMessage(in.button, 1);
  }
  // The cursor is chosen before the message, where nothing holds the capture.
  if (capture == nullptr)
    receiver->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(receiver), MAKELPARAM(HTCLIENT, message));
  receiver->SendMessage(message, mk, LParamFromPoint(client));
}

void CWndInput::Key(CWnd& target, const SKeyInput& in) {
  CMessageLoop& loop = CMessageLoop::Get();
  loop.RunPosted();
  SyncModifiers(in.shift, in.control, in.alt);
  if (in.press) TellInputWatchersOfKey();
  // Must be read before SetDown. It tells a new press from an auto-repeat, which must not flip the
  // toggle bit and which sets bit 30 of lParam.
  const bool wasDown = IsDown(in.vk);
  SetDown(in.vk, in.press);
  if (in.press && !wasDown) State().keys[size_t(in.vk) & 0xff] ^= kKeyToggled;
  CWnd* receiver = KeyReceiver(target);
  if (!receiver->IsWindow() || !receiver->IsWindowEnabled()) return;
  loop.IdleNeeded();
  const bool alt = in.alt || (in.vk == VK_MENU && in.press);

  if (in.press) {
    // Accelerators become commands of the window whose table holds them.
    for (CWnd* w = receiver; w != nullptr; w = w->GetParent()) {
      // The search goes from the receiver up through its parents and the nearest match wins. The
      // press then ends here, with no key-down or character message; its release is still sent.
      // The 1 in the high word marks an accelerator.
      const WORD cmd = FindAccelerator(w->GetAccelerators(), in.vk, in.shift, in.control, in.alt);
      if (cmd == 0) continue;
      w->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
      return;
    }
  }
  // Alt and F10 use the system messages even when the event does not report Alt as held.
  const bool sys = alt || in.vk == VK_F10 || in.vk == VK_MENU;
  const LPARAM lParam = KeyLParam(in.vk, alt, wasDown, !in.press);
  if (!in.press) {
    if (in.vk == 0) return;
    receiver->SendMessage(sys ? WM_SYSKEYUP : WM_KEYUP, WPARAM(in.vk), lParam);
    return;
  }
  // Text without a key of its own (composed elsewhere) comes as characters only.
  if (in.vk != 0) receiver->SendMessage(sys ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(in.vk), lParam);
  if (in.textUtf8.empty() || in.textUtf8 == "\x7f") return;
  int dropped = 0;
  const std::string bytes = TypedTextToCp936(in.textUtf8, &dropped);
  if (dropped > 0) loop.Beep();
  // A two-byte character arrives as two messages, lead byte first, both with the key's lParam. A
  // handler may destroy the window between them, hence the check on each round.
  for (char b : bytes) {
    if (!receiver->IsWindow()) return;
    receiver->SendMessage(sys ? WM_SYSCHAR : WM_CHAR, WPARAM(static_cast<unsigned char>(b)), lParam);
  }
}

void CWndInput::ImeCommit(CWnd& target, const std::string& utf8) {
  CMessageLoop& loop = CMessageLoop::Get();
  loop.RunPosted();
  CWnd* receiver = KeyReceiver(target);
  // The preedit goes before the conversion, so it disappears even when nothing of the text can be
  // converted.
  receiver->m_preeditUtf8.clear();
  receiver->m_nPreeditCursor = 0;
  if (receiver->m_backend) receiver->m_backend->CaretChanged();
  int dropped = 0;
  const std::string bytes = TypedTextToCp936(utf8, &dropped);
  if (dropped > 0) loop.Beep();
  if (bytes.empty() || !receiver->IsWindow()) return;
  loop.IdleNeeded();
  // Handlers fetch the text from here through ImmGetCompositionString, so it has to be set before
  // the send; it is cleared once the message returns.
  receiver->m_imeResult = bytes;
  WPARAM last = static_cast<unsigned char>(bytes.back());
  if (bytes.size() >= 2 && IsLeadByte(static_cast<unsigned char>(bytes[bytes.size() - 2])))
    last = (WPARAM(static_cast<unsigned char>(bytes[bytes.size() - 2])) << 8) | last;
  receiver->SendMessage(WM_IME_COMPOSITION, last, GCS_RESULTSTR);
  receiver->m_imeResult.clear();
}

// Sends no message: the text is only stored and the back end told to redraw. An empty string
// removes the preedit.
void CWndInput::ImePreedit(CWnd& target, const std::string& utf8, int cursor) {
  CWnd* receiver = KeyReceiver(target);
  receiver->m_preeditUtf8 = utf8;
  receiver->m_nPreeditCursor = cursor;
  if (receiver->m_backend) receiver->m_backend->CaretChanged();
}

void CWndInput::FocusIn(CWnd& target) {
  // A window that already has the focus is left alone, so it gets no second round of focus
  // messages.
  if (CWnd::GetFocus() != &target && target.IsWindow()) target.SetFocus();
}
