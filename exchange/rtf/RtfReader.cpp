// The reader's main loop, its groups and the destinations read by their own
// readers: colour table, font table and fields.

#include "exchange/rtf/RtfReader.h"

#include <algorithm>
#include <new>

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfCodePage.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "table/TableCell.h"

namespace {

// The colour an entry of the colour table starts from: the window text.
constexpr COLORREF kWindowText = 0x000000;

}  // namespace

CRtfReader::CRtfReader() = default;
CRtfReader::~CRtfReader() = default;

// Keeps plain pointers, so the file and the view must outlive the reader. The view may be null,
// and there is then no form. Room for the states of the deepest nesting is asked for here, and the
// return value tells whether it was granted.
bool CRtfReader::Init(CBufferFile* file, CViewServices* view) {
  m_pFile = file;
  m_pView = view;
  m_pForm = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  m_nLevel = 0;
  return m_groups.Init(size_t(kMaxGroupDepth) * sizeof(SGroupState));
}

// The state is saved as raw bytes, so SGroupState must stay trivially copyable; a string member
// would break it. m_state itself is left as it is, which is how a group inherits the settings
// around it.
void CRtfReader::OpenGroup() {
  m_groups.Push(&m_state, sizeof m_state);
  ++m_nLevel;
}

// A closing brace too many is ignored at level 0, where no saved state is left to take back.
void CRtfReader::CloseGroup() {
  if (m_nLevel == 0) return;
  // Every level below the limit pushed its state at its "{".
  m_groups.Pop(&m_state, sizeof m_state);
  --m_nLevel;
  // The characters that stand in for a Unicode one do not reach past the end of their group.
  m_nSkipFallback = 0;
}

// Runs until a token or handler returns something other than kRtfOk. After an opening brace it
// reads one token ahead: a destination or header word gives the whole group to its reader, while
// anything else is put back and dispatched as usual.
RtfResult CRtfReader::Parse() {
  if (m_pFile == nullptr) return kRtfReadError;
  m_state = SGroupState();
  for (;;) {
    RtfResult r = ReadToken();
    if (r == kRtfOk && m_tokenKind == TokenKind::kOpen) {
      r = ReadToken();
      if (r == kRtfOk) {
        const RtfKeywordKind kind = m_keyword.kind;
        if (IsControl() && (kind == RtfKeywordKind::kDestination || kind == RtfKeywordKind::kHeaderFooter)) {
          // Turned into a result code here so that the loop still gets to the closing of an open
          // table below.
          try {
            r = ReadDestination(Keyword());
          } catch (const std::bad_alloc&) {
            r = kRtfOutOfMemory;
          }
        } else {
          UnreadToken();
        }
      }
    } else if (r == kRtfOk) {
      r = Dispatch();
    }
    if (r == kRtfOk) continue;
    // A table still open at the end keeps the cells it has.
    try {
      if (m_table.open) CloseTable();
    } catch (const std::bad_alloc&) {
      r = kRtfOutOfMemory;
    }
    // The end of the file is the normal way out, even if groups are still open there.
    return r == kRtfEndOfFile ? kRtfOk : r;
  }
}

RtfResult CRtfReader::Dispatch() {
  try {
    return DispatchToken();
  } catch (const std::bad_alloc&) {
    return kRtfOutOfMemory;
  }
}

RtfResult CRtfReader::DispatchToken() {
  if (m_tokenKind == TokenKind::kText) {
    const std::string_view text = TakeText();
    if (!text.empty()) InsertText(text);
    return kRtfOk;
  }
  if (m_tokenKind == TokenKind::kSymbol) {
    m_nSkipFallback = 0;
    // The non-breaking space and hyphen are text; other symbols are not.
    if (m_token == "\\~") InsertText(" ");
    if (m_token == "\\_") InsertText("-");
    return kRtfOk;
  }
  if (m_tokenKind != TokenKind::kControl) return kRtfOk;
  // Cleared before the handlers run, because a count that TakeUnicode sets for the current word
  // has to last until the text after it.
  m_nSkipFallback = 0;
  switch (m_keyword.kind) {
    case RtfKeywordKind::kDocument:
      OnDocumentKeyword();
      break;
    case RtfKeywordKind::kTable:
      OnTableKeyword();
      break;
    case RtfKeywordKind::kParagraph:
      OnParagraphKeyword();
      break;
    case RtfKeywordKind::kCharacter:
      OnCharacterKeyword();
      break;
    case RtfKeywordKind::kInner:
      // The raw bytes must be passed over here, since a brace among them would upset the group
      // levels.
      if (Keyword() == RtfKeyword::kBinary) return TakeBinary(nullptr);
      break;
    default:
      break;
  }
  return kRtfOk;
}

