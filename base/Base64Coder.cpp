/*
 * Puts the Base64 functions behind the coder interface, allocating each result without throwing
 * and answering 0 when memory runs out.
 */
#include "base/Base64Coder.h"

#include <new>

#include "base/Base64Codec.h"

int CBase64Coder::Encode(const uint8_t* data, size_t count, std::unique_ptr<char[]>& text, size_t& length) {
  length = Base64EncodedSize(count);
  text.reset(new (std::nothrow) char[length + 1]);
  if (!text) return 0;
  Base64Encode(data, count, text.get());
  text[length] = '\0';
  return 1;
}

int CBase64Coder::Decode(const char* text, size_t length, std::unique_ptr<uint8_t[]>& data, size_t& count) {
  count = Base64DecodedSize(text, length);
  // The extra zeroed byte leaves a zero after the data, which count does not include.
  data.reset(new (std::nothrow) uint8_t[count + 1]());
  if (!data) return 0;
  Base64Decode(text, length, data.get());
  return 1;
}
