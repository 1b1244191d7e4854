/*
 * Sends the library's requests to the host through one replaceable function pointer and converts
 * between C++ values and blocks of host memory. The Clone functions ask HostAlloc for a block and
 * answer null when there is none or, for texts and bytes, nothing to copy. FindUnitWnd passes the
 * host's answer through LiveUnitAt before it counts as a unit.
 */
#include "hostlib/HostCalls.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "hostlib/LiveUnits.h"
#include "platform/Gb2312.h"
#include "platform/Utf16.h"

namespace {
intptr_t NoHost(int32_t, intptr_t, intptr_t) { return 0; }
}  // namespace

PFN_NOTIFY_HOST host_calls::g_notify = &NoHost;

// Null puts NoHost back, so g_notify can be called without a check.
void SetHostNotify(PFN_NOTIFY_HOST notify) { host_calls::g_notify = notify != nullptr ? notify : &NoHost; }

void FreeHostBlock(void* block) { NotifyHost(kHostFree, reinterpret_cast<intptr_t>(block), 0); }

char* CloneHostText(const std::string& text) {
  if (text.empty()) return nullptr;
  auto* block = static_cast<char*>(HostAlloc(text.size() + 1));
  if (block == nullptr) return nullptr;
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

char* CloneHostTextN(const char* bytes, int32_t length) {
  if (length < 1 || bytes == nullptr) return nullptr;
  auto* block = static_cast<char*>(HostAlloc(size_t(length) + 1));
  if (block == nullptr) return nullptr;
  // Copied by length, so a zero byte among them does not end the copy.
  std::memcpy(block, bytes, size_t(length));
  block[length] = '\0';
  return block;
}

char* BstrToHostText(std::u16string_view wide) { return CloneHostText(Utf8ToGb2312(Utf16ToUtf8(wide))); }

const uint8_t* GetHostBlockData(const void* block, int32_t& count) {
  count = 0;
  if (block == nullptr) return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(block);
  int32_t dimensions = 0;
  std::memcpy(&dimensions, bytes, sizeof dimensions);
  bytes += sizeof dimensions;
  int64_t elements = 1;
  for (int32_t i = 0; i < dimensions; ++i, bytes += sizeof(int32_t)) {
    int32_t size = 0;
    std::memcpy(&size, bytes, sizeof size);
    // A negative size counts as 0. Dimensions {3, 4} give 12 elements, and checking the limit in
    // each round keeps the 64-bit product from overflowing.
    elements *= std::max(size, 0);
    if (elements > INT32_MAX) return nullptr;
  }
  count = int32_t(elements);
  return bytes;
}

int32_t FontSizeCodeToPoints(int32_t code) {
  static constexpr int32_t kPoints[] = {42, 36, 26, 24, 22, 18, 16, 14, 12, 11, 9, 8, 7, 6, 5};
  // Code -3 gives kPoints[3], 24 points; -15 lies past the table and comes back unchanged.
  return code <= 0 && -code < int32_t(std::size(kPoints)) ? kPoints[-code] : code;
}

void* CloneHostBytes(const uint8_t* bytes, size_t length) {
  // The header holds the length in a signed four-byte field, hence the upper limit.
  if (length == 0 || length > size_t(INT32_MAX)) return nullptr;
  auto* block = static_cast<uint8_t*>(HostAlloc(sizeof(SHostBytesHeader) + length));
  if (block == nullptr) return nullptr;
  const SHostBytesHeader header{1, int32_t(length)};
  std::memcpy(block, &header, sizeof header);
  std::memcpy(block + sizeof header, bytes, length);
  return block;
}

void RaiseHostError(const std::string& text) {
  NotifyHost(kHostRuntimeError, reinterpret_cast<intptr_t>(text.c_str()), 0);
}

CUnitWnd* FindUnitWnd(const SHostArg& unitArg) {
  // A value of 0x0000000500000002 means window 2, unit 5.
  const auto windowId = int32_t(uint64_t(unitArg.m_int64) & 0xFFFFFFFFu);
  const auto unitId = int32_t(uint64_t(unitArg.m_int64) >> 32);
  return LiveUnitAt(reinterpret_cast<const void*>(NotifyHost(kHostFindUnit, windowId, unitId)));
}

void ReportEmptyInterface() {
  // Converted once, on the first report, and kept.
  static const std::string empty = Utf8ToGb2312("指定的接口为空!");
  RaiseHostError(empty);
}

void* CloneHostInterface(CUnitWnd* unit) {
  // The size of the pointer, not of the unit: the block carries the address that InterfaceUnit
  // reads back.
  void* block = HostAlloc(sizeof unit);
  if (block != nullptr) std::memcpy(block, &unit, sizeof unit);
  return block;
}
