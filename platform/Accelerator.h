#pragma once
// Accelerator tables as data: a key with its shift state becomes a command.

#include <vector>

#include "platform/Types.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt = FVIRTKEY;  // FVIRTKEY with FSHIFT, FCONTROL, FALT as needed
  WORD key = 0;           // virtual key
  WORD cmd = 0;
  friend bool operator==(const ACCEL&, const ACCEL&) = default;
};
using CAcceleratorTable = std::vector<ACCEL>;

// The command of the first entry matching the key with exactly these shift
// states, 0 when none.
WORD FindAccelerator(const CAcceleratorTable& table, int vk, bool shift, bool control, bool alt);
