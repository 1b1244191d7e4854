#pragma once
// A key pressed and let go with its shift states, through the input path a
// window's keys take (the accelerator tables first).

#include "platform/WndInput.h"

// The shift states go up after the key, as on a keyboard: the key state is
// the process's, and a Control left down would turn the next test's typing
// into shortcuts. A release of no key only brings the states up.
inline void ReleaseShiftStates(CWnd& target) {
  SKeyInput none;
  none.press = false;
  CWndInput::Key(target, none);
}

inline void PressKey(CWnd& target, int vk, bool control = false, bool alt = false, bool shift = false) {
  SKeyInput key;
  key.vk = vk;
  key.control = control;
  key.alt = alt;
  key.shift = shift;
  CWndInput::Key(target, key);
  key.press = false;
  CWndInput::Key(target, key);
  ReleaseShiftStates(target);
}
