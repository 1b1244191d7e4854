// The reader's characters and tokens: escapes, double-byte characters,
// code page conversion, control words and text.

#include <algorithm>

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfCodePage.h"
#include "exchange/rtf/RtfReader.h"
#include "platform/Gb2312.h"

namespace {

// The digit's value, or -1 for a byte that is no hexadecimal digit, which ReadChar uses to reject
// a malformed escape.
int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Looks at a byte without taking it; 0 is the next one. Bytes read for this wait in m_ahead, where
// NextRaw takes them before it goes to the file, so a failed look loses nothing.
RtfResult CRtfReader::PeekRaw(size_t ahead, uint8_t& byte) {
  while (m_ahead.size() - m_nAheadPos <= ahead) {
    uint8_t b = 0;
    try {
      if (m_pFile->Read(&b, 1) != 1) return kRtfEndOfFile;
    } catch (const CFileException&) {
      return kRtfReadError;
    }
    // Once all waiting bytes are taken the string starts afresh; otherwise it would grow with the
    // file.
    if (m_nAheadPos == m_ahead.size()) {
      m_ahead.clear();
      m_nAheadPos = 0;
    }
    m_ahead += char(b);
  }
  byte = uint8_t(m_ahead[m_nAheadPos + ahead]);
  return kRtfOk;
}

RtfResult CRtfReader::NextRaw(uint8_t& byte) {
  if (m_nAheadPos < m_ahead.size()) {
    byte = uint8_t(m_ahead[m_nAheadPos++]);
    return kRtfOk;
  }
  try {
    return m_pFile->Read(&byte, 1) == 1 ? kRtfOk : kRtfEndOfFile;
  } catch (const CFileException&) {
    return kRtfReadError;
  }
}

// Hands out the first byte and leaves the rest for the next ReadChar calls. The bytes must not be
// empty, which SingleByteToCp936 ensures with its "?". They are marked escaped so that none is
// read as a brace or backslash.
void CRtfReader::ProduceConverted(const std::string& bytes, SChar& c) {
  c = {uint8_t(bytes[0]), true};
  m_produced.assign(bytes, 1);
  m_nProducedPos = 0;
}

// There is one slot, so a second call before the next ReadChar would lose the first character.
void CRtfReader::UnreadChar(const SChar& c) {
  m_unread = c;
  m_bUnread = true;
}

// Gives the next character with escapes resolved. The order of sources matters: a character put
// back comes first, then the rest of a converted one, then the file. An escaped character is plain
// data to the callers, whatever its value.
RtfResult CRtfReader::ReadChar(SChar& c) {
  if (m_bUnread) {
    m_bUnread = false;
    c = m_unread;
    return kRtfOk;
  }
  if (m_nProducedPos < m_produced.size()) {
    c = {uint8_t(m_produced[m_nProducedPos++]), true};
    return kRtfOk;
  }
  const bool native = m_bRawEscapes || m_nCodePage == 0 || m_nCodePage == kRtfNativeCodePage;
  for (;;) {
    uint8_t b = 0;
    if (const RtfResult r = NextRaw(b); r != kRtfOk) return r;
    if (b == '\r' || b == '\n') {
      // Line breaks are no text in RTF, but ReadControl needs to know that one was passed, as it
      // ends a control word.
      m_bLineBreak = true;
      continue;
    }
    // The second byte of a double-byte character may equal a backslash or a brace, so it is taken
    // as data before those are looked for.
    if (m_bTrailNext) {
      m_bTrailNext = false;
      c = {b, true};
      return kRtfOk;
    }
    if (b == '\\') {
      uint8_t next = 0;
      if (PeekRaw(0, next) != kRtfOk) {
        c = {b, false};
        return kRtfOk;
      }
      uint8_t high = 0;
      uint8_t low = 0;
      if (next == '\'' && PeekRaw(1, high) == kRtfOk && HexValue(high) >= 0 && PeekRaw(2, low) == kRtfOk &&
          HexValue(low) >= 0) {
        // Passes the quote and both digits, which the looks ahead have already put in m_ahead. An
        // incomplete escape leaves them there, and the backslash is returned as the start of a
        // control symbol.
        m_nAheadPos += 3;
        const auto value = uint8_t(HexValue(high) * 16 + HexValue(low));
        if (native || value < 0x80) {
          c = {value, true};
        } else {
          ProduceConverted(SingleByteToCp936(value, m_nCodePage), c);
        }
        return kRtfOk;
      }
      if (next == '\\' || next == '{' || next == '}') {
        ++m_nAheadPos;
        c = {next, true};
        return kRtfOk;
      }
      c = {b, false};
      return kRtfOk;
    }
    if (b >= 0x80) {
      if (!native) {
        ProduceConverted(SingleByteToCp936(b, m_nCodePage), c);
        return kRtfOk;
      }
      if (IsLeadByte(b)) m_bTrailNext = true;
    }
    c = {b, false};
    return kRtfOk;
  }
}

RtfResult CRtfReader::ReadToken() {
  // The previous token is given once more with its fields untouched, and a brace does not open or
  // close its group a second time.
  if (m_bTokenAgain) {
    m_bTokenAgain = false;
    return kRtfOk;
  }
  for (;;) {
    m_token.clear();
    // The letters are a view into m_token and must not outlast its old content.
    m_letters = {};
    m_nParam = kNoValue;
    m_keyword = {};
    SChar c;
    if (const RtfResult r = ReadChar(c); r != kRtfOk) return r;
    if (!c.escaped && c.byte == '{') {
      // A group nested too deep is passed over whole, so OpenGroup is not called for it and the
      // level stays in step with CloseGroup.
      if (m_nLevel >= kMaxGroupDepth) {
        if (const RtfResult r = SkipDeepGroup(); r != kRtfOk) return r;
        continue;
      }
      m_token = "{";
      m_tokenKind = TokenKind::kOpen;
      OpenGroup();
      return kRtfOk;
    }
    if (!c.escaped && c.byte == '}') {
      m_token = "}";
      m_tokenKind = TokenKind::kClose;
      CloseGroup();
      return kRtfOk;
    }
    if (!c.escaped && c.byte == '\\') {
      const RtfResult r = ReadControl();
      // "\*" gives no token: the control word after it is the token.
      if (r == kRtfOk && m_tokenKind == TokenKind::kSymbol && m_token == "\\*") continue;
      return r;
    }
    return ReadText(c);
  }
}

// Reads what follows a backslash. "\li-360" gives the letters "li" and the value -360. The
// character that ends the word is put back, except for a space or a zero byte, which belong to the
// word.
RtfResult CRtfReader::ReadControl() {
  m_token = "\\";
  SChar c;
  if (const RtfResult r = ReadChar(c); r != kRtfOk) {
    m_tokenKind = TokenKind::kSymbol;
    return r == kRtfEndOfFile ? kRtfOk : r;
  }
  if (c.escaped || !IsLetter(c.byte)) {
    m_token += char(c.byte);
    m_tokenKind = TokenKind::kSymbol;
    return kRtfOk;
  }
  m_tokenKind = TokenKind::kControl;
  // Cleared after the first letter is read, so that only a break behind it can end the word.
  m_bLineBreak = false;
  size_t letters = 0;
  bool negative = false;
  bool digits = false;
  int64_t value = 0;
  for (;;) {
    const bool afterBreak = m_bLineBreak;
    if (afterBreak) {
      // A line break ends the word; what follows it is the next token.
      UnreadChar(c);
      break;
    }
    if (m_token.size() >= kMaxTokenText) {
      UnreadChar(c);
      break;
    }
    if (IsLetter(c.byte) && !c.escaped && !digits && !negative) {
      m_token += char(c.byte);
      ++letters;
    } else if (c.byte == '-' && !c.escaped && !digits && !negative) {
      negative = true;
      m_token += '-';
    } else if (IsDigit(c.byte) && !c.escaped) {
      digits = true;
      m_token += char(c.byte);
      // Enough to pass any 32-bit value, never enough to overflow.
      if (value < int64_t(1) << 40) value = value * 10 + (c.byte - '0');
    } else {
      if (c.escaped || (c.byte != ' ' && c.byte != 0)) UnreadChar(c);
      break;
    }
    const RtfResult r = ReadChar(c);
    if (r == kRtfEndOfFile) break;
    if (r != kRtfOk) return r;
  }
  m_letters = std::string_view(m_token).substr(1, letters);
  // Only lower-case letters make the keyword: "\bX" is "\b".
  const size_t lower = size_t(std::find_if(m_letters.begin(), m_letters.end(),
                                           [](char ch) { return ch < 'a' || ch > 'z'; }) -
                              m_letters.begin());
  m_letters = m_letters.substr(0, lower);
  if (digits) {
    // The limit is applied before the sign, so the value lies within plus or minus INT32_MAX and
    // can be negated.
    value = std::min<int64_t>(value, INT32_MAX);
    m_nParam = int(negative ? -value : value);
  }
  // A lone minus sign stays in the word, which then has no value.
  m_keyword = FindRtfKeyword(m_letters);
  return kRtfOk;
}

RtfResult CRtfReader::ReadText(SChar first) {
  m_tokenKind = TokenKind::kText;
  m_token += char(first.byte);
  // ReadChar leaves m_bTrailNext set after an unescaped lead byte, which shows that the second
  // half is still to come.
  bool openLead = !first.escaped && IsLeadByte(first.byte) && m_bTrailNext;
  for (;;) {
    // A double-byte character is never split between two tokens.
    if (m_token.size() >= kMaxTokenText && !openLead) return kRtfOk;
    SChar c;
    const RtfResult r = ReadChar(c);
    if (r == kRtfEndOfFile) return kRtfOk;
    if (r != kRtfOk) return r;
    // A semicolon ends the token and then begins the next one: "Arial;Times" is read as "Arial"
    // and ";Times".
    if (!c.escaped && (c.byte == ';' || c.byte == '\\' || c.byte == '{' || c.byte == '}')) {
      UnreadChar(c);
      return kRtfOk;
    }
    m_token += char(c.byte);
    openLead = !c.escaped && IsLeadByte(c.byte) && m_bTrailNext;
  }
}

RtfResult CRtfReader::SkipDeepGroup() {
  // The count starts at 1 for the brace ReadToken has already taken. Escaped braces are text and
  // do not count.
  for (int open = 1; open > 0;) {
    SChar c;
    if (const RtfResult r = ReadChar(c); r != kRtfOk) return r;
    if (c.escaped) continue;
    if (c.byte == '{') ++open;
    if (c.byte == '}') --open;
  }
  return kRtfOk;
}

// Takes as many bytes as the control word's value says, or only passes over them when `into` is
// null. They are read raw, because ReadChar would drop line breaks and resolve escapes within the
// data.
RtfResult CRtfReader::TakeBinary(std::vector<uint8_t>* into) {
  if (m_nParam == kNoValue || m_nParam <= 0) return kRtfOk;
  int64_t left = m_nParam;
  if (m_bUnread) {
    // The byte that ended the control word is the first of the data.
    m_bUnread = false;
    if (into != nullptr) into->push_back(m_unread.byte);
    --left;
  }
  // The byte just taken back may have looked like a lead byte; the mark would make the first
  // character after the data count as its second half.
  m_bTrailNext = false;
  for (; left > 0; --left) {
    uint8_t b = 0;
    if (const RtfResult r = NextRaw(b); r != kRtfOk) return r;
    if (into != nullptr) into->push_back(b);
  }
  return kRtfOk;
}
