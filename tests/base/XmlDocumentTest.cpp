/*
 * Checks the XML document class: parsing, moving through the tree, editing the text in place, and
 * refusing bad input. A document keeps a current element and a current child; searches move them
 * forward, StepIn and StepOut change level, and a saved position brings both back. Edits are
 * therefore checked twice, in the resulting text and by reading through the cursors or parsing the
 * text again. Navigation that later lines depend on uses ASSERT, so a failed search ends the test
 * instead of reading from the wrong element.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/XmlDocument.h"
#include "base/XmlStyleDocument.h"
#include "tests/support/GbText.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs as they are, which the exact comparisons need. A file that cannot
// be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(XmlDocument, EmptyTextHasNoRoot) {
  CXmlDocument doc;
  EXPECT_FALSE(doc.HasRootElement());
  EXPECT_FALSE(doc.FindElement());
  EXPECT_FALSE(doc.FindChildElement());
  // Null and empty text are both refused, and the document can still be searched without harm
  // afterwards.
  EXPECT_FALSE(doc.ParseText(nullptr));
  EXPECT_FALSE(doc.ParseText(""));
  EXPECT_FALSE(doc.FindElement("a"));
}

TEST(XmlDocument, SkipsDeclarationsCommentsAndDoctype) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(VEXEL_FIXTURES "/xml/report.xml")) << doc.GetErrorText();
  ASSERT_TRUE(doc.FindElement("ReportResultData"));
  EXPECT_EQ(doc.GetAttributeAt(doc.GetCurrentPos(), "version"), "2");
  // Attributes are indexed from 0; an index past the last one gives an empty name.
  EXPECT_EQ(doc.GetAttributeName(0), "version");
  EXPECT_EQ(doc.GetAttributeName(1), "");
  // Searches run forward only, so the root is saved here to let the children be searched again
  // from the first.
  ASSERT_TRUE(doc.SavePosition("root"));
  ASSERT_TRUE(doc.StepIn());
  // The name Page stops at Page, never at PageArray, and the other way round.
  ASSERT_TRUE(doc.FindElement("PageArray"));
  EXPECT_EQ(doc.GetData(), "x");
  // Page stands before PageArray in the fixture, so from here it is out of reach; the same search
  // succeeds once the root is restored.
  EXPECT_FALSE(doc.FindElement("Page"));
  ASSERT_TRUE(doc.RestorePosition("root"));
  ASSERT_TRUE(doc.StepIn());
  ASSERT_TRUE(doc.FindElement("Page"));
  EXPECT_EQ(doc.GetTagName(), "Page");
  ASSERT_TRUE(doc.FindChildElement("Item"));
  EXPECT_EQ(doc.GetChildData(), "Wang & Li");
  // Repeating a child search goes on from the last match, which is how two children of the same
  // name are both reached.
  ASSERT_TRUE(doc.FindChildElement("Item"));
  EXPECT_EQ(doc.GetChildData(), "<b>no</b> lesion");  // a CDATA section reads back raw
  ASSERT_TRUE(doc.FindChildElement());
  EXPECT_EQ(doc.GetChildTagName(), "Empty");
  EXPECT_EQ(doc.GetChildData(), "");
  EXPECT_FALSE(doc.FindChildElement());
  EXPECT_EQ(doc.GetData(), "");  // an element with children has no data
}

TEST(XmlDocument, EmptyChildRecords) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.ParseText("<A><B/></A>"));
  ASSERT_TRUE(doc.FindElement("A"));
  ASSERT_TRUE(doc.FindChildElement("B"));
  EXPECT_EQ(doc.GetChildTagName(), "B");
  // The markup is the element's own slice of the text, so the empty form comes back as it was
  // written.
  EXPECT_EQ(doc.GetElementMarkup(doc.GetChildPos()), "<B/>");
  EXPECT_EQ(doc.GetData(), "");
}

TEST(XmlDocument, EntitiesInTextAndAttributes) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.ParseText("<a t='&quot;1&apos; &lt;'>x &lt; y &#65; &#x42; &amp;amp; & z &#x4E2D; &#1234567; &#0;</a>"));
  ASSERT_TRUE(doc.FindElement());
  // Decoding runs once: "&amp;amp;" becomes "&amp;", not "&". A bare ampersand stays, a code with
  // a two-byte form becomes those two bytes, and codes that stand for no character, too large or
  // zero, stay as written.
  EXPECT_EQ(doc.GetData(), "x < y A B &amp; & z " + Gb("中") + " &#1234567; &#0;");
  EXPECT_EQ(doc.GetAttributeAt(doc.GetCurrentPos(), "t"), "\"1' <");
  // The flag marks attribute text, where both quote marks are escaped too; in element text they
  // stay.
  EXPECT_EQ(CXmlDocument::EscapeText("a<b>&'\"", false), "a&lt;b&gt;&amp;'\"");
  EXPECT_EQ(CXmlDocument::EscapeText("'\"", true), "&apos;&quot;");
}

TEST(XmlDocument, TwoByteTextNeverSplitsOnTrailBytes) {
  // 0x5C and 0x5B are trail bytes here, not "\" or "[".
  const std::string name = "\x81\x5C\x81\x5B";
  CXmlDocument doc;
  // The same bytes serve as the tag, the end tag and a quoted attribute value, so each of these
  // scans has to step over whole characters.
  ASSERT_TRUE(doc.ParseText("<" + name + " k=\"" + name + "\">" + Gb("肝脏") + "</" + name + ">")) << doc.GetErrorText();
  ASSERT_TRUE(doc.FindElement(name));
  EXPECT_EQ(doc.GetData(), Gb("肝脏"));
  EXPECT_EQ(doc.GetAttributeAt(doc.GetCurrentPos(), "k"), name);
}

TEST(XmlDocument, MalformedInputFailsWithItsMessage) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {"<A><B></A>", "End tag does not correspond to B"},
      {"<A>text", "End tag of A element not found"},
      {"<A>x</B>", "End tag does not correspond to A"},
      {"<A>x</A", "End tag not completed for element A"},
      {"<A>x<B/>y<C>", "End tag of C element not found"},
      {"plain text", "Element tag not found"},
      {"<\"A\">", "Tag starts with quote"},
      {"<A", "End of tag not found"},
  };
  for (const Case& c : cases) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.ParseText(c.text)) << c.text;
    if (*c.error) {
      EXPECT_EQ(doc.GetErrorText(), c.error) << c.text;
    }
    // A failed parse leaves nothing behind: not even the elements read before the error can be
    // found.
    EXPECT_FALSE(doc.HasRootElement());
    EXPECT_FALSE(doc.FindElement());
  }
  // The folder is read at run time, so a file added there becomes a case by itself. Its message
  // must not be empty, but the wording is left open.
  for (const auto& entry : fs::directory_iterator(VEXEL_FIXTURES "/xml/malformed")) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.ParseText(ReadAll(entry.path()))) << entry.path();
    EXPECT_FALSE(doc.GetErrorText().empty()) << entry.path();
  }
}

// Whatever the parser takes as an element's name the writer writes, so that a
// field named "1号床" exports and reads back; what would not read back as
// one name is refused and leaves the text as it was.
TEST(XmlDocument, WritesEveryNameItReads) {
  const std::pair<const char*, const char*> cases[] = {
      {"<1a/>", "1a"}, {"<a#b/>", "a#b"}, {"<1a>x</1a>", "1a"}, {"<1\xBA\xC5\xB4\xB2>x</1\xBA\xC5\xB4\xB2>", "1\xBA\xC5\xB4\xB2"}};
  for (const auto& [text, tag] : cases) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.ParseText(text)) << text << ": " << doc.GetErrorText();
    ASSERT_TRUE(doc.FindElement()) << text;
    EXPECT_EQ(doc.GetTagName(), tag);

    // The name goes through three documents: one parses it, a second writes it below a fresh root,
    // and a third parses the written text. That way the check rests on the text rather than on
    // records the writer kept.
    CXmlDocument written;
    ASSERT_TRUE(written.ParseText("<R/>"));
    ASSERT_TRUE(written.FindElement("R"));
    ASSERT_TRUE(written.AddElement(tag, "v", XmlPlace::kAfter, XmlLevel::kChild)) << tag;
    CXmlDocument back;
    ASSERT_TRUE(back.ParseText(written.GetDocText())) << back.GetErrorText();
    ASSERT_TRUE(back.FindElement("R"));
    ASSERT_TRUE(back.FindChildElement(tag)) << tag;
    EXPECT_EQ(back.GetChildTagName(), tag);
    EXPECT_EQ(back.GetChildData(), "v");
  }
  CXmlDocument doc;
  ASSERT_TRUE(doc.ParseText("<R></R>"));
  ASSERT_TRUE(doc.FindElement("R"));
  const std::string before = doc.GetDocText();
  // These names would break the tag or end early: spaces, tabs, slashes, equals signs, quotes and
  // brackets are refused, and so is a leading "!" or "?", which starts a comment, doctype or
  // declaration.
  for (const char* name : {"", "bad name", "a></R><x", "a/b", "a=b", "\"q", "a[1]", "tab\there", "!x", "?x"})
    EXPECT_FALSE(doc.AddElement(name, "", XmlPlace::kAfter, XmlLevel::kChild)) << name;
  EXPECT_EQ(doc.GetDocText(), before);
  // Elements inside an added document follow the same rule, so a name that starts with a digit is
  // accepted there as well.
  EXPECT_TRUE(doc.AddSubDocument("<S><T/><1a/></S>", XmlPlace::kAfter, XmlLevel::kChild));
}

TEST(XmlDocument, TruncatedDocumentsFailCleanly) {
  const std::string full = ReadAll(VEXEL_FIXTURES "/xml/report.xml");
  // The end tag has 19 characters. A cut at rootEnd + 18 still lacks its ">", so parsing must fail
  // up to there and succeed from rootEnd + 19 on, when the root is closed and just the tail is
  // lost.
  const size_t rootEnd = full.rfind("</ReportResultData>");
  for (size_t cut = 0; cut < full.size(); ++cut) {
    CXmlDocument doc;
    const bool ok = doc.ParseText(full.substr(0, cut));
    EXPECT_EQ(ok, cut > rootEnd + 18) << cut;
  }
}

TEST(XmlDocument, HostileInputFailsFast) {
  // Deep nesting is refused before the stack is at risk.
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "<a>";
  for (int i = 0; i < 10000; ++i) deep += "</a>";
  // The billion laughs: entity declarations are skipped, never expanded.
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    laughs += " <!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&lol" + std::to_string(i - 1 == 0 ? 0 : i - 1) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n<lolz>&lol9;</lolz>";
  // The clock starts once the deep and the entity texts are built, so the limit is spent mainly on
  // parsing. A steady clock does not jump when the system time is set.
  const auto start = std::chrono::steady_clock::now();
  CXmlDocument doc;
  EXPECT_FALSE(doc.ParseText(deep));
  EXPECT_EQ(doc.GetErrorText(), "Elements nested too deeply");
  std::string shallow;
  // Exactly kMaxDepth levels must still parse. The same object is used again after its failed
  // parse, so ParseText also has to clear the earlier error state.
  for (int i = 0; i < CXmlDocument::kMaxDepth; ++i) shallow += "<a>";
  for (int i = 0; i < CXmlDocument::kMaxDepth; ++i) shallow += "</a>";
  EXPECT_TRUE(doc.ParseText(shallow));
  ASSERT_TRUE(doc.ParseText(laughs)) << doc.GetErrorText();
  ASSERT_TRUE(doc.FindElement("lolz"));
  // An entity the parser does not know stays in the data as written.
  EXPECT_EQ(doc.GetData(), "&lol9;");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(XmlDocument, BuildsANewDocument) {
  CXmlDocument doc;
  // A declaration alone has no root, so parsing reports failure, yet the text is kept: the root
  // added next is written behind it.
  EXPECT_FALSE(doc.ParseText(CXmlDocument::kDeclaration));
  ASSERT_TRUE(doc.AddElement("Root"));
  EXPECT_FALSE(doc.AddElement("Second"));  // one root only
  ASSERT_TRUE(doc.AddElement("Name", "a<b", XmlPlace::kAfter, XmlLevel::kChild));
  ASSERT_TRUE(doc.AddElement("Size", "", XmlPlace::kAfter, XmlLevel::kChild));
  // The place is relative to the current child, which is the element added last. That is Size
  // here, so First lands between Name and Size, not ahead of Name.
  ASSERT_TRUE(doc.AddElement("First", "1", XmlPlace::kBefore, XmlLevel::kChild));
  // Each added element takes a line of its own, an element without data is written in the empty
  // form, and the data is escaped.
  EXPECT_EQ(doc.GetDocText(), std::string(CXmlDocument::kDeclaration) +
                                  "<Root>\r\n<Name>a&lt;b</Name>\r\n<First>1</First>\r\n<Size/>\r\n</Root>\r\n");
  EXPECT_FALSE(doc.AddElement("bad name"));
  EXPECT_FALSE(doc.AddElement("a></Root><x", "", XmlPlace::kAfter, XmlLevel::kChild));
  // The edited text parses back to the same tree.
  CXmlDocument back;
  ASSERT_TRUE(back.ParseText(doc.GetDocText()));
  ASSERT_TRUE(back.FindElement("Root"));
  ASSERT_TRUE(back.FindChildElement("Name"));
  EXPECT_EQ(back.GetChildData(), "a<b");
  // With no name given, the search takes the next child after Name, whatever it is called.
  ASSERT_TRUE(back.FindChildElement());
  EXPECT_EQ(back.GetChildTagName(), "First");
}

TEST(XmlDocument, EditRoundTrip) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.ParseText("<R>\r\n<A k=\"1\"/>\r\n<B>old</B>\r\n<C><D>d</D></C>\r\n</R>"));
  ASSERT_TRUE(doc.FindElement("R"));
  ASSERT_TRUE(doc.StepIn());
  ASSERT_TRUE(doc.FindElement("A"));
  // This is the element's record number, not a place in the text. It must stay valid while later
  // edits move the text, and it is used again at the end of the edits.
  const int a = doc.GetCurrentPos();
  ASSERT_TRUE(doc.SetDataAt(a, "x&y"));  // the empty form gets a start and end tag
  ASSERT_TRUE(doc.SetAttributeAt(a, "k", "2\"3"));
  ASSERT_TRUE(doc.SetAttributeAt(a, "n", 42));
  EXPECT_FALSE(doc.SetAttributeAt(a, "bad name", "v"));
  ASSERT_TRUE(doc.FindElement("B"));
  // A CDATA section cannot hold "]]>", because that would end it, so this data is written as
  // escaped text instead.
  ASSERT_TRUE(doc.SetDataAt(doc.GetCurrentPos(), "has ]]> inside", XmlContent::kCData));
  ASSERT_TRUE(doc.FindElement("C"));
  EXPECT_FALSE(doc.SetDataAt(doc.GetCurrentPos(), "no"));  // C has a child
  ASSERT_TRUE(doc.FindChildElement("D"));
  // This data has no such sequence, so it goes into a CDATA section unescaped.
  ASSERT_TRUE(doc.SetDataAt(doc.GetChildPos(), "cdata <here>", XmlContent::kCData));
  ASSERT_TRUE(doc.AddElement("E", "e", XmlPlace::kAfter, XmlLevel::kChild));
  // The declaration and the comment before the root are dropped. F goes in after the current
  // element C and becomes the current element.
  ASSERT_TRUE(doc.AddSubDocument("<?xml version=\"1.0\"?><!-- c --><F f=\"1\"><G>g</G></F>"));
  // A document that does not parse is refused and adds nothing to the text.
  EXPECT_FALSE(doc.AddSubDocument("<H><I></H>"));
  const std::string want =
      "<R>\r\n<A k=\"2&quot;3\" n=\"42\">x&amp;y</A>\r\n<B>has ]]&gt; inside</B>\r\n"
      "<C><D><![CDATA[cdata <here>]]></D><E>e</E>\r\n</C>\r\n<F f=\"1\"><G>g</G></F>\r\n</R>";
  EXPECT_EQ(doc.GetDocText(), want);
  // The records still point where the text is: read everything through them.
  EXPECT_EQ(doc.GetDataAt(a), "x&y");
  EXPECT_EQ(doc.GetAttributeAt(a, "k"), "2\"3");
  EXPECT_EQ(doc.GetTagName(), "F");
  ASSERT_TRUE(doc.FindChildElement("G"));
  EXPECT_EQ(doc.GetChildData(), "g");

  CXmlDocument back;
  ASSERT_TRUE(back.ParseText(want));
  ASSERT_TRUE(back.FindElement("R"));
  ASSERT_TRUE(back.SavePosition("R"));
  ASSERT_TRUE(back.StepIn());
  ASSERT_TRUE(back.FindElement("C"));
  ASSERT_TRUE(back.FindChildElement("D"));
  EXPECT_EQ(back.GetChildData(), "cdata <here>");
  ASSERT_TRUE(back.FindChildElement("E"));
  EXPECT_EQ(back.GetChildData(), "e");

  // Removing the first child leaves the cursor before the first remaining one.
  ASSERT_TRUE(back.RestorePosition("R"));
  ASSERT_TRUE(back.StepIn());
  ASSERT_TRUE(back.FindElement("A"));
  // The line break after the element goes with it, so no blank line is left.
  ASSERT_TRUE(back.RemoveElement());
  // Position 0 means before the first sibling, so the next search without a name finds B.
  EXPECT_EQ(back.GetCurrentPos(), 0);
  ASSERT_TRUE(back.FindElement());
  EXPECT_EQ(back.GetTagName(), "B");
  ASSERT_TRUE(back.FindElement("C"));
  ASSERT_TRUE(back.FindChildElement("E"));
  // E has a sibling before it, so the current child falls back to D.
  ASSERT_TRUE(back.RemoveChildElement());
  EXPECT_EQ(back.GetChildTagName(), "D");
  EXPECT_EQ(back.GetDocText(), "<R>\r\n<B>has ]]&gt; inside</B>\r\n<C><D><![CDATA[cdata <here>]]></D></C>\r\n"
                               "<F f=\"1\"><G>g</G></F>\r\n</R>");
}

TEST(XmlDocument, AddingIntoAnEmptyParent) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.ParseText("<R><P/><Q></Q></R>"));
  ASSERT_TRUE(doc.FindElement("R"));
  ASSERT_TRUE(doc.StepIn());
  ASSERT_TRUE(doc.FindElement("P"));
  ASSERT_TRUE(doc.AddElement("X", "1", XmlPlace::kAfter, XmlLevel::kChild));
  ASSERT_TRUE(doc.FindElement("Q"));
  ASSERT_TRUE(doc.AddElement("Y", "", XmlPlace::kAfter, XmlLevel::kChild));
  // "<P/>" had to be opened into a start and an end tag, and both parents end up with the same
  // layout. Q lies behind P in the text, so its own edit lands correctly only if the first one
  // moved Q's offsets.
  EXPECT_EQ(doc.GetDocText(), "<R><P>\r\n<X>1</X>\r\n</P><Q>\r\n<Y/>\r\n</Q></R>");
  CXmlDocument back;
  EXPECT_TRUE(back.ParseText(doc.GetDocText()));
  ASSERT_TRUE(doc.StepOut());
  // The root's markup must equal the whole text, which holds only if both insertions also
  // lengthened the root's record.
  EXPECT_EQ(doc.GetElementMarkup(doc.GetCurrentPos()), doc.GetDocText());
}

TEST(XmlDocument, SearchesAndSavedPositions) {
  CXmlStyleDocument doc;
  ASSERT_TRUE(doc.ParseText(
      "<Styles><Group><Reviewer><Name>li</Name><Color>255</Color></Reviewer>"
      "<Reviewer><Name>wang</Name><Color>65280</Color></Reviewer></Group></Styles>"));
  // Two reviewers have a Color. The search passes the first because its Name is li, and stops with
  // the current child on the Color of the second.
  ASSERT_TRUE(doc.FindChildOfMatchingElement("Reviewer", "Name", "wang", "Color"));
  EXPECT_EQ(doc.GetChildData(), "65280");
  ASSERT_TRUE(doc.SavePosition("wang"));
  std::string value;
  CXmlDocument other;
  ASSERT_TRUE(other.ParseText("<a><b><c>deep</c></b><d>x</d></a>"));
  // This search goes down through the levels: c lies inside b, not directly below the root.
  ASSERT_TRUE(other.FindValueByTag("c", value));
  EXPECT_EQ(value, "deep");
  EXPECT_FALSE(doc.RestorePosition("nobody"));
  EXPECT_EQ(doc.GetChildData(), "65280");  // unchanged by the failed restore
  ASSERT_TRUE(doc.SavePosition("p"));
  doc.StepOut();
  // Saving under a used name replaces the old entry. After the step out the current element is
  // Group, and that is what "p" must bring back later.
  ASSERT_TRUE(doc.SavePosition("p"));  // overwrites
  // A saved position includes the current child, so the colour can be read without another search.
  ASSERT_TRUE(doc.RestorePosition("wang"));
  EXPECT_EQ(doc.GetChildData(), "65280");
  ASSERT_TRUE(doc.RestorePosition("p"));
  EXPECT_EQ(doc.GetTagName(), "Group");
  EXPECT_FALSE(doc.SavePosition(""));

  CXmlDocument none;
  ASSERT_TRUE(none.ParseText("<Styles><Reviewer><Name>li</Name></Reviewer></Styles>"));
  // The Reviewer is there, but its Name does not match, so the search fails as a whole.
  EXPECT_FALSE(none.FindElementByChildValue("Reviewer", "Name", "zhao"));
}

TEST(XmlDocument, SaveAndCopy) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.ParseText("<a>1</a>"));
  // The process id keeps test runs that go on side by side from writing to the same file.
  const fs::path path = fs::temp_directory_path() / ("vexel-xml-" + std::to_string(::getpid()) + ".xml");
  ASSERT_TRUE(doc.SaveFile(path.string()));
  EXPECT_EQ(ReadAll(path), "<a>1</a>");
  CXmlDocument copy;
  // The copy is searched and read by itself, so it needs the parsed records as well as the text.
  copy.CopyFrom(doc);
  ASSERT_TRUE(copy.FindElement("a"));
  EXPECT_EQ(copy.GetData(), "1");
  // The file is deleted first, so that the load below meets a missing file.
  fs::remove(path);
  EXPECT_FALSE(doc.LoadFile(path.string()));
  EXPECT_FALSE(doc.SaveFile("/nonexistent-folder/x.xml"));
}

}  // namespace
