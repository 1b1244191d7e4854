/*
 * Turns a class's list of ON_ lines into a static table of SMessageEntry rows, each pairing what
 * to match with a thunk that unpacks wParam and lParam and calls the member handler.
 * DECLARE_MESSAGE_MAP declares two accessors in the class; BEGIN_MESSAGE_MAP then opens the
 * function holding the table, the entry macros add rows, and END_MESSAGE_MAP closes it. A lookup
 * can start at the virtual GetMessageMap, which gives the most derived table, and follow base
 * until it is null.
 */
#pragma once
// Message maps: a class's table of the messages and commands it handles,
// chained to its base class's table, in the class library's macro shape:
//
//   class CMyView : public CScrollView {
//     void OnLButtonDown(UINT flags, CPoint point);
//     void OnEditCopy();
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyView, CScrollView)
//     ON_WM_LBUTTONDOWN()
//     ON_COMMAND(57634, &CMyView::OnEditCopy)
//   END_MESSAGE_MAP()
//
// Handlers keep the class library's signatures. Each entry is a captureless
// thunk made inside the class's own member function, so handlers may be
// private.

#include <string>
#include <vector>

#include "platform/WinMessages.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CScrollBar;
class CWnd;

// One row of a table. Message rows match on message and leave both ids 0; command and update rows
// leave message 0 and match on the ids; control rows use both, the notification code and the
// control id.
struct SMessageEntry {
  enum class Kind { kMessage, kCommand, kUpdateCommandUi, kControl };
  // Messages: (target, wParam, lParam). Commands: wParam is the command id.
  // Update handlers: lParam is the CCmdUI.
  using Thunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
  Kind kind;
  UINT message;  // kMessage only; kControl: the notification code
  // Both ends belong to the range: a single id is stored with equal ends, so 57634 becomes 57634
  // to 57634.
  UINT idFirst;
  UINT idLast;
  Thunk thunk;
};

// The link to the base is a function, not the address of a map, so a base table in another source
// file is built when first asked for and the order of static initialisation does not matter.
struct SMessageMap {
  const SMessageMap* (*base)();  // null at the root
  std::vector<SMessageEntry> entries;
};

// Window handles as handlers receive them.
CWnd* WndFromWParam(WPARAM w);

// Leaves the class in its protected section, so members declared after it need their own access
// label to be anything else. The override fails to compile unless a base class has a virtual
// GetMessageMap.
#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const SMessageMap* GetThisMessageMap();  \
  const SMessageMap* GetMessageMap() const override;

// The table is a static local, built on the first call and shared by all objects of the class. The
// entry thunks cast to the name ThisClass, so the entry macros compile only where this macro has
// defined it.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const SMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const SMessageMap* theClass::GetThisMessageMap() {                                    \
    using ThisClass = theClass;                                                         \
    using TheBaseClass = baseClass;                                                     \
    static const SMessageMap map{&TheBaseClass::GetThisMessageMap, {

// Closes the entry list, then the map, then the function that BEGIN_MESSAGE_MAP left open. Each
// entry ends in a comma, which a braced list accepts after its last element.
#define END_MESSAGE_MAP() \
  }};                     \
  return &map;            \
  }

// The statements passed in run with self, wParam and lParam in scope and must return a result on
// every path. The cast is unchecked, so a row may only be called with a target that really is a
// ThisClass or derived from it.
#define VEXEL_MSG_ENTRY(msg, ...)                                                           \
  SMessageEntry{SMessageEntry::Kind::kMessage, (msg), 0, 0,                                  \
                [](CCmdTarget* target_, WPARAM wParam, LPARAM lParam) -> LRESULT {           \
                  [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target_);        \
                  (void)wParam;                                                              \
                  (void)lParam;                                                              \
                  __VA_ARGS__                                                                \
                }},

// The raw form: the handler gets both parameters undecoded, and its return value becomes the
// result.
#define ON_MESSAGE(message, memberFxn) VEXEL_MSG_ENTRY(message, return (self->*(memberFxn))(wParam, lParam);)
#define ON_COMMAND(id, memberFxn)                                                                  \
  SMessageEntry{SMessageEntry::Kind::kCommand, 0, UINT(id), UINT(id),                              \
                [](CCmdTarget* target_, WPARAM, LPARAM) -> LRESULT {                               \
                  (static_cast<ThisClass*>(target_)->*(memberFxn))();                              \
                  return 0;                                                                        \
                }},
// Passes the id from wParam on, so one handler can serve the whole range: with ids 100 to 109,
// command 103 calls it with 103.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                                               \
  SMessageEntry{SMessageEntry::Kind::kCommand, 0, UINT(idFirst), UINT(idLast),                     \
                [](CCmdTarget* target_, WPARAM wParam, LPARAM) -> LRESULT {                        \
                  (static_cast<ThisClass*>(target_)->*(memberFxn))(UINT(wParam));                  \
                  return 0;                                                                        \
                }},
// The result is always 0, so whatever the handler decides has to travel through the CCmdUI. The
// caller must put a pointer to one in lParam.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
  SMessageEntry{SMessageEntry::Kind::kUpdateCommandUi, 0, UINT(id), UINT(id),                      \
                [](CCmdTarget* target_, WPARAM, LPARAM lParam) -> LRESULT {                        \
                  (static_cast<ThisClass*>(target_)->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam)); \
                  return 0;                                                                        \
                }},
