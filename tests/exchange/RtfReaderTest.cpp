// The RTF reader's input, groups, formats and characters, each read into a
// new sheet's body text.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/exchange/RtfFixture.h"

namespace {

// A COLORREF keeps red in its lowest byte, then green, then blue.
constexpr COLORREF kRed = 0x0000FF;

// One reading: the name becomes part of the test's name, and the expected text has "\r" where a
// paragraph ends.
struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;  // GB2312
};

class RtfTextTest : public RtfTest, public testing::WithParamInterface<TextCase> {};

TEST_P(RtfTextTest, GivesTheBodyText) {
  // kRtfOk is expected for input that stops inside open groups or binary data too; what was read
  // up to there is kept.
  EXPECT_EQ(Read(GetParam().rtf), kRtfOk);
  EXPECT_EQ(Text(), GetParam().text);
}

const TextCase kTextCases[] = {
    {"Hello", R"({\rtf1 Hello\par})", "Hello\r"},
    {"HexEscapesMakeOneCharacter", R"({\rtf1 \'b0\'a1})", "\xB0\xA1"},
    {"RawTrailBackslashStaysWhole", "{\\rtf1 \xD5\\x}", "\xD5\\x"},
    {"RawTrailBraceStaysWhole", "{\\rtf1 \x81{y}", "\x81{y"},
    {"EscapedDelimiters", R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
    {"UnknownStarredGroupIsText", R"({\rtf1 {\*\unknown text}})", "text"},
    {"StyleSheetSkipped", R"({\rtf1 {\stylesheet{\s1 Heading;}}\s1 body})", "body"},
    {"EndInsideOpenGroups", R"({\rtf1 {\b kept {\i too)", "kept too"},
    {"FieldGivesItsResult", R"({\rtf1 {\field{\*\fldinst PAGE}{\fldrslt 3}}})", "3"},
    {"HeaderAndFooterSkipped", R"({\rtf1 {\header head}{\footerf foot}body})", "body"},
    {"HiddenTextNotInserted", R"({\rtf1 a{\v hidden}b\v0 c})", "abc"},
    {"LineBreakEndsAControlWord", "{\\rtf1 a\\par\r\nb}", "a\rb"},
    {"DelimiterAfterAWordIsKept", R"({\rtf1 a\par.})", "a\r."},
    {"BinaryDataDropped", "{\\rtf1 a\\bin3 {}\\b}", "ab"},
    {"BinaryPastTheEnd", "{\\rtf1 a\\bin99 xy", "a"},
    {"UnicodeHeldByCp936", R"({\rtf1\uc1\u20320?})", "\xC4\xE3"},
    {"UnicodeSkipsTwoFallbackBytes", R"({\rtf1\uc2\u20320\'c4\'e3x})", "\xC4\xE3x"},
    {"UnicodeWithEscapedFallback", R"({\rtf1\u233\'e9})", "\xA8\xA6"},
    {"NegativeUnicode", R"({\rtf1\u-3\'3f})", "?"},
    {"UnicodeSkipPerGroup", R"({\rtf1{\uc0\u20320}\u20320?})", "\xC4\xE3\xC4\xE3"},
    {"UnheldUnicodeKeepsTheFallback", R"({\rtf1\u1585?})", "?"},
    {"Cp1252ByteConverted", R"({\rtf1\ansi\ansicpg1252 \'e9x})", "\xA8\xA6x"},
    {"Cp1252UnheldByteIsQuestionMark", R"({\rtf1\ansicpg1252 \'81x})", "?x"},
    {"Cp936BytesPass", R"({\rtf1\ansicpg936 \'c4\'e3})", "\xC4\xE3"},
    {"NonBreakingSpaceAndHyphen", R"({\rtf1 a\~b\_c})", "a b-c"},
};
// The test's name is taken from the case, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Input, RtfTextTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RtfTest, AGroupRestoresTheFormatOfItsOpening) {
  std::string rtf = "{\\rtf1 ";
  // Forty levels that each set bold, so that "after" is plain only if each closing brace brings
  // back what its opening saved.
  for (int i = 0; i < 40; ++i) rtf += "{\\b ";
  rtf += "deep";
  for (int i = 0; i < 40; ++i) rtf += "}";
  rtf += "after}";
  ASSERT_EQ(Read(rtf), kRtfOk);
  EXPECT_EQ(FormatOf("deep").m_nWeight, 700);
  EXPECT_EQ(FormatOf("after").m_nWeight, 400);
}

