#pragma once
// Whether a key or mouse button is down now, as the window reports it.

#include "platform/WindowServices.h"

inline bool IsKeyDown(const CWindowServices& window, int vk) { return window.GetKeyState(vk) < 0; }
