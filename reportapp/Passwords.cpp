/*
 * Makes the stored form of a password and checks a typed one against a stored value. Both entry
 * points call sodium_init first, which may be repeated freely; if it fails, hashing gives an empty
 * string and checking gives kWrong, so no login succeeds. The prefix of the stored value decides
 * between the library's own verification and a comparison of digests.
 */
#include "reportapp/Passwords.h"

#include <sodium.h>

#include <array>

namespace {

// With position 0, rfind can match only at the very start, so this tests the prefix.
bool IsHash(const std::string& stored) { return stored.rfind("$argon2", 0) == 0; }

// Texts of any length compared without their length or content showing in
// the time it takes: the digests of both are compared.
bool SameText(const std::string& a, const std::string& b) {
  std::array<unsigned char, crypto_generichash_BYTES> da{}, db{};
  crypto_generichash(da.data(), da.size(), reinterpret_cast<const unsigned char*>(a.data()), a.size(), nullptr, 0);
  crypto_generichash(db.data(), db.size(), reinterpret_cast<const unsigned char*>(b.data()), b.size(), nullptr, 0);
  return sodium_memcmp(da.data(), db.data(), da.size()) == 0;
}

}  // namespace

std::string HashPassword(const std::string& password) {
  if (sodium_init() < 0) return std::string();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::string();
  // The library ends the hash with a zero byte, so the array converts as a C string.
  return hash;
}

EPasswordCheck CheckPassword(const std::string& stored, const std::string& typed) {
  if (sodium_init() < 0) return EPasswordCheck::kWrong;
  if (IsHash(stored))
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0 ? EPasswordCheck::kRight
                                                                                     : EPasswordCheck::kWrong;
  return SameText(stored, typed) ? EPasswordCheck::kRightButClear : EPasswordCheck::kWrong;
}
