/*
 * Fills one host record per command: Int and Double write the value in place, while the other
 * forms first build a block in host memory and then store its address through Block. A null record
 * is checked before anything is allocated, so no block is made that nothing would point to.
 */
#include "hostlib/HostResult.h"

#include <cstring>

#include "hostlib/HostCalls.h"

void CHostResult::Int(int32_t value) {
  if (m_record != nullptr) m_record->m_int = value;
}

void CHostResult::Double(double value) {
  if (m_record != nullptr) m_record->m_double = value;
}

void CHostResult::Text(const std::string& gb) {
  if (m_record != nullptr) Block(CloneHostText(gb));
}

void CHostResult::WideText(std::u16string_view text) {
  if (m_record != nullptr) Block(BstrToHostText(text));
}

void CHostResult::Bytes(std::span<const uint8_t> bytes) {
  if (m_record != nullptr) Block(CloneHostBytes(bytes.data(), bytes.size()));
}

void CHostResult::Texts(const std::vector<std::string>& gbTexts) {
  // The header's count is an int32_t, so a longer list is refused before anything is allocated.
  if (m_record == nullptr || gbTexts.size() > size_t(INT32_MAX)) return;
  auto* block = static_cast<uint8_t*>(HostAlloc(sizeof(SHostBytesHeader) + gbTexts.size() * sizeof(char*)));
  if (block == nullptr) return;
  // Two texts give the header {1, 2} followed by two addresses.
  const SHostBytesHeader header{1, int32_t(gbTexts.size())};
  std::memcpy(block, &header, sizeof header);
  uint8_t* slot = block + sizeof header;
  for (const std::string& text : gbTexts) {
    char* copy = CloneHostText(text);
    // Copied bytewise, so the slot needs no pointer alignment.
    std::memcpy(slot, &copy, sizeof copy);
    slot += sizeof copy;
  }
  Block(block);
}

void CHostResult::Interface(CUnitWnd* unit) {
  if (m_record != nullptr) Block(CloneHostInterface(unit));
}

void CHostResult::PageMargin(const SHostPageMargin& margin) {
  if (m_record == nullptr) return;
  void* block = HostAlloc(sizeof margin);
  if (block != nullptr) std::memcpy(block, &margin, sizeof margin);
  Block(block);
}

void CHostResult::Font(const SHostFontValue& font) {
  if (m_record == nullptr) return;
  void* block = HostAlloc(sizeof(SHostFont));
  // Leaves before the face is cloned, as that copy's address would have nowhere to go.
  if (block == nullptr) return;
  const SHostFont record{0,
                         font.bold ? 1 : 0,
                         font.italic ? 1 : 0,
                         font.strikeOut ? 1 : 0,
                         font.underline ? 1 : 0,
                         FontSizeCodeToPoints(font.size),
                         CloneHostText(font.face)};
  std::memcpy(block, &record, sizeof record);
  Block(block);
}
