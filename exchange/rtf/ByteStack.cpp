/*
 * Packs blocks end to end in one allocation, with the used count as the top: a push copies in
 * above it, a pop moves it down and copies out. Strings and trailed blocks are taken off by
 * reading the trailer first, which tells how far down to go. Until Init has run the size is zero,
 * so no byte fits; running it again drops what was held.
 */
#include "exchange/rtf/ByteStack.h"

#include <cstring>
#include <new>

bool CByteStack::Init(size_t size) {
  Free();
  m_base.reset(new (std::nothrow) uint8_t[size]);
  if (m_base == nullptr) return false;
  m_nSize = size;
  return true;
}

void CByteStack::Free() {
  m_base.reset();
  m_nSize = m_nTop = 0;
}

int CByteStack::Push(const void* bytes, size_t length) {
  if (length > m_nSize - m_nTop) return kFull;
  if (length > 0) std::memcpy(m_base.get() + m_nTop, bytes, length);
  m_nTop += length;
  return 0;
}

int CByteStack::Pop(void* bytes, size_t length) {
  if (length > m_nTop) return kEmpty;
  m_nTop -= length;
  if (length > 0) std::memcpy(bytes, m_base.get() + m_nTop, length);
  return 0;
}

int CByteStack::PushString(const std::string& text) {
  const uint32_t length = uint32_t(text.size() + 1);
  // Text and trailer are checked together, so a full stack is left without a half-pushed string.
  // "ab" needs 2 + 1 + 4 = 7 bytes.
  if (size_t(length) + sizeof length > m_nSize - m_nTop) return kFull;
  Push(text.c_str(), length);
  Push(&length, sizeof length);
  return 0;
}

int CByteStack::PopTrailer(uint32_t& length) {
  if (m_nTop < sizeof length) return kEmpty;
  std::memcpy(&length, m_base.get() + m_nTop - sizeof length, sizeof length);
  // A length reaching below the base is refused before the top has moved.
  if (size_t(length) > m_nTop - sizeof length) return kEmpty;
  m_nTop -= sizeof length;
  return 0;
}

int CByteStack::PopString(std::string& text) {
  uint32_t length = 0;
  if (const int r = PopTrailer(length); r != 0) return r;
  m_nTop -= length;
  try {
    // Up to the stored zero: the trailer counts it.
    text.assign(reinterpret_cast<const char*>(m_base.get() + m_nTop), length > 0 ? length - 1 : 0);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return 0;
}

int CByteStack::PopBlock(std::vector<uint8_t>& bytes) {
  uint32_t length = 0;
  if (const int r = PopTrailer(length); r != 0) return r;
  m_nTop -= length;
  try {
    bytes.assign(m_base.get() + m_nTop, m_base.get() + m_nTop + length);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return 0;
}
