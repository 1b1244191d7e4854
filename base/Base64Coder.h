#pragma once

#include "base/TextCoder.h"

// Base64 with the standard alphabet and "=" padding. Decoding is lenient, as
// callers inside the component expect: foreign characters count as 0 and a
// partial last group is ignored. Check text from outside with IsValidBase64
// (base/Base64Codec.h) before decoding it.
class CBase64Coder : public CTextCoder {
 public:
  int Encode(const uint8_t* data, size_t count, std::unique_ptr<char[]>& text, size_t& length) override;
  int Decode(const char* text, size_t length, std::unique_ptr<uint8_t[]>& data, size_t& count) override;
};
