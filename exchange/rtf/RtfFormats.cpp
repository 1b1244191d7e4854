// The reader's document, paragraph and character keywords, and the text it
// appends to the body text with the formats of the group.

#include <algorithm>
#include <cstdlib>

#include "exchange/rtf/RtfReader.h"
#include "model/Alignment.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"
#include "text/TextObj.h"
#include "text/TextRow.h"

namespace {

constexpr int kMaxPoints = 1638;
constexpr int kIndentChars = 2;
constexpr char kSymbolFace[] = "Symbol";

// An inch has 1440 twips and 254 tenths of a millimetre, so 11906 twips, the width of A4, give
// 2100. The product is taken in 64 bits because a large keyword value times 254 would overflow an
// int.
int TwipsToTenthMm(int twips) { return int(int64_t(twips) * 254 / 1440); }

int ValueOr(int value, int missing) { return value == CRtfReader::kNoValue ? missing : value; }

// Whether the character at `at` is East Asian, for the double-byte format:
// the Greek, Cyrillic and accented Latin letters of code page 936 are
// written as, and take the format of, the single-byte ones.
bool IsEastAsianAt(std::string_view text, size_t at) {
  const auto lead = uint8_t(text[at]);
  if (!IsLeadByte(lead)) return false;
  const auto trail = at + 1 < text.size() ? uint8_t(text[at + 1]) : uint8_t(0);
  // Lead byte 0xA8 is shared by two scripts: 0xA8A1 is an accented Latin letter and gives false,
  // 0xA8C5 is a Bopomofo letter and gives true. A lone 0xA8 at the end of the text has trail 0 and
  // gives false.
  return !(lead == 0xA6 || lead == 0xA7 || (lead == 0xA8 && trail < 0xC5));
}

}  // namespace

void CRtfReader::OnDocumentKeyword() {
  const int value = m_nParam;
  switch (Keyword()) {
    case RtfKeyword::kDefaultFont:
      m_nDefaultFont = ValueOr(value, 0);
      break;
    case RtfKeyword::kCodePage:
      m_nCodePage = ValueOr(value, 0);
      break;
    case RtfKeyword::kDefaultTab:
      m_nDefaultTab = ValueOr(value, 720);
      break;
    case RtfKeyword::kLandscape:
      m_state.sect.orientation = 2;
      break;
    case RtfKeyword::kGutter:
      m_state.sect.gutter = ValueOr(value, 0);
      break;
    case RtfKeyword::kPaperWidth:
    case RtfKeyword::kPaperHeight: {
      if (m_pForm == nullptr || value == kNoValue || value <= 0) break;
      // Width and height come in separate keywords but the form takes both, so the present size is
      // read and one side replaced. That lets the two keywords come in either order.
      CSize size = m_pForm->GetPageSize();
      (Keyword() == RtfKeyword::kPaperWidth ? size.cx : size.cy) = TwipsToTenthMm(value);
      if (m_pForm->SetPageSize(size.cx, size.cy)) m_pForm->Repaginate(m_pView);
      break;
    }
    case RtfKeyword::kMarginLeft:
    case RtfKeyword::kMarginRight:
    case RtfKeyword::kMarginTop:
    case RtfKeyword::kMarginBottom: {
      if (m_pForm == nullptr || value == kNoValue || value <= 0) break;
      // The other three margins are carried over from the form, as each keyword names one side.
      SPageMargins margins = m_pForm->GetPageSetup().margins;
      const int tenths = TwipsToTenthMm(value);
      switch (Keyword()) {
        case RtfKeyword::kMarginLeft: margins.left = tenths; break;
        case RtfKeyword::kMarginRight: margins.right = tenths; break;
        case RtfKeyword::kMarginTop: margins.top = tenths; break;
        default: margins.bottom = tenths; break;
      }
      if (m_pForm->SetMargins(margins.left, margins.top, margins.right, margins.bottom)) {
        m_pForm->Repaginate(m_pView);
      }
      break;
    }
    default:
      // The version, the languages and the hyphenation values change nothing.
      break;
  }
}

