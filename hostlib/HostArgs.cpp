/*
 * Reads the arguments whose value is the address of a block, each method asking IsGiven before it
 * touches the record.
 */
#include "hostlib/HostArgs.h"

#include <cstring>

#include "hostlib/HostCalls.h"

CUnitWnd* CHostArgs::Interface(int index) const { return IsGiven(index) ? InterfaceUnit(m_args[index]) : nullptr; }

std::optional<SHostPageMargin> CHostArgs::PageMargin(int index) const {
  if (!IsGiven(index) || m_args[index].m_pBlock == nullptr) return std::nullopt;
  SHostPageMargin margin{};
  // Copied out, so the result does not depend on the block's alignment or lifetime.
  std::memcpy(&margin, m_args[index].m_pBlock, sizeof margin);
  return margin;
}

const SHostFont* CHostArgs::Font(int index) const {
  return IsGiven(index) ? static_cast<const SHostFont*>(m_args[index].m_pBlock) : nullptr;
}

std::span<const uint8_t> CHostArgs::Bytes(int index) const {
  if (!IsGiven(index)) return {};
  int32_t count = 0;
  const uint8_t* data = GetHostBlockData(m_args[index].m_pBlock, count);
  // The element count serves as the byte count, a byte set's elements being one byte wide.
  return data != nullptr ? std::span(data, size_t(count)) : std::span<const uint8_t>();
}
