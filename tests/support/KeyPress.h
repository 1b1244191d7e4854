#pragma once
// A key pressed and let go with its shift states, through the input path a
// window's keys take (the accelerator tables first).

#include "platform/WndInput.h"

inline void PressKey(CWnd& target, int vk, bool control = false, bool alt = false, bool shift = false) {
  SKeyInput key;
  key.vk = vk;
  key.control = control;
  key.alt = alt;
  key.shift = shift;
  CWndInput::Key(target, key);
  key.press = false;
  CWndInput::Key(target, key);
}