void CRtfReader::OnParagraphKeyword() {
  SParaBlock& para = m_state.para;
  const int value = m_nParam;
  switch (Keyword()) {
    case RtfKeyword::kParagraphEnd:
      EndParagraph();
      break;
    case RtfKeyword::kParagraphReset:
      // Only the paragraph block returns to its defaults; the character formats stay in force.
      para = SParaBlock();
      break;
    case RtfKeyword::kAlignLeft: para.alignment = 0; break;
    case RtfKeyword::kAlignCentre: para.alignment = 1; break;
    case RtfKeyword::kAlignRight: para.alignment = 2; break;
    case RtfKeyword::kFirstIndent: para.firstIndent = ValueOr(value, 0); break;
    case RtfKeyword::kVertAlignTop: para.vertAlign = 0; break;
    case RtfKeyword::kVertAlignCentre: para.vertAlign = 1; break;
    case RtfKeyword::kLeftIndent: para.leftIndent = ValueOr(value, 0); break;
    case RtfKeyword::kRightIndent: para.rightIndent = ValueOr(value, 0); break;
    case RtfKeyword::kSpaceBefore: para.spaceBefore = ValueOr(value, 0); break;
    case RtfKeyword::kLineSpacing: para.lineSpacing = ValueOr(value, 1000); break;
    default:
      // Paragraph styles: the style sheet is skipped, so no style is known.
      break;
  }
}

void CRtfReader::OnCharacterKeyword() {
  SCharBlock& chars = m_state.chars;
  const int value = m_nParam;
  const bool off = value == 0;
  switch (Keyword()) {
    case RtfKeyword::kPlain: {
      // The number of fallback characters after a Unicode keyword is no matter of looks, so it
      // outlives the reset.
      const int skip = chars.unicodeSkip;
      chars = SCharBlock();
      chars.unicodeSkip = skip;
      break;
    }
    case RtfKeyword::kBold: chars.weight = off ? 400 : 700; break;
    case RtfKeyword::kUnderline: chars.underline = off ? 0 : 1; break;
    case RtfKeyword::kUnderlineNone: chars.underline = 0; break;
    case RtfKeyword::kItalic: chars.italic = off ? 0 : 1; break;
    case RtfKeyword::kDown: chars.down = ValueOr(value, 6); break;
    case RtfKeyword::kSubscript: chars.script = kScriptSub; break;
    case RtfKeyword::kSuperscript: chars.script = kScriptSuper; break;
    case RtfKeyword::kExpand: chars.spacing = value == kNoValue || value < 1 ? 0 : std::min(value, 32767) * 10; break;
    case RtfKeyword::kExpandTwips: chars.spacing = value == kNoValue || value < 1 ? 0 : value; break;
    case RtfKeyword::kFont:
      chars.font = ValueOr(value, 0);
      chars.symbol = 0;
      break;
    case RtfKeyword::kFontSize: {
      const int halfPoints = ValueOr(value, 24);
      // Sizes the model cannot hold keep the size before.
      if (halfPoints > 0 && halfPoints <= 2 * kMaxPoints) chars.halfPoints = halfPoints;
      break;
    }
    case RtfKeyword::kColor: chars.color = ValueOr(value, 0); break;
    case RtfKeyword::kBackColor: chars.backColor = ValueOr(value, 0); break;
    case RtfKeyword::kHidden: chars.visible = off ? 1 : 0; break;
    case RtfKeyword::kUnicodeSkip: chars.unicodeSkip = std::clamp(ValueOr(value, 1), 0, 255); break;
    case RtfKeyword::kUnicode: {
      const std::string bytes = TakeUnicode();
      // The count of fallback characters still to be skipped is put back after the insertion, so
      // that nothing done on the way to the text target can change it.
      const int skip = m_nSkipFallback;
      if (!bytes.empty()) InsertText(bytes);
      m_nSkipFallback = skip;
      break;
    }
    case RtfKeyword::kTab: InsertText("\t"); break;
    case RtfKeyword::kSingleByteChars: chars.doubleByteSelected = 0; break;
    case RtfKeyword::kDoubleByteChars: chars.doubleByteSelected = 1; break;
    case RtfKeyword::kAssociatedBold:
      // The associated formats are stored only while double-byte characters are selected. After a
      // keyword that selects single-byte ones they are ignored, or they would overwrite the East
      // Asian format with values meant for another script.
      if (chars.doubleByteSelected != 0) chars.dbWeight = off ? 400 : 700;
      break;
    case RtfKeyword::kAssociatedItalic:
      if (chars.doubleByteSelected != 0) chars.dbItalic = off ? 0 : 1;
      break;
    case RtfKeyword::kAssociatedFont:
      if (chars.doubleByteSelected != 0) chars.dbFont = ValueOr(value, 0);
      break;
    case RtfKeyword::kAssociatedFontSize: {
      const int halfPoints = ValueOr(value, 24);
      if (chars.doubleByteSelected != 0 && halfPoints > 0 && halfPoints <= 2 * kMaxPoints) chars.dbHalfPoints = halfPoints;
      break;
    }
    default:
      // Character styles: none is known.
      break;
  }
}

