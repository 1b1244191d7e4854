#pragma once
// Input from the back end made into window messages: mouse messages (double
// clicks by the class style, capture, the confining rectangle), keys with a
// real lParam and the key state, typed text and the input method's results as
// code page 936 bytes, and focus.

#include <cstdint>
#include <string>

#include "platform/Types.h"

class CWnd;

struct SMouseInput {
  enum class Kind { kMove, kPress, kRelease, kWheel };
  enum class Button { kNone, kLeft, kRight, kMiddle };
  Kind kind = Kind::kMove;
  Button button = Button::kNone;
  CPoint client;  // in the receiving widget's client coordinates
  bool shift = false;
  bool control = false;
  bool alt = false;
  int wheelDelta = 0;  // 120 per notch, positive away from the user
  uint64_t timeMs = 0;
};

struct SKeyInput {
  bool press = true;
  int vk = 0;
  bool autoRepeat = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
  std::string textUtf8;  // what the key types
};

class CWndInput {
 public:
  static void Mouse(CWnd& target, const SMouseInput& in);
  static void Key(CWnd& target, const SKeyInput& in);
  // The input method's committed text.
  static void ImeCommit(CWnd& target, const std::string& utf8);
  // The text being composed and the cursor in it (characters); empty when none.
  static void ImePreedit(CWnd& target, const std::string& utf8, int cursor);
  // The platform gave the window the keyboard focus.
  static void FocusIn(CWnd& target);

  static short KeyState(int vk);
  static void ClipCursor(const CRect* rectScreen);
  static bool GetClipCursor(CRect* rectScreen);
  // The point clamped into the confining rectangle, if any.
  static CPoint ClampToClip(CPoint screen);

  // Text as code page 936 bytes, two-byte characters lead byte first. What the
  // code page cannot hold (and never a four-byte form) is dropped; dropped
  // counts the characters left out.
  static std::string TypedTextToCp936(const std::string& utf8, int* dropped);
  // The lParam of a key message.
  static LPARAM KeyLParam(int vk, bool alt, bool wasDown, bool release);
};