std::string_view CRtfReader::TakeText() {
  std::string_view text = m_token;
  if (m_nSkipFallback > 0) {
    const size_t skip = std::min(text.size(), size_t(m_nSkipFallback));
    text.remove_prefix(skip);
    m_nSkipFallback -= int(skip);
  }
  return text;
}

std::string CRtfReader::TakeUnicode() {
  if (m_nParam == kNoValue) return {};
  // Values above 32,767 are written negative.
  const int code = m_nParam < 0 ? m_nParam + 65536 : m_nParam;
  std::string bytes = code > 0 ? UnicodeToCp936(uint32_t(code)) : std::string();
  // Without a character of its own the fallback stands in for it.
  m_nSkipFallback = bytes.empty() ? 0 : std::max(0, m_state.chars.unicodeSkip);
  return bytes;
}

// Called with the destination's word as the current token, so m_nLevel is already the level of its
// group.
RtfResult CRtfReader::ReadDestination(RtfKeyword keyword) {
  switch (keyword) {
    case RtfKeyword::kColorTable:
      return ReadColorTable();
    case RtfKeyword::kFontTable:
      return ReadFontTable();
    case RtfKeyword::kField:
      return ReadField();
    case RtfKeyword::kPicture:
      return ReadPictureGroup();
    case RtfKeyword::kObject:
      return ReadObject();
    case RtfKeyword::kShape:
      return ReadShape();
    case RtfKeyword::kShapePicture:
      // The picture of today's writers; its stand-in for older readers is skipped.
      return ReadShapeInstance(m_nLevel);
    default:
      return SkipGroup();
  }
}

// Stops after the brace that closes the given level, so passing m_nLevel skips the rest of the
// current group. Binary runs are taken as such, because their bytes may look like braces.
RtfResult CRtfReader::SkipTo(int level) {
  while (m_nLevel >= level) {
    if (const RtfResult r = ReadToken(); r != kRtfOk) return r;
    if (IsControl() && Keyword() == RtfKeyword::kBinary) {
      if (const RtfResult r = TakeBinary(nullptr); r != kRtfOk) return r;
    }
  }
  return kRtfOk;
}

// If a group opens, its first token becomes the current one and nested is its level. Otherwise
// nested is -1, as it is for an empty group "{}", which has already closed again. Callers must
// finish a nested group before they read on at their own level.
RtfResult CRtfReader::ReadGroupToken(int& nested) {
  nested = -1;
  if (const RtfResult r = ReadToken(); r != kRtfOk || m_tokenKind != TokenKind::kOpen) return r;
  const int opened = m_nLevel;
  if (const RtfResult r = ReadToken(); r != kRtfOk) return r;
  if (m_nLevel >= opened) nested = opened;
  return kRtfOk;
}

RtfResult CRtfReader::ReadColorTable() {
  const int level = m_nLevel;
  COLORREF color = kWindowText;
  while (m_nLevel >= level) {
    if (const RtfResult r = ReadToken(); r != kRtfOk) return r;
    if (IsControl()) {
      const int value = m_nParam == kNoValue ? 0 : std::clamp(m_nParam, 0, 255);
      switch (Keyword()) {
        case RtfKeyword::kRed:
          // A COLORREF has red in its lowest byte: red 255 and green 128 give 0x0080FF.
          color = (color & 0xFFFF00) | COLORREF(value);
          break;
        case RtfKeyword::kGreen:
          color = (color & 0xFF00FF) | COLORREF(value) << 8;
          break;
        case RtfKeyword::kBlue:
          color = (color & 0x00FFFF) | COLORREF(value) << 16;
          break;
        default:
          break;
      }
    } else if (IsText()) {
      for (const char ch : m_token) {
        // A semicolon ends an entry even when no colour word came before it, so a table that
        // starts with ";" has the window text as entry 0. Entries over the limit are dropped at
        // the end, which leaves the earlier indices unchanged.
        if (ch != ';') continue;
        if (m_colors.size() < kMaxTableEntries) m_colors.push_back(color);
        color = kWindowText;
      }
    }
  }
  return kRtfOk;
}

