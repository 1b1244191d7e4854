#pragma once
// Reads a Rich Text Format file into the body text of a view's current work
// sheet: its characters and tokens (RtfInput.cpp), its groups and
// destinations (RtfReader.cpp), and its formats and text (RtfFormats.cpp).
// The reader knows a subset of the format: keywords it does not know are
// ignored, and the text of every group it does not skip is body text.
//
// Outside bytes: a token is at most kMaxTokenText bytes, groups nest at
// most kMaxGroupDepth deep (a deeper group is skipped whole), the font and
// colour tables hold at most kMaxTableEntries entries and a face name at most
// kMaxFaceName bytes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/rtf/ByteStack.h"
#include "exchange/rtf/RtfKeywords.h"
#include "exchange/rtf/RtfResult.h"
#include "platform/Types.h"

class CBasicObj;
class CBufferFile;
class CTableCell;
class CTableFrame;
class CTextObj;
class CViewServices;
class CWorkForm;
class RowAttrib;
class SenAttrib;

class CRtfReader {
 public:
  static constexpr size_t kTokenBuffer = 4096;
  static constexpr size_t kMaxTokenText = kTokenBuffer - 3;
  static constexpr int kMaxGroupDepth = 1024;
  static constexpr size_t kMaxTableEntries = 32767;
  static constexpr size_t kMaxFaceName = 255;
  static constexpr int kNoValue = 0x7FFF;
  static constexpr int kDefaultRowHeight = 480;

  CRtfReader();
  ~CRtfReader();
  CRtfReader(const CRtfReader&) = delete;
  CRtfReader& operator=(const CRtfReader&) = delete;

  // False when the stacks cannot be had.
  bool Init(CBufferFile* file, CViewServices* view);
  // 0 when the end of the file was reached; what was read stays in any case.
  RtfResult Parse();

 private:
  // The character state of a group; "\plain" resets it.
  struct SCharBlock {
    int32_t weight = 400;
    int32_t underline = 0;
    int32_t italic = 0;
    int32_t script = 0;
    int32_t down = 0;
    int32_t spacing = 0;
    int32_t font = 0;
    int32_t halfPoints = 24;
    int32_t color = 0;
    int32_t backColor = 0;
    int32_t visible = 1;
    int32_t mask = 0;
    // The face "Symbol" replaces the font's until the next font change.
    int32_t symbol = 0;
    // Fallback bytes after a Unicode character.
    int32_t unicodeSkip = 1;
    // After "\\dbch" the associated keywords give the double-byte
    // characters' own weight, italic, font and size; -1 where they take the
    // run's.
    int32_t doubleByteSelected = 0;
    int32_t dbWeight = -1;
    int32_t dbItalic = -1;
    int32_t dbFont = -1;
    int32_t dbHalfPoints = -1;
  };
  // The paragraph state; "\pard" resets it.
  struct SParaBlock {
    int32_t alignment = 0;
    int32_t vertAlign = 2;
    int32_t firstIndent = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t spaceBefore = 0;
    int32_t lineSpacing = 1000;
    int32_t mask = 0;
  };
  // The section's page values, kept per group as the other two.
  struct SSectBlock {
    int32_t paperWidth = 12240;
    int32_t paperHeight = 15840;
    int32_t margins[4] = {1800, 1440, 1800, 1440};
    int32_t orientation = 1;
    int32_t gutter = 0;
    int32_t columnSpace = 720;
    int32_t headerDistance = 720;
    int32_t reserved[2] = {0, 0};
  };
  struct SGroupState {
    SSectBlock sect;
    SParaBlock para;
    SCharBlock chars;
  };

  enum class TokenKind { kText, kControl, kSymbol, kOpen, kClose };
  struct SChar {
    uint8_t byte = 0;
    // A byte produced by an escape or a conversion never delimits.
    bool escaped = false;
  };

  // ---- input (RtfInput.cpp) ----
  RtfResult NextRaw(uint8_t& byte);
  RtfResult PeekRaw(size_t ahead, uint8_t& byte);
  RtfResult ReadChar(SChar& c);
  void UnreadChar(const SChar& c);
  void ProduceConverted(const std::string& bytes, SChar& c);
  RtfResult ReadToken();
  RtfResult ReadControl();
  RtfResult ReadText(SChar first);
  RtfResult SkipDeepGroup();
  // The token just read comes again from the next ReadToken.
  void UnreadToken() { m_bTokenAgain = true; }
  bool IsText() const { return m_tokenKind == TokenKind::kText; }
  bool IsControl() const { return m_tokenKind == TokenKind::kControl; }
  RtfKeyword Keyword() const { return m_keyword.keyword; }
  // The raw bytes of "\\binN", appended to `into` unless it is null.
  RtfResult TakeBinary(std::vector<uint8_t>* into);

  // ---- groups and destinations (RtfReader.cpp) ----
  void OpenGroup();
  void CloseGroup();
  RtfResult ReadDestination(RtfKeyword keyword);
  RtfResult SkipGroup() { return SkipTo(m_nLevel); }
  // The next token of a group; at a "{" the token after it, with `nested`
  // the level of the group it opened (else -1).
  RtfResult ReadGroupToken(int& nested);
  // Reads on until the group at `level` closes.
  RtfResult SkipTo(int level);
  RtfResult ReadColorTable();
  RtfResult ReadFontTable();
  RtfResult ReadField();
  RtfResult Dispatch();
  RtfResult DispatchToken();
  // The text token less the fallback bytes still to skip.
  std::string_view TakeText();
  // A character of "\u": its bytes, and the fallback bytes to skip after it.
  std::string TakeUnicode();

