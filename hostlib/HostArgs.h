#pragma once
// Reading a command's argument records: an argument beyond the count the
// host passed, or one passed with data-type word 0, takes its default.

#include <cstdint>
#include <string>

#include "hostlib/HostRecords.h"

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
  bool Logical(int index, bool fallback) const { return IsGiven(index) ? m_args[index].m_bool != 0 : fallback; }
  int32_t Int(int index, int32_t fallback) const { return IsGiven(index) ? m_args[index].m_int : fallback; }

 private:
  int32_t m_count;
  const SHostArg* m_args;
};