// Builds the format of one run from the character block. For a double-byte run an associated value
// of 0 or more wins over the plain one; a negative one means it was not given. Underline, script
// and colour have no associated form and are shared by both kinds of run. A font number not in the
// font table leaves the face name as SenAttrib sets it.
SenAttrib CRtfReader::RunFormat(bool doubleByte) const {
  const SCharBlock& chars = m_state.chars;
  const auto own = [doubleByte](int32_t associated, int32_t plain) { return doubleByte && associated >= 0 ? associated : plain; };
  SenAttrib format;
  format.m_nWeight = own(chars.dbWeight, chars.weight);
  format.m_nItalic = own(chars.dbItalic, chars.italic);
  format.m_nUnderline = chars.underline;
  format.m_nScript = chars.script;
  if (chars.symbol != 0) {
    format.m_strFaceName = kSymbolFace;
  } else if (const auto it = m_fonts.find(own(chars.dbFont, chars.font)); it != m_fonts.end()) {
    format.m_strFaceName = it->second;
  }
  // Half points are rounded up to whole points: 21 becomes 11.
  format.m_nFontSize = (own(chars.dbHalfPoints, chars.halfPoints) + 1) / 2;
  if (chars.color >= 1) {
    // Colour 0 leaves the default of the format; an index past the end of the colour table gives
    // colour value 0.
    format.m_crTextColor = size_t(chars.color) < m_colors.size() ? m_colors[size_t(chars.color)] : 0;
  }
  return format;
}

// Tells whether RunFormat would give different results for the two kinds of character, so that
// InsertText splits the text only when it must. It has to follow the same rules as RunFormat: the
// font is left out while the symbol face overrides it, and sizes are compared in whole points, so
// 21 and 22 half points count as equal.
bool CRtfReader::DoubleByteFormatDiffers() const {
  const SCharBlock& c = m_state.chars;
  const auto differs = [](int32_t associated, int32_t plain) { return associated >= 0 && associated != plain; };
  return differs(c.dbWeight, c.weight) || differs(c.dbItalic, c.italic) || (c.symbol == 0 && differs(c.dbFont, c.font)) ||
         (c.dbHalfPoints >= 0 && (c.dbHalfPoints + 1) / 2 != (c.halfPoints + 1) / 2);
}

