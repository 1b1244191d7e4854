/*
 * Checks the revision styles that CVexelData keeps for each reviewer as XML text in the document
 * info. Setters edit that text and getters read it back, so the tests look at the returned values
 * and at the text itself. A reviewer or value that is not there reads as a default, while a setter
 * answers 1 or 0 for whether the change was made.
 */
#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "tests/support/GbText.h"

namespace {
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class EmendStyles : public testing::Test {
 protected:
  void SetUp() override { doc.NewDocument(); }
  // Asks the document again on each call, so it shows the text as the last setter left it.
  const std::string& Xml() { return doc.GetDocInfo()->m_strEmendStyles; }
  CVexelData doc;
};
}  // namespace

TEST_F(EmendStyles, MissingEntriesGiveTheDefaults) {
  EXPECT_EQ(doc.GetEmendInsertColor("Lin"), 255u);
  EXPECT_EQ(doc.GetEmendDeleteColor("Lin"), 255u);
  EXPECT_EQ(doc.GetEmendInsertMark("Lin"), 0);
  EXPECT_EQ(doc.GetEmendDeleteMark("Lin"), 0);
}

TEST_F(EmendStyles, SettingAValueCreatesTheEntryAndReplacesInPlace) {
  EXPECT_EQ(doc.SetEmendInsertColor("Lin", 0xFF0000), 1);
  EXPECT_EQ(doc.GetEmendInsertColor("Lin"), 0xFF0000u);
  EXPECT_EQ(doc.GetEmendDeleteColor("Lin"), 255u);
  // Setting the same value again must not add a second element. The default reviewer's entry has
  // no colour, so the one counted below is Lin's.
  EXPECT_EQ(doc.SetEmendInsertColor("Lin", 0xFF0000), 1);
  EXPECT_EQ(Count(Xml(), "<InsertColor>"), 1u);
  EXPECT_EQ(Count(Xml(), "<EmendStyle>"), 2u);  // the default reviewer's and Lin's
  EXPECT_EQ(Xml().rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u);
  // The inner searches find the end of the first entry, so the outer one starts at the second,
  // Lin's. The colour 0xFF0000 is written in decimal, 16711680.
  EXPECT_EQ(Xml().substr(Xml().find("<EmendStyle>", Xml().find("</EmendStyle>"))),
            "<EmendStyle>\r\n<Emender>Lin</Emender>\r\n<InsertColor>16711680</InsertColor>\r\n</EmendStyle>\r\n"
            "</EmendStyleArray>\r\n");
  doc.SetEmendDeleteMark("Lin", 3);
  EXPECT_EQ(doc.GetEmendDeleteMark("Lin"), 3);
  EXPECT_EQ(doc.GetEmendInsertColor(Gb("管理员")), 255u);
}

TEST_F(EmendStyles, FirstUserNameMakesTheRootWithTwoEntries) {
  doc.SetUserName("Wang");
  EXPECT_EQ(doc.GetUserName(), "Wang");
  EXPECT_EQ(Count(Xml(), "<EmendStyleArray>"), 1u);
  EXPECT_EQ(Count(Xml(), "<Emender>"), 2u);
  EXPECT_NE(Xml().find("<Emender>" + Gb("管理员") + "</Emender>"), std::string::npos);
  EXPECT_NE(Xml().find("<Emender>Wang</Emender>"), std::string::npos);
  CVexelData other;
  other.NewDocument();
  // The default reviewer gets an entry in any case, so choosing that name gives one entry and not
  // two.
  other.SetUserName(Gb("管理员"));
  EXPECT_EQ(Count(other.GetDocInfo()->m_strEmendStyles, "<Emender>"), 1u);
}

TEST_F(EmendStyles, RemoveDropsOnlyThatReviewer) {
  doc.SetEmendInsertColor("A", 1);
  doc.SetEmendInsertColor("B", 2);
  doc.RemoveEmendStyle("A");
  EXPECT_EQ(doc.GetEmendInsertColor("A"), 255u);
  EXPECT_EQ(doc.GetEmendInsertColor("B"), 2u);
}

TEST_F(EmendStyles, ReviewerNamesAreEscaped) {
  const std::string name = "<b>&\"x\"";
  // Written as it stands, the name would open an element of its own inside the entry. Reading with
  // the same plain name shows that the lookup undoes the escaping.
  doc.SetEmendDeleteColor(name, 7);
  EXPECT_EQ(Xml().find("<b>"), std::string::npos);
  EXPECT_EQ(doc.GetEmendDeleteColor(name), 7u);
}

TEST_F(EmendStyles, UnparsableXmlGivesDefaultsAndRefusesChanges) {
  // Both elements are left open, so the text cannot be parsed. The setter must leave it exactly as
  // it is and not write a new array over it.
  doc.GetDocInfo()->m_strEmendStyles = "<EmendStyleArray><EmendStyle>";
  EXPECT_EQ(doc.SetEmendInsertColor("Lin", 5), 0);
  EXPECT_EQ(doc.GetEmendInsertColor("Lin"), 255u);
  EXPECT_EQ(Xml(), "<EmendStyleArray><EmendStyle>");
}

// Reviewer styles kept under a root of another name. Once no array could be
// added beside that root, so every setter answered 0 and dropped the value.
TEST_F(EmendStyles, ARootOfAnotherNameGetsTheArrayInside) {
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
  const std::string nested = "<EmendStyleArray><EmendStyle><Emender>A</Emender></EmendStyle></EmendStyleArray>";
  // The first root has no array, so one must be created inside it; the second already has one,
  // which must be reused. Both therefore end with a single array and a single entry for Lin.
  for (const std::string& root : {std::string("<Styles><Note>n</Note></Styles>"), "<Styles>" + nested + "</Styles>"}) {
    doc.GetDocInfo()->m_strEmendStyles = declaration + root;
    EXPECT_EQ(doc.SetEmendInsertColor("Lin", 0xFF0000), 1) << root;
    EXPECT_EQ(doc.SetEmendDeleteMark("Lin", 2), 1) << root;
    EXPECT_EQ(doc.GetEmendInsertColor("Lin"), 0xFF0000u) << root;
    EXPECT_EQ(doc.GetEmendDeleteMark("Lin"), 2) << root;
    EXPECT_EQ(Count(Xml(), "<EmendStyleArray>"), 1u) << Xml();
    EXPECT_EQ(Count(Xml(), "<Emender>Lin</Emender>"), 1u) << Xml();
    EXPECT_EQ(Xml().rfind(declaration + "<Styles>", 0), 0u) << Xml();
  }
  // The text is now that of the nested case, where A has an entry without a colour: Lin's colour
  // must not show up there.
  EXPECT_EQ(doc.GetEmendInsertColor("A"), 255u);
}
