/*
 * Builds small XML strings, has a text object import them and checks the text, paragraph formats
 * and character runs that come out. The helpers wrap a test's fragment up to a complete document,
 * put the reader on the text element and hand it to the import. The tests cover start values for
 * absent keys, limits on the font weight, the order of keys within a sentence, and elements the
 * import has to pass over.
 */
#include <gtest/gtest.h>

#include "base/XmlDocument.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/Sentence.h"
#include "text/TextObj.h"

namespace {

class TextXmlTest : public TextLayoutTest {
 protected:
  // The reader has to stand on the text element before the import starts, so the search for it is
  // asserted first. A failed assertion returns from this helper only; the calling test goes on
  // with the object as it was.
  void Import(CTextObj& obj, const std::string& inner) {
    CXmlDocument xml;
    ASSERT_TRUE(xml.ParseText("<Doc><TextObj>" + inner + "</TextObj></Doc>"));
    ASSERT_TRUE(xml.FindChildElement("TextObj"));
    obj.ImportXml(&m_view, xml);
  }
  static std::string Sentence(const std::string& keys) { return "<Sentence>" + keys + "</Sentence>"; }
  static std::string Paragraph(const std::string& keys, const std::string& sentences) {
    return "<Paragraph>" + keys + "<SentenceArray>" + sentences + "</SentenceArray></Paragraph>";
  }
};

TEST_F(TextXmlTest, ThreeParagraphsGiveThreeParagraphsWithTheirKeys) {
  CTextObj obj(nullptr, CRect(0, 0, 3000, 2000));
  Import(obj, "<BasicObj><Lock>1</Lock></BasicObj><ParagraphArray>" +
                  Paragraph("<Alignment>1</Alignment><LineSpace>5</LineSpace>", Sentence("<SenText>a</SenText>")) +
                  Paragraph("", Sentence("<SenText>b</SenText>")) +
                  Paragraph("<FirstLineIndent>-30</FirstLineIndent>", Sentence("<SenText>c</SenText>")) +
                  "</ParagraphArray>");
  EXPECT_TRUE(obj.IsActive());
  EXPECT_EQ(obj.GetLock(), 1);
  // A carriage return separates paragraphs and none follows the last, so three paragraphs show two
  // of them.
  EXPECT_EQ(obj.GetText(), "a\rb\rc");
  ASSERT_EQ(obj.GetRowCount(), 3);
  EXPECT_EQ(obj.GetRow(0)->GetParaFormat().m_nAlignment, 1);
  EXPECT_EQ(obj.GetRow(0)->GetParaFormat().m_nLineSpace, 5);
  // Start values: line spacing 20, alignment 3, vertical 2, indent two characters.
  EXPECT_EQ(obj.GetRow(1)->GetParaFormat().m_nLineSpace, 20);
  EXPECT_EQ(obj.GetRow(1)->GetParaFormat().m_nAlignment, 3);
  EXPECT_EQ(obj.GetRow(1)->GetParaFormat().m_nVertAlign, 2);
  EXPECT_EQ(obj.GetRow(1)->GetParaFormat().m_nFirstIndent, 2);
  EXPECT_EQ(obj.GetRow(2)->GetParaFormat().m_nFirstIndent, -30);

  // An empty array leaves the text as it was.
  Import(obj, "<ParagraphArray/>");
  EXPECT_EQ(obj.GetText(), "a\rb\rc");
}

TEST_F(TextXmlTest, SentenceKeysClampsAndTheTextEndingThem) {
  // Weights stay within 400 to 700: 300 rises to 400, 900 falls to 700, 401 and 550 pass
  // unchanged. Text that is no number ends at 400 as well.
  struct Case {
    const char* weight;
    int expected;
  } cases[] = {{"300", 400}, {"401", 401}, {"550", 550}, {"700", 700}, {"900", 700}, {"bad", 400}};
  for (const Case& c : cases) {
    CTextObj obj(nullptr, CRect(0, 0, 3000, 2000));
    Import(obj, "<ParagraphArray>" +
                    Paragraph("", Sentence(std::string("<Weight>") + c.weight + "</Weight><SenText>w</SenText>")) +
                    "</ParagraphArray>");
    ASSERT_GE(obj.GetRowCount(), 1);
    // The last run is read, so any run placed ahead of the imported text does not matter.
    EXPECT_EQ(obj.GetFirstRow()->GetSentence(obj.GetFirstRow()->GetRunCount() - 1)->Format().m_nWeight, c.expected)
        << c.weight;
  }
  CTextObj obj(nullptr, CRect(0, 0, 3000, 2000));
  Import(obj, "<ParagraphArray>" +
                  Paragraph("", Sentence("<FontColor>red</FontColor><SenMacro>MENU(a|b)</SenMacro><SenText>x</SenText>"
                                         "<FontColor>green</FontColor><SenText>y</SenText>") +
                                    Sentence("<SenText>z</SenText><FontColor>red</FontColor>")) +
                  "</ParagraphArray>");
  EXPECT_EQ(obj.GetText(), "xyz");
  std::vector<COLORREF> colors;
  for (const auto& run : obj.GetFirstRow()->Runs()) {
    std::string plain = run->GetSenText();
    // The run's text is turned into plain text in place. Runs left without text are skipped, so
    // the first and last colours collected belong to runs that show something.
    CellsToText(plain);
    if (plain.empty()) continue;
    colors.push_back(run->Format().m_crTextColor);
    if (plain.find('x') != std::string::npos) {
      EXPECT_EQ(run->Format().m_strMacro, "MENU(a|b)");
    }
  }
  // A key after the text changes nothing; "z" keeps the default colour.
  ASSERT_FALSE(colors.empty());
  // COLORREF holds red in its lowest byte, so 0x0000FF is pure red.
  EXPECT_EQ(colors.front(), COLORREF(0x0000FF));
  EXPECT_EQ(colors.back(), COLORREF(0));
}

}  // namespace

namespace {

// Whatever a document holds, the reader visits only what it knows, never
// leaves the element it was given and adds no text it was not given.
TEST_F(TextXmlTest, OddElementsAreSkippedAndTheReaderComesBackToItsElement) {
  const char* odd[] = {
      "<ParagraphArray>text only</ParagraphArray>",
      "<ParagraphArray><Other><SenText>no</SenText></Other></ParagraphArray>",
      "<ParagraphArray><Paragraph><SentenceArray><Other><SenText>no</SenText></Other></SentenceArray>"
      "</Paragraph></ParagraphArray>",
      "<ParagraphArray><Paragraph><Sentence><SenText>no</SenText></Sentence></Paragraph></ParagraphArray>",
      "<SenText>no</SenText><BasicObj/>",
      "",
  };
  for (const char* inner : odd) {
    CTextObj obj(nullptr, CRect(0, 0, 3000, 2000));
    CXmlDocument xml;
    // The sibling after the text element shows where the reader stands afterwards: had the import
    // left it deeper or further on, the tag name or the search for the sibling would fail.
    ASSERT_TRUE(xml.ParseText(std::string("<Doc><TextObj>") + inner + "</TextObj><Next/></Doc>"));
    ASSERT_TRUE(xml.FindChildElement("TextObj"));
    obj.ImportXml(&m_view, xml);
    EXPECT_EQ(obj.GetText().find("no"), std::string::npos) << inner;
    EXPECT_EQ(xml.GetChildTagName(), "TextObj") << inner;
    EXPECT_TRUE(xml.FindChildElement("Next")) << inner;
  }
}

}  // namespace
