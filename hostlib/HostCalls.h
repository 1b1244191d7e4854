#pragma once
// The library's side of the host channel: calls through the notify function
// the host handed over, and the blocks of host memory results travel in.
// Until the host has given its function every call answers 0.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "hostlib/HostRecords.h"
#include "hostlib/LiveUnits.h"

class CUnitWnd;

void SetHostNotify(PFN_NOTIFY_HOST notify);

namespace host_calls {
// The host's notify function; until it has given one (or after it took it
// back), one that answers 0 to every call, so a call never asks first.
// Hidden: called from every result, in one load where the library is
// position independent.
extern PFN_NOTIFY_HOST g_notify [[gnu::visibility("hidden")]];
}  // namespace host_calls

// Inline: host memory is asked for on every result.
inline intptr_t NotifyHost(int32_t code, intptr_t value1, intptr_t value2) {
  return host_calls::g_notify(code, value1, value2);
}

// Host memory of at least `size` bytes; null when the host gives none.
inline void* HostAlloc(size_t size) { return reinterpret_cast<void*>(NotifyHost(kHostAlloc, intptr_t(size), 0)); }
// A host text holding a copy; null for an empty text.
char* CloneHostText(const std::string& text);
// A host text of the length's bytes and a zero; null for a length below 1.
char* CloneHostTextN(const char* bytes, int32_t length);
// A host text written in place by `write(char* out)`, which puts at most
// `room` bytes there and answers how many; null for an empty text.
template <class Write>
char* WriteHostText(size_t room, Write&& write);
// Gives the host its block back. Out of line: a text asked for its room
// seldom writes nothing, and the call would keep a register busy in every
// caller.
[[gnu::noinline]] void FreeHostBlock(void* block);
// A UTF-16 text as a host text in GB2312; null for an empty text.
char* BstrToHostText(std::u16string_view wide);
// A host byte-set block {1, length, bytes}; null for no bytes.
void* CloneHostBytes(const uint8_t* bytes, size_t length);
// The elements of a host array block (dimension count, the dimensions, then
// the elements): their address and count. No block, or dimensions that do
// not multiply to a count, give null and 0.
const uint8_t* GetHostBlockData(const void* block, int32_t& count);
// A font-size code of the text engine (0 to -14) as points; any other value
// already is points.
int32_t FontSizeCodeToPoints(int32_t code);
// The host shows a run-time error with the text.
void RaiseHostError(const std::string& text);
// The unit a window-unit command is called on: argument 0 carries the
// window id low and the unit id high; null for an unknown unit.
CUnitWnd* FindUnitWnd(const SHostArg& unitArg);

// The unit an interface argument names: the address in its block's first
// field (ObjPtr); null for an empty interface and for a destroyed unit.
// Inline: every interface command asks it first.
inline CUnitWnd* InterfaceUnit(const SHostArg& interfaceArg) {
  // Only an interface's value is the address of a block.
  const uint32_t type = interfaceArg.m_dtDataType;
  if (type < LibraryTypeWord(kFirstInterfaceType) || type > LibraryTypeWord(kLastInterfaceType)) return nullptr;
  if (interfaceArg.m_pBlock == nullptr) return nullptr;
  const void* objPtr = nullptr;
  std::memcpy(&objPtr, interfaceArg.m_pBlock, sizeof objPtr);
  return LiveUnitAt(objPtr);
}
// The host hears "指定的接口为空!".
[[gnu::cold]] void ReportEmptyInterface();
// The unit of an interface command, from argument 0; when there is none the
// host hears so and the answer is null.
inline CUnitWnd* FindInterfaceUnit(int32_t count, const SHostArg* args) {
  CUnitWnd* unit = count >= 1 && args != nullptr ? InterfaceUnit(args[0]) : nullptr;
  if (unit == nullptr) ReportEmptyInterface();
  return unit;
}
// A new host interface block naming the unit; null when the host gives no memory.
void* CloneHostInterface(CUnitWnd* unit);

template <class Write>
char* WriteHostText(size_t room, Write&& write) {
  if (room == 0) return nullptr;
  auto* block = static_cast<char*>(HostAlloc(room + 1));
  if (block == nullptr) return nullptr;
  const size_t length = write(block);
  if (length == 0) {
    FreeHostBlock(block);
    return nullptr;
  }
  block[length] = '\0';
  return block;
}