// A font word starts an entry and fixes the level at which its name stands; text at other levels
// is ignored. The name may come in pieces, which are converted and joined until a semicolon or the
// closing of the group stores it.
RtfResult CRtfReader::ReadFontTable() {
  const int level = m_nLevel;
  int font = 0;
  int nameLevel = -1;
  std::string name;
  // A name in a character set of its own is in that set's code page, not the file's.
  int nameCodePage = 0;
  auto store = [&] {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // In a full table, a font that is already there can still be given a new name.
    if (!name.empty() && (m_fonts.size() < kMaxTableEntries || m_fonts.count(font) != 0)) m_fonts[font] = name;
    name.clear();
  };
  auto append = [&](std::string_view piece) {
    const std::string converted = nameCodePage != 0 ? CodePageToGb2312(piece, nameCodePage) : std::string(piece);
    // The limit is in bytes after conversion. The inner minimum keeps the unsigned subtraction
    // from wrapping when the name is already longer.
    name.append(std::string_view(converted).substr(0, kMaxFaceName - std::min(name.size(), kMaxFaceName)));
  };
  // Its destructor clears the flag on every way out, exceptions included, so that body text is not
  // read with raw escapes.
  struct SRawEscapes {
    bool& raw;
    ~SRawEscapes() { raw = false; }
  } rawUntilReturn{m_bRawEscapes};
  try {
    while (m_nLevel >= level) {
      if (const RtfResult r = ReadToken(); r != kRtfOk) {
        // A table broken off by the end of the file keeps the name read so far.
        if (nameLevel >= 0) store();
        return r;
      }
      if (m_tokenKind == TokenKind::kClose && m_nLevel < nameLevel) {
        // An entry closed without its ";".
        store();
        nameLevel = -1;
        continue;
      }
      if (IsControl()) {
        if (Keyword() == RtfKeyword::kFont) {
          font = m_nParam == kNoValue ? 0 : m_nParam;
          nameLevel = m_nLevel;
          name.clear();
          nameCodePage = 0;
          m_bRawEscapes = false;
        } else if (Keyword() == RtfKeyword::kFontCharset) {
          nameCodePage = FontCharsetCodePage(m_nParam);
          m_bRawEscapes = nameCodePage != 0;
        } else if (Keyword() == RtfKeyword::kUnicode && m_nLevel == nameLevel) {
          // These bytes are already in code page 936, so they bypass append, which would convert
          // them a second time.
          name += TakeUnicode();
        } else if (Keyword() == RtfKeyword::kBinary) {
          if (const RtfResult r = TakeBinary(nullptr); r != kRtfOk) return r;
        }
        continue;
      }
      if (!IsText() || m_nLevel != nameLevel) continue;
      std::string_view text = TakeText();
      for (size_t semicolon; (semicolon = text.find(';')) != std::string_view::npos;) {
        append(text.substr(0, semicolon));
        store();
        text.remove_prefix(semicolon + 1);
      }
      append(text);
    }
  } catch (const std::bad_alloc&) {
    return kRtfFontTableMemory;
  }
  return kRtfOk;
}

// Skips the instruction and returns at the first other group with that group still open. Its brace
// has been counted and only the token after it is put back, so the main loop closes both the
// result and the field.
RtfResult CRtfReader::ReadField() {
  const int level = m_nLevel;
  while (m_nLevel >= level) {
    if (const RtfResult r = ReadToken(); r != kRtfOk) return r;
    if (m_tokenKind != TokenKind::kOpen) continue;
    if (const RtfResult r = ReadToken(); r != kRtfOk) return r;
    if (IsControl() && Keyword() == RtfKeyword::kFieldInstruction) {
      if (const RtfResult r = SkipGroup(); r != kRtfOk) return r;
      continue;
    }
    // The result: the main loop reads it as body text.
    UnreadToken();
    return kRtfOk;
  }
  return kRtfOk;
}
