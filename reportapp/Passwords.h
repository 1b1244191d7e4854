#pragma once
// Users' passwords as the case database keeps them: a salted Argon2id hash
// in the form of the password-hashing library, never the password itself.

#include <string>

// The stored form of a password; empty when hashing failed (out of memory).
std::string HashPassword(const std::string& password);

enum class EPasswordCheck { kWrong, kRight, kRightButClear };

// Checks a typed password against the stored value. A stored value that is no
// hash is an older clear password: compared in constant time, and a match
// answers kRightButClear, so that the caller stores its hash instead.
EPasswordCheck CheckPassword(const std::string& stored, const std::string& typed);
