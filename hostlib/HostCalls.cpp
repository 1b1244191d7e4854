#include "hostlib/HostCalls.h"

#include <cstring>

namespace {
PFN_NOTIFY_HOST g_notifyHost = nullptr;
}

void SetHostNotify(PFN_NOTIFY_HOST notify) { g_notifyHost = notify; }

intptr_t NotifyHost(int32_t code, intptr_t value1, intptr_t value2) {
  return g_notifyHost != nullptr ? g_notifyHost(code, value1, value2) : 0;
}

void* HostAlloc(size_t size) { return reinterpret_cast<void*>(NotifyHost(kHostAlloc, intptr_t(size), 0)); }

char* CloneHostText(const std::string& text) {
  if (text.empty()) return nullptr;
  auto* block = static_cast<char*>(HostAlloc(text.size() + 1));
  if (block == nullptr) return nullptr;
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

void* CloneHostBytes(const uint8_t* bytes, size_t length) {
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
  const auto windowId = int32_t(uint64_t(unitArg.m_int64) & 0xFFFFFFFFu);
  const auto unitId = int32_t(uint64_t(unitArg.m_int64) >> 32);
  return reinterpret_cast<CUnitWnd*>(NotifyHost(kHostFindUnit, windowId, unitId));
}