RowAttrib CRtfReader::ParaFormat() const {
  const SParaBlock& para = m_state.para;
  RowAttrib format;
  constexpr int kAlignments[] = {kAlignLeft, kAlignCentre, kAlignRight};
  format.m_nAlignment = kAlignments[std::clamp(para.alignment, 0, 2)];
  format.m_nVertAlign = std::clamp(para.vertAlign, 0, 2);
  if (para.firstIndent != 0) {
    // The lower bound keeps abs away from INT32_MIN, whose positive value does not fit an int.
    const int indent = TwipsToTenthMm(std::abs(std::max(para.firstIndent, -INT32_MAX)));
    const int points = (m_state.chars.halfPoints + 1) / 2;
    // The character height in tenths of a millimetre, 72 points to the inch and rounded. At 12
    // points it is (3048 + 36) / 72 = 42. An indent of 480 twips is 84 tenths, and (84 + 21) / 42
    // gives 2, so it is kept as two characters; 720 twips are 127 tenths, give 3 and are stored as
    // -127. The sign tells lengths from character counts.
    const int charHeight = std::max(1, (points * 254 + 36) / 72);
    // An indent of two characters is kept as characters, any other as a length.
    format.m_nFirstIndent = (indent + charHeight / 2) / charHeight == kIndentChars ? kIndentChars : -indent;
  }
  return format;
}

// Looks the column up anew at each call, since the last one may change as the document grows. Null
// when there is no form or its last column is not text.
CTextObj* CRtfReader::BodyText() const {
  return m_pForm != nullptr ? dynamic_cast<CTextObj*>(m_pForm->GetLastColumn()) : nullptr;
}

// Appends text at the end of the target in the run format, then gives the paragraph format to the
// rows it touched. A null target drops the text.
void CRtfReader::AppendTo(CTextObj* target, std::string_view text, bool doubleByte) {
  if (target == nullptr) return;
  const int rowsBefore = target->GetRowCount();
  const RowAttrib para = ParaFormat();
  target->InsertFormattedText(m_pView, target->GetEndPos(), std::string(text), para, RunFormat(doubleByte));
  // A paragraph takes the format in force at its last text or at the mark
  // that ends it: the mark that opened it came before its paragraph
  // keywords, and a paragraph of an object alone has no text of its own.
  int first = target->GetRowCount() - 1;
  // Walks up from the last row through the added rows to the start of the paragraph that was open
  // before. With 5 rows before, one added and that paragraph starting at row 3, rows 5, 4 and 3
  // are set and the reflow starts at 3.
  for (; first >= 0; --first) {
    CTextRow* row = target->GetRow(first);
    if (row->GetParaFormat() != para) row->SetParaFormat(para);
    if (first < rowsBefore && row->StartsParagraph()) break;
  }
  // The loop ends with -1 when no earlier row starts a paragraph, hence the lower bound of 0.
  target->Reflow(m_pView, std::max(0, std::min(rowsBefore - 1, first)), true);
}

// Hidden text is dropped here, but EndParagraph goes straight to AppendTo, so a paragraph mark is
// kept even while text is hidden. The symbol flag set below stays in the character block for later
// text until a font keyword clears it.
void CRtfReader::InsertText(std::string_view text) {
  if (m_state.chars.visible == 0) return;
  // A lone byte of the upper half is taken for a symbol character.
  if (text.size() == 1 && uint8_t(text[0]) >= 0x80) m_state.chars.symbol = 1;
  CTextObj* target = TextTarget();
  if (!DoubleByteFormatDiffers()) {
    AppendTo(target, text);
    return;
  }
  // East Asian characters and the others in runs of their own formats.
  for (size_t start = 0; start < text.size();) {
    const bool eastAsian = IsEastAsianAt(text, start);
    // The end moves by whole characters and by at least one byte, so the loop comes to an end even
    // if a character length of 0 is reported.
    size_t end = start;
    while (end < text.size() && IsEastAsianAt(text, end) == eastAsian) end += std::max<size_t>(1, CharLengthAt(text, end));
    AppendTo(target, text.substr(start, end - start), eastAsian);
    start = end;
  }
}

void CRtfReader::EndParagraph() { AppendTo(TextTarget(), "\r"); }
