#include "model/FilePassword.h"

#include <cstdint>

#include "base/CellText.h"

namespace {
// The amount taken off the byte at a 1-based position. At most 7, so a
// printable character never becomes zero. Fixed by the file format.
uint8_t AmountAt(size_t position) { return uint8_t(1 + (position * 5) % 7); }
}  // namespace

bool EncodeFilePassword(std::string& password) {
  if (password.empty()) return true;
  if (!IsSingleByteChar(password)) return false;
  for (size_t i = 0; i < password.size(); ++i) password[i] = char(uint8_t(password[i]) - AmountAt(i + 1));
  return true;
}

void DecodeFilePassword(std::string& password) {
  for (size_t i = 0; i < password.size(); ++i) {
    if (password[i] == '\0') {
      password.resize(i);
      return;
    }
    password[i] = char(uint8_t(uint8_t(password[i]) + AmountAt(i + 1)));
  }
}

bool PasswordSurvivesScramble(const std::string& password) {
  std::string stored = password;
  if (!EncodeFilePassword(stored)) return false;
  DecodeFilePassword(stored);
  return stored == password;
}