// Unlike ON_COMMAND_RANGE, this does not hand on the id in wParam; the handler has to learn from
// the CCmdUI which command is meant.
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)                                     \
  SMessageEntry{SMessageEntry::Kind::kUpdateCommandUi, 0, UINT(idFirst), UINT(idLast),             \
                [](CCmdTarget* target_, WPARAM, LPARAM lParam) -> LRESULT {                        \
                  (static_cast<ThisClass*>(target_)->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam)); \
                  return 0;                                                                        \
                }},

// A control's notification code from the control id, the handler getting
// the control that sent it (the lParam of WM_COMMAND), so that it reads the
// values of that control and never those of whichever window has the focus.
#define ON_CONTROL(code, id, memberFxn)                                                            \
  SMessageEntry{SMessageEntry::Kind::kControl, UINT(code), UINT(id), UINT(id),                     \
                [](CCmdTarget* target_, WPARAM, LPARAM lParam) -> LRESULT {                        \
                  (static_cast<ThisClass*>(target_)->*(memberFxn))(reinterpret_cast<CWnd*>(lParam)); \
                  return 0;                                                                        \
                }},
// The combo box's choice (CBN_SELCHANGE comes with platform/ComboBox.h).
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)

// Window messages with their cracked handler signatures.
#define ON_WM_CREATE() VEXEL_MSG_ENTRY(WM_CREATE, return self->OnCreate() == -1 ? -1 : 0;)
#define ON_WM_DESTROY() VEXEL_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_SIZE() VEXEL_MSG_ENTRY(WM_SIZE, self->OnSize(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
// The casts to int16_t keep the sign: an x of -10 arrives as the low word 0xFFF6, which would
// otherwise read as 65526.
#define ON_WM_MOVE() VEXEL_MSG_ENTRY(WM_MOVE, self->OnMove(int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))); return 0;)
#define ON_WM_PAINT() VEXEL_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
// wParam must carry a CDC pointer here, not a system device context handle.
#define ON_WM_ERASEBKGND() VEXEL_MSG_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)) ? 1 : 0;)
#define ON_WM_SETFOCUS() VEXEL_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(WndFromWParam(wParam)); return 0;)
#define ON_WM_KILLFOCUS() VEXEL_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(WndFromWParam(wParam)); return 0;)
#define ON_WM_CANCELMODE() VEXEL_MSG_ENTRY(WM_CANCELMODE, self->OnCancelMode(); return 0;)
// The other window is read from lParam as a plain CWnd pointer, while the focus entries put wParam
// through WndFromWParam; a sender has to follow the form of each message.
#define ON_WM_CAPTURECHANGED() VEXEL_MSG_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(reinterpret_cast<CWnd*>(lParam)); return 0;)
#define ON_WM_SETCURSOR() \
  VEXEL_MSG_ENTRY(WM_SETCURSOR, return self->OnSetCursor(WndFromWParam(wParam), LOWORD(lParam), HIWORD(lParam)) ? 1 : 0;)
// The handler's value goes back as it is, not reduced to 1 or 0, because an activation code has
// more than two outcomes.
#define ON_WM_MOUSEACTIVATE() \
  VEXEL_MSG_ENTRY(WM_MOUSEACTIVATE, return self->OnMouseActivate(WndFromWParam(wParam), LOWORD(lParam), HIWORD(lParam));)
#define ON_WM_GETDLGCODE() VEXEL_MSG_ENTRY(WM_GETDLGCODE, return self->OnGetDlgCode();)
// fn is pasted in as a member name, so a class using one of these entries needs a method of
// exactly that name, its own or inherited, taking the flags and the point.
#define VEXEL_MOUSE_ENTRY(msg, fn) VEXEL_MSG_ENTRY(msg, self->fn(UINT(wParam), PointFromLParam(lParam)); return 0;)
#define ON_WM_MOUSEMOVE() VEXEL_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() VEXEL_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() VEXEL_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() VEXEL_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() VEXEL_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() VEXEL_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() VEXEL_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() VEXEL_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() VEXEL_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// The wheel's turn is the signed high word of wParam: 0xFF88 is -120, one notch back, and would
// read as 65416 without the cast.
#define ON_WM_MOUSEWHEEL()                                                                          \
  VEXEL_MSG_ENTRY(WM_MOUSEWHEEL,                                                                    \
                  return self->OnMouseWheel(LOWORD(wParam), int16_t(HIWORD(wParam)), PointFromLParam(lParam)) ? 1 : 0;)
// wParam is the key or character, the low word of lParam the repeat count and the high word the
// key flags.
#define VEXEL_KEY_ENTRY(msg, fn) \
  VEXEL_MSG_ENTRY(msg, self->fn(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_KEYDOWN() VEXEL_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() VEXEL_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() VEXEL_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() VEXEL_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() VEXEL_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() VEXEL_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_TIMER() VEXEL_MSG_ENTRY(WM_TIMER, self->OnTimer(UINT(wParam)); return 0;)
// The position comes from 16 bits, so it cannot exceed 65535. lParam is handed on unchecked, and a
// sender's 0 reaches the handler as a null scroll bar.
#define VEXEL_SCROLL_ENTRY(msg, fn)                                                                       \
  VEXEL_MSG_ENTRY(msg, self->fn(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(lParam)); \
                  return 0;)
#define ON_WM_HSCROLL() VEXEL_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() VEXEL_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