  // ---- formats and text (RtfFormats.cpp) ----
  void OnDocumentKeyword();
  void OnParagraphKeyword();
  void OnCharacterKeyword();
  // The format of the run's single-byte or of its double-byte characters.
  SenAttrib RunFormat(bool doubleByte = false) const;
  bool DoubleByteFormatDiffers() const;
  RowAttrib ParaFormat() const;
  CTextObj* BodyText() const;
  void InsertText(std::string_view text);
  void EndParagraph();
  void AppendTo(CTextObj* target, std::string_view text, bool doubleByte = false);

  // ---- tables (RtfTables.cpp) ----
  // What a table under construction keeps between its keywords.
  struct STableState {
    STableState();
    ~STableState();
    CTableFrame* table = nullptr;
    bool inline_ = false;
    // A table keyword came and no text outside a row since.
    bool open = false;
    bool inRow = false;
    // The table's height as its cells so far make it (0.1 mm).
    int height = 0;
    int rowHeight = kDefaultRowHeight;
    int boundary = 0;
    int rowLeft = 0;
    size_t cell = 0;
    // Per cell of the row, relative to the table (0.1 mm).
    std::vector<CRect> bounds;
    std::vector<int> alignments;
    // The current cell's text until its "\cell".
    std::unique_ptr<CTableCell> text;
  };
  void OnTableKeyword();
  void DefineRow();
  void AddCellBoundary();
  void EndCell();
  void EndRow();
  // Text outside a row ends the table before it.
  void CloseTable();
  // The mark after an inline table.
  void EndTableParagraph();
  bool ContinuesTable(int rowHeight) const;
  void StartTable(const CRect& rect);
  CTextObj* CellText();
  // The text goes to the cell being read, or to the body after any table.
  CTextObj* TextTarget();

  // ---- pictures, objects and shapes (RtfPictures.cpp) ----
  struct SPicture {
    int width = 0;
    int height = 0;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    int bits = 0;
    // 255: no metafile mapping given.
    int mapping = 255;
    bool bitmap = false;
    bool dib = false;
    bool emf = false;
    bool png = false;
    bool jpeg = false;
  };
  struct SObject {
    // 0.1 mm
    int width = 0;
    int height = 0;
    bool embedded = false;
  };
  // Hexadecimal digits at the group's own level and raw binary bytes, to
  // the end of the group at `level`; a picture's keywords go to m_picture.
  RtfResult ReadData(int level, std::vector<uint8_t>& data);
  static void AppendHex(std::string_view text, std::vector<uint8_t>& data, int& pending);
  void OnDataKeyword();
  // The "\\pict" group whose keyword was just read; null when nothing in it makes a picture.
  RtfResult ReadPicture(std::unique_ptr<CBasicObj>& picture);
  RtfResult ReadPictureGroup();
  std::unique_ptr<CBasicObj> MakePicture(const SPicture& picture, const std::vector<uint8_t>& data) const;
  // Inline, or at the shape's rectangle; dropped while a table is open.
  void PlacePicture(std::unique_ptr<CBasicObj> picture);
  RtfResult ReadShape();
  RtfResult ReadShapeInstance(int level);
  RtfResult ReadShapeProperty(int level);
  void OnShapeKeyword();
  RtfResult ReadObject();
  RtfResult ReadResult(int level, SObject& object, std::unique_ptr<CBasicObj>& picture);
  // The embedded object of an OLE 1 stream; null when the stream does not parse.
  std::unique_ptr<CBasicObj> MakeOleObject(const SObject& object, const std::vector<uint8_t>& data) const;

  // ---- objects in the body (RtfTables.cpp) ----
  enum class Placement { kNone, kInline, kFree };
  // Inline at the end of the body text, moved by minus its corner; when the
  // body text refuses it, a free object on the body text's page. kNone: it is gone.
  Placement PlaceAtBodyEnd(std::unique_ptr<CBasicObj> object);
  // On the body text's page as it stands; false when there is none (it is gone).
  bool PlaceFree(std::unique_ptr<CBasicObj> object);

  CBufferFile* m_pFile = nullptr;
  CViewServices* m_pView = nullptr;
  CWorkForm* m_pForm = nullptr;

  // Raw bytes looked at but not taken.
  std::string m_ahead;
  size_t m_nAheadPos = 0;
  // Converted bytes still to give out.
  std::string m_produced;
  size_t m_nProducedPos = 0;
  SChar m_unread;
  bool m_bUnread = false;
  bool m_bTrailNext = false;
  // Escaped bytes stand as they are, for a converter that knows their code page.
  bool m_bRawEscapes = false;
  bool m_bLineBreak = false;

  std::string m_token;
  TokenKind m_tokenKind = TokenKind::kText;
  std::string_view m_letters;
  int m_nParam = kNoValue;
  SRtfKeyword m_keyword;
  bool m_bTokenAgain = false;
  int m_nSkipFallback = 0;

  int m_nLevel = 0;
  CByteStack m_groups;
  SGroupState m_state;

  STableState m_table;
  SPicture m_picture;
  // In twips, while a shape is read.
  CRect m_shapeRect;
  bool m_bInShape = false;

  std::vector<COLORREF> m_colors;
  std::map<int, std::string> m_fonts;

  // Document values read from the header.
  int m_nCodePage = 0;
  int m_nDefaultFont = 0;
  int m_nDefaultTab = 720;
};
