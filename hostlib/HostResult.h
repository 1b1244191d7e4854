#pragma once
// Writing a command's result into the host's record, one form per result
// type: numbers in place, everything else as a block of host memory whose
// address the record holds (0 when the host gives no memory, or for an
// empty text or byte set).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostlib/HostCalls.h"
#include "hostlib/HostRecords.h"

class CUnitWnd;

// A font as the core library's record carries it.
struct SHostFontValue {
  std::string face;  // GB2312
  int32_t size = 0;  // a size code of the text engine, or points
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  bool underline = false;
};

class CHostResult {
 public:
  // A null record (a host that wants no result) takes nothing.
  explicit CHostResult(SHostArg* record) : m_record(record) {}

  void Int(int32_t value);
  // Sign-extended to the record's four bytes.
  void Short(int16_t value) { Int(value); }
  void Logical(bool value) { Int(value ? 1 : 0); }
  void Double(double value);
  void Text(const std::string& gb);
  // A text written straight into host memory by `write(char* out)`, which
  // puts at most `room` bytes there and answers how many.
  template <class Write>
  void Text(size_t room, Write&& write) {
    if (m_record != nullptr) Block(WriteHostText(room, write));
  }
  void WideText(std::u16string_view text);
  void Bytes(std::span<const uint8_t> bytes);
  // An array of texts: dimensions 1, the count, then the texts' addresses.
  void Texts(const std::vector<std::string>& gbTexts);
  void Interface(CUnitWnd* unit);
  void PageMargin(const SHostPageMargin& margin);
  void Font(const SHostFontValue& font);

 private:
  void Block(void* block) {
    if (m_record != nullptr) m_record->m_pBlock = block;
  }
  SHostArg* m_record;
};
