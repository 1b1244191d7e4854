#pragma once
// Reading a command's argument records: an argument beyond the count the
// host passed, or one passed with data-type word 0, takes its default.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "hostlib/HostRecords.h"

class CUnitWnd;

class CHostArgs {
 public:
  CHostArgs(int32_t count, const SHostArg* args) : m_count(count), m_args(args) {}

  bool IsGiven(int index) const {
    return index >= 0 && index < m_count && m_args != nullptr && m_args[index].m_dtDataType != kHostTypeNone;
  }
  std::string Text(int index, const std::string& fallback = std::string()) const {
    if (!IsGiven(index)) return fallback;
    return m_args[index].m_pText != nullptr ? std::string(m_args[index].m_pText) : std::string();
  }
  // The text borrowed for the call, zero-terminated; "" when not given.
  const char* CText(int index) const {
    return IsGiven(index) && m_args[index].m_pText != nullptr ? m_args[index].m_pText : "";
  }
  bool Logical(int index, bool fallback) const { return IsGiven(index) ? m_args[index].m_bool != 0 : fallback; }
  // An integer or an enumeration member.
  int32_t Int(int index, int32_t fallback) const { return IsGiven(index) ? m_args[index].m_int : fallback; }
  // The low sixteen bits, sign-extended.
  int32_t Short(int index, int16_t fallback) const { return IsGiven(index) ? m_args[index].m_short : fallback; }
  double Double(int index, double fallback) const { return IsGiven(index) ? m_args[index].m_double : fallback; }

  // The caller's variable of an argument passed by reference; null when
  // none was passed.
  template <class T>
  T* Variable(int index) const {
    return IsGiven(index) ? static_cast<T*>(m_args[index].m_pBlock) : nullptr;
  }
  // The live unit an interface argument names; null for an empty one.
  CUnitWnd* Interface(int index) const;
  std::optional<SHostPageMargin> PageMargin(int index) const;
  // The font record, borrowed for the call; null when none was passed.
  const SHostFont* Font(int index) const;
  // The elements of a byte-set argument, borrowed for the call.
  std::span<const uint8_t> Bytes(int index) const;

 private:
  int32_t m_count;
  const SHostArg* m_args;
};
