#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/XmlDocument.h"
#include "model/FieldRecord.h"
#include "platform/Profile.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/Sentence.h"
#include "text/TextFrame.h"

namespace {

using TextFieldsTest = TextLayoutTest;

// A box that is no field, with a field box embedded in its text.
std::unique_ptr<CTextFrame> HostWithEmbeddedField(CViewServices* view, CTextFrame*& field) {
  auto host = std::make_unique<CTextFrame>(nullptr, CRect(0, 0, 2000, 500));
  host->SetText(view, "ab");
  std::unique_ptr<CBasicObj> inner = std::make_unique<CTextFrame>(nullptr, CRect(0, 0, 300, 100));
  field = static_cast<CTextFrame*>(inner.get());
  field->SetFieldName("\xD0\xD5\xC3\xFB" "Name");  // 姓名Name
  EXPECT_EQ(host->EmbedObjectAt(view, inner, 0, 0, 2), 1);
  return host;
}

TEST_F(TextFieldsTest, FieldsMatchWithoutCaseAndAreReachedInsideEmbeddedObjects) {
  CTextFrame* field = nullptr;
  auto host = HostWithEmbeddedField(&m_view, field);
  host->SetFieldValue(nullptr, "\xD0\xD5\xC3\xFB" "nAME", "Zhang");
  EXPECT_EQ(field->GetText(), "Zhang");
  EXPECT_EQ(host->FindField("\xD0\xD5\xC3\xFB" "NAME"), field);
  EXPECT_EQ(host->FindField("other"), nullptr);
  EXPECT_EQ(host->GetFieldValue("\xD0\xD5\xC3\xFB" "name"), "Zhang");
  host->SetFieldValue(nullptr, "\xD0\xD5\xC3\xFB" "Name", "");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(host->GetText().find("Zhang"), std::string::npos);

  // Exports: the embedded field's element; a name that is no tag goes in the attribute.
  CXmlDocument xml;
  ASSERT_TRUE(xml.ParseText("<Fields/>"));
  field->SetText(&m_view, "x<&y");
  field->SetFieldName("a b<");
  ASSERT_TRUE(xml.FindElement());
  xml.StepIn();
  host->ExportFieldsXml(xml);
  CXmlDocument back;
  ASSERT_TRUE(back.ParseText(xml.GetDocText()));
  ASSERT_TRUE(back.FindElement("Fields"));
  ASSERT_TRUE(back.FindChildElement("Field"));
  EXPECT_EQ(back.GetAttributeAt(back.GetChildPos(), "name"), "a b<");
  EXPECT_EQ(back.GetChildData(), "x<&y");

  // An object without a field name or embedded objects writes nothing.
  CXmlDocument none;
  ASSERT_TRUE(none.ParseText("<Fields/>"));
  CTextFrame plain(nullptr, CRect(0, 0, 100, 100));
  plain.ExportFieldsXml(none);
  EXPECT_EQ(none.GetDocText(), "<Fields/>");
}

TEST_F(TextFieldsTest, PictureValuesAreRefusedAndTheTextStays) {
  CTextFrame frame(nullptr, CRect(0, 0, 2000, 500));
  frame.SetFieldName("pic");
  frame.SetText(&m_view, "keep");
  ScriptedUiRunner ui;
  ui.ExpectMessage("无法载入图片：/tmp/a.bmp");
  frame.SetFieldValue(nullptr, "pic", "Image:/tmp/a.bmp");
  EXPECT_EQ(frame.GetText(), "keep");
  EXPECT_EQ(frame.GetFillImage(), nullptr);
}

TEST_F(TextFieldsTest, RememberedValuesComeBackCutAtACharacterBoundary) {
  CScopedConfigFolder config;
  CTextFrame frame(nullptr, CRect(0, 0, 20000, 5000));
  frame.SetFieldName("F");
  // 254 single bytes and a two-byte character: 256 bytes, cut before the character.
  const std::string value = std::string(254, 'a') + "\xD6\xD0";
  frame.SetText(&m_view, value);
  frame.SaveFieldValues(&m_view);
  CTextFrame other(nullptr, CRect(0, 0, 20000, 5000));
  other.SetFieldName("f");
  other.LoadFieldValues(&m_view);
  EXPECT_EQ(other.GetText(), std::string(254, 'a'));
  struct stat st {};
  ASSERT_EQ(::stat(ConfigFilePath("control.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

// Saving a record gathers each bound text by its field: a later object of
// the same field (any case) replaces an earlier one's text, an empty text is
// handed over as it is, and objects embedded in an unbound box take part.
TEST_F(TextFieldsTest, BoundTextsAreGatheredForTheRecordTheLaterOfOneFieldWinning) {
  CTextFrame* embedded = nullptr;
  auto host = HostWithEmbeddedField(&m_view, embedded);
  embedded->SetText(&m_view, "Zhang");
  CTextFrame first(nullptr, CRect(0, 0, 2000, 500));
  first.SetFieldName("Name");
  first.SetText(&m_view, "Li' OR 1=1 --");
  CTextFrame second(nullptr, CRect(0, 0, 2000, 500));
  second.SetFieldName("NAME");
  CTextFrame unbound(nullptr, CRect(0, 0, 2000, 500));
  unbound.SetText(&m_view, "free");

  CFieldRecord record;
  first.WriteToRecord(record);
  host->WriteToRecord(record);
  unbound.WriteToRecord(record);
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(record.Fields(), (Fields{{"Name", "Li' OR 1=1 --"}, {"\xD0\xD5\xC3\xFB" "Name", "Zhang"}}));
  second.WriteToRecord(record);
  EXPECT_EQ(record.Fields(), (Fields{{"Name", ""}, {"\xD0\xD5\xC3\xFB" "Name", "Zhang"}}));
}

}  // namespace
