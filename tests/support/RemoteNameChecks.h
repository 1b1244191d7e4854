#pragma once
// What must hold for any text taken as a remote name, a record key or a
// server's reply: a local name never leaves its folder, a number condition
// never carries anything but the number, a text condition's quotes stay
// paired, and the reply is read without harm. Shared by the fuzz target and
// the replay of what it found.

#include <string>
#include <string_view>

#include "exchange/RecordExchange.h"
#include "exchange/RemoteOpen.h"
#include "exchange/RemoteRequests.h"

inline bool IsSafeLocalName(const std::string& name) {
  if (name == "." || name == "..") return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

// The value part of "[field]='value'" has its quotes in pairs.
inline bool QuotesArePaired(const std::string& condition, size_t valueStart) {
  if (condition.size() < valueStart + 1 || condition.back() != '\'') return false;
  size_t quotes = 0;
  for (size_t i = valueStart; i + 1 < condition.size(); ++i) quotes += condition[i] == '\'';
  return quotes % 2 == 0;
}

inline bool RemoteNamesHold(std::string_view bytes) {
  const std::string text(bytes);
  if (!IsSafeLocalName(LocalNameOfUrl(text)) || !IsSafeLocalName(LocalNameOfFtpPath(text))) return false;
  const SFtpPath parsed = ParseFtpPath(text);
  if (parsed.server.find('/') != std::string::npos) return false;
  // The bytes as a field name and as a value.
  const std::string number = BuildKeyCondition("ID", 7, text);
  if (!number.empty() && number != "[ID] IS NULL" &&
      number.find_first_not_of("[ID]=+-.0123456789eE") != std::string::npos)
    return false;
  const std::string quoted = BuildKeyCondition("Name", 10, text);
  if (!text.empty() && !QuotesArePaired(quoted, std::string("[Name]='").size())) return false;
  const std::string field = BuildKeyCondition(text, 10, "x");
  if (!text.empty() && field.compare(field.size() - 5, 5, "]='x'") != 0) return false;
  GetXmlTagValue(text, "Return");
  return true;
}
