#include "model/FilePassword.h"

#include <cstdint>

namespace {
// The amount taken off the byte at a 1-based position. At most 7, so a
// printable character never becomes zero. Fixed by the file format.
uint8_t AmountAt(size_t position) { return uint8_t(1 + (position * 5) % 7); }

bool StartsWithPrintableSingleByte(const std::string& text) {
  size_t first = 0;
  if (text.size() >= 2 && text[0] == '\r' && text[1] == '\n') first = 2;
  if (first >= text.size()) return false;
  const auto c = uint8_t(text[first]);
  return c >= 0x20 && c <= 0x7F;
}
}  // namespace

bool EncodeFilePassword(std::string& password) {
  if (password.empty()) return true;
  if (!StartsWithPrintableSingleByte(password)) return false;
  for (size_t i = 0; i < password.size(); ++i) password[i] = char(uint8_t(password[i]) - AmountAt(i + 1));
  return true;
}

void DecodeFilePassword(std::string& password) {
  for (size_t i = 0; i < password.size(); ++i) {
    const uint8_t plain = uint8_t(uint8_t(password[i]) + AmountAt(i + 1));
    if (plain == 0) {
      password.resize(i);
      return;
    }
    password[i] = char(plain);
  }
}

bool PasswordSurvivesScramble(const std::string& password) {
  std::string stored = password;
  if (!EncodeFilePassword(stored)) return false;
  DecodeFilePassword(stored);
  return stored == password;
}