TEST_F(RtfTest, GroupsPastTheDepthLimitAreSkippedAndTheRestStaysSound) {
  // Goes 50 groups past the limit. The outer group and the \b group use two levels, which leaves
  // kMaxGroupDepth - 2 groups whose x is read. The skipped groups must still be matched with their
  // closing braces, or "after" would lose its place.
  const int depth = CRtfReader::kMaxGroupDepth + 50;
  std::string rtf = "{\\rtf1 {\\b ";
  for (int i = 0; i < depth; ++i) rtf += "{\\i x";
  for (int i = 0; i < depth; ++i) rtf += "}";
  // The first brace closes the \b group, so "after" stands in the outermost group, neither bold
  // nor italic.
  rtf += "}after}";
  ASSERT_EQ(Read(rtf), kRtfOk);
  // Every group below the limit read its x; the closing braces each popped their own group.
  EXPECT_EQ(Text(), std::string(CRtfReader::kMaxGroupDepth - 2, 'x') + "after");
  EXPECT_EQ(FormatOf("after").m_nWeight, 400);
  EXPECT_EQ(FormatOf("after").m_nItalic, 0);
}

TEST_F(RtfTest, CharacterFormatsReachTheRuns) {
  const std::string song = Gb("宋体");
  // The colour table's first entry is empty, which makes index 1 black and index 2 red. The face
  // name is put in as raw GB2312 bytes.
  ASSERT_EQ(Read("{\\rtf1{\\fonttbl{\\f0\\fcharset134 " + song + ";}{\\f1\\fswiss Arial;}}"
                 "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                 "{\\b bold}plain {\\f1 arial}{\\f0 song}{\\cf2 red}{\\cf1 black}{\\cf0 none}{\\cf9 beyond}"
                 "{\\fs21 eleven}{\\fs twelve}{\\fs0 zero}{\\fs2147483647 largest}{\\i italic}{\\ul under\\ul0 over}{\\super sup}{\\sub sub}}"),
            kRtfOk);
  EXPECT_EQ(FormatOf("bold").m_nWeight, 700);
  EXPECT_EQ(FormatOf("plain").m_nWeight, 400);
  EXPECT_EQ(FormatOf("arial").m_strFaceName, "Arial");
  EXPECT_EQ(FormatOf("song").m_strFaceName, song);
  EXPECT_EQ(FormatOf("red").m_crTextColor, kRed);
  EXPECT_EQ(FormatOf("black").m_crTextColor, 0u);
  // Index 0 is the empty entry and gives a new format's own colour; index 9 lies past the table
  // and gives black.
  EXPECT_EQ(FormatOf("none").m_crTextColor, SenAttrib().m_crTextColor);
  EXPECT_EQ(FormatOf("beyond").m_crTextColor, 0u);
  // \fs counts half points: 21 is 10.5 points, rounded up to 11. A missing, zero or far too large
  // number gives 12 points.
  EXPECT_EQ(FormatOf("eleven").m_nFontSize, 11);
  EXPECT_EQ(FormatOf("twelve").m_nFontSize, 12);
  EXPECT_EQ(FormatOf("zero").m_nFontSize, 12);
  EXPECT_EQ(FormatOf("largest").m_nFontSize, 12);
  EXPECT_EQ(FormatOf("italic").m_nItalic, 1);
  EXPECT_EQ(FormatOf("under").m_nUnderline, 1);
  EXPECT_EQ(FormatOf("over").m_nUnderline, 0);
  EXPECT_EQ(FormatOf("sup").m_nScript, kScriptSuper);
  EXPECT_EQ(FormatOf("sub").m_nScript, kScriptSub);
}

// Word processors give Chinese characters their own face, size and weight
// after "\dbch"; Latin letters, digits and accented letters keep the run's.
TEST_F(RtfTest, EastAsianCharactersTakeTheFormatGivenAfterDbch) {
  const std::string song = Gb("宋体");
  // \af1, \afs32 and \ab after \dbch give Chinese characters the second face, 32 half points or 16
  // points, and bold. \loch ends that list, and \plain clears it, so the last character falls back
  // to Arial at 12 points.
  ASSERT_EQ(Read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 " + song + ";}}\\f0\\fs24\\dbch\\af1\\afs32\\ab\\loch " +
                 Gb("你好") + "ab\\u233\\'e9 {\\dbch\\rtlch\\ab0\\af0\\ltrch " + Gb("中") + "}{\\plain " + Gb("文") + "}}"),
            kRtfOk);
  struct Case {
    const char* text;
    const char* face;
    int points;
    int weight;
  };
  // The accented letter takes two bytes in GB2312, as a Chinese character does, yet keeps the
  // Latin format. The number of bytes therefore cannot decide which format applies.
  const Case cases[] = {
      {"你好", "宋体", 16, 700},
      {"ab", "Arial", 12, 400},
      {"é", "Arial", 12, 400},
      // The associated keywords after "\rtlch" are for other characters.
      {"中", "宋体", 16, 700},
      {"文", "Arial", 12, 400},
  };
  for (const Case& c : cases) {
    const SenAttrib format = FormatOf(Gb(c.text));
    EXPECT_EQ(format.m_strFaceName, Gb(c.face)) << c.text;
    EXPECT_EQ(format.m_nFontSize, c.points) << c.text;
    EXPECT_EQ(format.m_nWeight, c.weight) << c.text;
  }
}

