#pragma once
// Coders that turn bytes into text a host program can carry in a string, and
// back. The component only ever creates the Base64 coder; this base packs
// 6 bits per character into odd values below 128.

#include <cstddef>
#include <cstdint>
#include <memory>

class CTextCoder {
 public:
  CTextCoder() = default;
  virtual ~CTextCoder() = default;
  CTextCoder(const CTextCoder&) = delete;
  CTextCoder& operator=(const CTextCoder&) = delete;

  // Encodes count bytes into a new zero-terminated text; 1, or 0 when memory runs out.
  virtual int Encode(const uint8_t* data, size_t count, std::unique_ptr<char[]>& text, size_t& length);
  // Decodes a text into a new byte block (one zero byte beyond count); 1, or 0.
  virtual int Decode(const char* text, size_t length, std::unique_ptr<uint8_t[]>& data, size_t& count);

  // The byte with bits a to b set, bit 0 being the most significant.
  static uint8_t BitMask(int a, int b);
};
