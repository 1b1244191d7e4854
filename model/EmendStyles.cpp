// The reviewer-style XML of the document info:
//   <EmendStyleArray><EmendStyle><Emender>name</Emender><InsertColor>255</InsertColor>...
// One entry per reviewer; a value child is added the first time it is set.

#include "base/XmlStyleDocument.h"
#include "model/ModelTexts.h"
#include "model/VexelData.h"
#include "base/NumberConvert.h"

namespace {
constexpr char kArray[] = "EmendStyleArray";
constexpr char kEntry[] = "EmendStyle";
constexpr char kEmender[] = "Emender";
constexpr char kInsertColor[] = "InsertColor";
constexpr char kInsertMark[] = "InsertMark";
constexpr char kDeleteColor[] = "DeleteColor";
constexpr char kDeleteMark[] = "DeleteMark";
// As a COLORREF, whose low byte is red, 255 is pure red.
constexpr int kDefaultColor = 255;
constexpr int kDefaultMark = 0;

// Adds an entry holding only the reviewer's name to the array element that is
// current.
void AddEntry(CXmlDocument& xml, const std::string& reviewer) {
  xml.AddElement(kEntry, {}, XmlPlace::kAfter, XmlLevel::kChild);
  // Steps into the new entry so that the name becomes its child and not a second child of the
  // array.
  xml.StepIn();
  xml.AddElement(kEmender, reviewer, XmlPlace::kAfter, XmlLevel::kChild);
}
}  // namespace

// Makes sure the reviewer has an entry, and leaves the stored text alone when there is one
// already. An empty text first gets the array with the default reviewer, so the first call for
// another name stores two entries.
void CVexelData::EnsureEmendStyle(const std::string& reviewer) {
  CDocInfo* info = GetDocInfo();
  CXmlStyleDocument xml;
  if (info->m_strEmendStyles.empty()) {
    xml.ParseText(CXmlDocument::kDeclaration);
    xml.AddElement(kArray);
    AddEntry(xml, kDefaultReviewer);
    info->m_strEmendStyles = xml.GetDocText();
  }
  // Text that does not parse is kept unchanged, not replaced by a new array.
  if (!xml.ParseText(info->m_strEmendStyles)) return;
  if (xml.FindElementByChildValue(kEntry, kEmender, reviewer)) return;
  // Parsing again puts the position back at the start after the failed search.
  xml.ParseText(info->m_strEmendStyles);
  std::string unused;
  if (!xml.FindValueByTag(kArray, unused)) {
    // Under a root of another name the array becomes the root's first child:
    // the entry searches descend through first children.
    xml.ParseText(info->m_strEmendStyles);
    if (!xml.FindElement() || !xml.AddElement(kArray, {}, XmlPlace::kBefore, XmlLevel::kChild) || !xml.StepIn()) return;
  }
  AddEntry(xml, reviewer);
  info->m_strEmendStyles = xml.GetDocText();
}

// The fallback covers text that does not parse, a reviewer without an entry and an entry without
// that tag. A stored 0 is returned as 0, not as the fallback.
int CVexelData::GetEmendValue(const std::string& reviewer, const char* tag, int fallback) {
  CXmlStyleDocument xml;
  if (!xml.ParseText(GetDocInfo()->m_strEmendStyles)) return fallback;
  if (!xml.FindChildOfMatchingElement(kEntry, kEmender, reviewer, tag)) return fallback;
  return TextToInt(xml.GetChildData());
}

// Answers 1 once the value is stored, 0 on failure. The first insert colour set for a new reviewer
// adds the entry and then an InsertColor child; the next one finds that child and only replaces
// its text, so a tag is not doubled.
int CVexelData::SetEmendValue(const std::string& reviewer, const char* tag, int value) {
  EnsureEmendStyle(reviewer);
  CDocInfo* info = GetDocInfo();
  CXmlStyleDocument xml;
  if (!xml.ParseText(info->m_strEmendStyles)) return 0;
  const std::string text = IntToText(value);
  if (xml.FindChildOfMatchingElement(kEntry, kEmender, reviewer, tag)) {
    xml.SetDataAt(xml.GetChildPos(), text);
  } else {
    // The search for the child failed, so the entry is looked up afresh from the start; it must be
    // the current element for the new tag to land inside it.
    xml.ParseText(info->m_strEmendStyles);
    if (!xml.FindElementByChildValue(kEntry, kEmender, reviewer)) return 0;
    if (!xml.AddElement(tag, text, XmlPlace::kAfter, XmlLevel::kChild)) return 0;
  }
  info->m_strEmendStyles = xml.GetDocText();
  return 1;
}

// Takes out one matching entry. The array element stays even when its last entry goes, so the text
// is not empty and EnsureEmendStyle does not bring the default reviewer back.
void CVexelData::RemoveEmendStyle(const std::string& reviewer) {
  CDocInfo* info = GetDocInfo();
  CXmlStyleDocument xml;
  if (!xml.ParseText(info->m_strEmendStyles)) return;
  if (!xml.FindElementByChildValue(kEntry, kEmender, reviewer)) return;
  xml.RemoveElement();
  info->m_strEmendStyles = xml.GetDocText();
}

COLORREF CVexelData::GetEmendInsertColor(const std::string& reviewer) {
  return COLORREF(GetEmendValue(reviewer, kInsertColor, kDefaultColor));
}
int CVexelData::GetEmendInsertMark(const std::string& reviewer) { return GetEmendValue(reviewer, kInsertMark, kDefaultMark); }
COLORREF CVexelData::GetEmendDeleteColor(const std::string& reviewer) {
  return COLORREF(GetEmendValue(reviewer, kDeleteColor, kDefaultColor));
}
int CVexelData::GetEmendDeleteMark(const std::string& reviewer) { return GetEmendValue(reviewer, kDeleteMark, kDefaultMark); }
int CVexelData::SetEmendInsertColor(const std::string& reviewer, COLORREF color) {
  // Colours are stored as decimal integers, and the getters cast them back to COLORREF.
  return SetEmendValue(reviewer, kInsertColor, int(color));
}
int CVexelData::SetEmendInsertMark(const std::string& reviewer, int mark) { return SetEmendValue(reviewer, kInsertMark, mark); }
int CVexelData::SetEmendDeleteColor(const std::string& reviewer, COLORREF color) {
  return SetEmendValue(reviewer, kDeleteColor, int(color));
}
int CVexelData::SetEmendDeleteMark(const std::string& reviewer, int mark) { return SetEmendValue(reviewer, kDeleteMark, mark); }
