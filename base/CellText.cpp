/*
 * Converts between plain GB2312 text and two-byte cells, and classifies characters for editing.
 * Both directions walk the bytes by lead byte, so a two-byte character moves as a unit. The
 * remaining functions filter control bytes, sort character codes into classes and join typed bytes
 * into one code; the caller keeps the waiting lead byte between calls.
 */
#include "base/CellText.h"

#include "platform/Gb2312.h"

namespace {


}  // namespace

int TextToCells(std::string& text, CellMode mode) {
  const size_t end = text.find('\0');
  const size_t n = end == std::string::npos ? text.size() : end;
  // A byte and a zero, or a lead byte and its trail byte (a lone lead byte at
  // the end keeps its zero).
  std::string cells(2 * n, '\0');
  size_t out = 0;
  for (size_t i = 0; i < n; ++i, out += 2) {
    cells[out] = text[i];
    // The trail byte is consumed together with its lead byte: 41 B0 A1 becomes the cells 41 00 and
    // B0 A1.
    if (mode != CellMode::kEveryByte && IsLeadByte(uint8_t(text[i])) && i + 1 < n) cells[out + 1] = text[++i];
  }
  // The buffer was sized for one cell per byte, so each two-byte character leaves two bytes
  // unused.
  cells.resize(out);
  text = std::move(cells);
  return int(text.size());
}

char* CellsToTextAt(std::string_view cells, char* out) {
  size_t i = 0;
  while (i < cells.size()) {
    const uint8_t b = uint8_t(cells[i]);
    if (!IsLeadByte(b)) {
      *out++ = char(b);
    } else if (i + 1 < cells.size() && cells[i + 1] != '\0') {
      *out++ = char(b);
      *out++ = cells[i + 1];
    }
    // A lead byte whose partner is missing would come out as a lone lead
    // byte and swallow whatever follows it; it is dropped.
    i += 2;
  }
  return out;
}

int CellsToText(std::string& text, CellTextMode mode) {
  std::string out;
  if (mode == CellTextMode::kFirstByteOnly) {
    out.reserve(text.size() / 2 + 1);
    for (size_t i = 0; i < text.size(); i += 2) out += text[i];
  } else {
    out.resize(text.size());
    out.resize(size_t(CellsToTextAt(text, out.data()) - out.data()));
  }
  text = std::move(out);
  return int(text.size());
}

std::string RemoveControlChars(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = uint8_t(text[i]);
    // The trail byte is copied untested, so it is never mistaken for a control byte or a new lead
    // byte.
    if (IsLeadByte(b)) {
      out += char(b);
      if (i + 1 < text.size()) out += text[++i];
    } else if (b >= 0x20 || b == '\t' || b == '\r') {
      out += char(b);
    }
  }
  return out;
}

bool IsSingleByteChar(const std::string& cells) {
  if (cells.empty()) return true;
  size_t i = 0;
  // The mark takes one whole cell, so the first real character starts at byte 2. Only that
  // character is examined.
  if (cells[0] == '\r') i = 2;
  if (i >= cells.size()) return false;
  const uint8_t b = uint8_t(cells[i]);
  return b >= 0x20 && b <= 0x7F;
}

int GetCharClass(uint16_t ch) {
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return 0;
  if (ch >= '0' && ch <= '9') return 1;
  if (ch == ' ') return 2;
  return 3;
}

int IsWordBreak(uint16_t a, uint16_t b) {
  return (GetCharClass(a) <= 1 && GetCharClass(b) <= 1) ? 0 : 1;
}

int CombineCharInput(unsigned ch, uint16_t& code, uint16_t& pendingLead) {
  if (ch < 32 && ch != '\t') return 0;
  // With a lead byte waiting, even an ASCII value is taken as the trail byte. 0xB0 followed by
  // 0xA1 answers 0, then 1 with the code 0xA1B0.
  if (ch <= 126 || pendingLead != 0) {
    code = pendingLead != 0 ? uint16_t(pendingLead + ch * 256) : uint16_t(ch);
    pendingLead = 0;
    return 1;
  }
  pendingLead = uint16_t(ch);
  return 0;
}