// A face name is written in its character set's code page, whatever the file's.
TEST_F(RtfTest, FaceNamesAreReadInTheirCharacterSetsCodePage) {
  // 91 76 91 CC in character set 128 (Shift-JIS) and CB CE CC E5 in 134 (GB2312) are the same two
  // characters. Read in the file's code page, 1252, each byte would become a character of its own.
  ASSERT_EQ(Read(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f1\fcharset128 \'91\'76\'91\'cc;}{\f2\fcharset134 \'cb\'ce\'cc\'e5;})"
                 R"({\f3\fcharset0 Caf\'e9;}{\f4\fcharset128 \'82\'a0;}}{\f1 jis}{\f2 gb}{\f3 latin}{\f4 kana}})"),
            kRtfOk);
  EXPECT_EQ(FormatOf("jis").m_strFaceName, Gb("宋体"));
  EXPECT_EQ(FormatOf("gb").m_strFaceName, Gb("宋体"));
  EXPECT_EQ(FormatOf("latin").m_strFaceName, Gb("Café"));
  EXPECT_EQ(FormatOf("kana").m_strFaceName, Gb("あ"));
}

TEST_F(RtfTest, AColourTableWithARepeatedColourKeepsEveryIndex) {
  // Entries are empty, red, black, red. If equal colours were merged, index 3 would fall outside
  // the table and no longer give red.
  ASSERT_EQ(Read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue0;\red255\green0\blue0;}{\cf3 red}})"),
            kRtfOk);
  EXPECT_EQ(FormatOf("red").m_crTextColor, kRed);
}

TEST_F(RtfTest, ParagraphFormatsReachTheRows) {
  ASSERT_EQ(Read(R"({\rtf1\pard\qc centre\par\pard\qr right\par\pard\fi480 two\par\pard\fi240 one\par)"
                 R"(\pard\qj\fahang top\par})"),
            kRtfOk);
  EXPECT_EQ(ParaOf("centre").m_nAlignment, kAlignCentre);
  EXPECT_EQ(ParaOf("right").m_nAlignment, kAlignRight);
  // 480 twips are two characters of 12 points, held as a positive 2. 240 twips become a negative
  // length in 0.1 mm: 240 * 254 / 1440 is 42.3, so -42.
  EXPECT_EQ(ParaOf("two").m_nFirstIndent, 2);
  EXPECT_EQ(ParaOf("one").m_nFirstIndent, -42);
  // Justified text, \qj, is expected as left-aligned.
  EXPECT_EQ(ParaOf("top").m_nAlignment, kAlignLeft);
  EXPECT_EQ(ParaOf("top").m_nVertAlign, kVertAlignTop);
}

TEST_F(RtfTest, PageKeywordsSetTheSheetAndRefuseWhatItCannotHold) {
  // 11,906 twips * 254 / 1440 is 2,100 in 0.1 mm, and 1,440 twips are 254. The zero and negative
  // margins are refused, so those two sides keep the values of a new SPageSetup.
  ASSERT_EQ(Read(R"({\rtf1\paperw11906\paperh16838\margl1440\margr0\margt-5\margb720 x})"), kRtfOk);
  const SPageSetup& setup = m_form->GetPageSetup();
  EXPECT_EQ(setup.width, 2100);
  EXPECT_EQ(setup.height, 2970);
  EXPECT_EQ(setup.margins.left, 254);
  EXPECT_EQ(setup.margins.right, SPageSetup().margins.right);
  EXPECT_EQ(setup.margins.top, SPageSetup().margins.top);
  EXPECT_EQ(setup.margins.bottom, 127);
}

TEST_F(RtfTest, AOneByteUpperHalfTokenTurnsToTheSymbolFaceUntilTheFontChanges) {
  // \b follows \'b7 directly, so the byte has no second half to make a character with. \f0 ends
  // the symbol face inside the group, and the closing brace restores the outer font.
  ASSERT_EQ(Read(R"({\rtf1{\fonttbl{\f0 Arial;}}{\'b7\b sym\f0 back}after})"), kRtfOk);
  EXPECT_EQ(FormatOf("sym").m_strFaceName, "Symbol");
  EXPECT_EQ(FormatOf("back").m_strFaceName, "Arial");
  EXPECT_EQ(FormatOf("after").m_strFaceName, "Arial");
}

}  // namespace

namespace {

// The fuzz target's dictionary holds every control word the reader knows.
TEST(RtfKeywordsTest, TheFuzzDictionaryNamesEveryKeyword) {
  std::ifstream in(std::string(VEXEL_FIXTURES) + "/../../fuzz/rtf.dict");
  const std::string dict(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(dict.empty());
  size_t count = 0;
  const std::string_view* names = RtfKeywordNames(count);
  // An empty list would let the loop below pass without checking a single word.
  EXPECT_GT(count, 100u);
  // The quotes and the line end belong to the search, so a short word cannot be found inside a
  // longer one. Entries in the dictionary that are not keywords go unnoticed.
  for (size_t i = 0; i < count; ++i) {
    // Written in the dictionary with its backslash escaped.
    EXPECT_NE(dict.find("\"\\" + std::string(names[i]) + "\"\n"), std::string::npos) << names[i];
  }
}

}  // namespace
