/*
 * Lets a text object act as a named form field, or pass the operation on when it is not the one
 * meant. SetFieldValue, FindField and GetFieldValue compare the asked name with m_strFieldName;
 * the refresh, record, profile and XML methods only look whether that name is empty. Objects
 * reached through VisitEmbedded get the same call, so it can travel down a nesting. Values move as
 * plain text, and SetFieldValue and RefreshFields take over the first formats before they replace
 * it.
 */
#include "text/TextFields.h"

#include "base/XmlDocument.h"
#include "model/FieldRecord.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "text/FormFillProfiles.h"
#include "text/Sentence.h"
#include "text/TextObj.h"

namespace {

constexpr char kImagePrefix[] = "Image:";
// The array counts its closing null, so 7 - 1 = 6 characters are compared and erased.
constexpr size_t kImagePrefixLength = sizeof(kImagePrefix) - 1;
// 无法载入图片：
constexpr char kCannotLoadPicture[] = "\xCE\xDE\xB7\xA8\xD4\xD8\xC8\xEB\xCD\xBC\xC6\xAC\xA3\xBA";
// A field whose name cannot be a tag is written under this tag, the name as
// its attribute.
constexpr char kFieldElement[] = "Field";
constexpr char kFieldNameAttribute[] = "name";

}  // namespace

// Visitors that have to reach the whole text answer false; a true ends the walk at once.
template <class Visit>
bool CTextFields::VisitEmbedded(Visit&& visit) const {
  for (const auto& row : Text().LaidRows()) {
    for (const auto& run : row->Runs()) {
      if (CBasicObj* obj = run->GetInlineObject(); obj != nullptr && visit(*obj)) return true;
    }
  }
  return false;
}

bool CTextFields::IsFieldNamed(const std::string& fieldName) const {
  const auto& name = Text().TextBox().m_strFieldName;
  // An unnamed box never matches, not even an empty name.
  return !name.empty() && EqualsNoCase(name.str(), fieldName);
}

void CTextFields::KeepFirstFormats() {
  if (Text().LaidRows().empty()) return;
  Text().SetDefaultParaOnly(Text().LaidRows().front()->GetParaFormat());
  if (const CSentence* run = Text().LaidRows().front()->GetSentence(0)) Text().EditState().typingFormat = run->Format();
}

bool CTextFields::SetFieldValue(CViewServices* view, std::string fieldName, std::string value) {
  if (!IsFieldNamed(fieldName)) {
    bool applied = true;
    VisitEmbedded([&](CBasicObj& obj) {
      // The call stands left of && so that it still runs after an earlier object has refused. One
      // refusal makes the result false; a text without embedded objects answers true, so true does
      // not prove that the field exists.
      applied = obj.SetFieldValue(view, fieldName, value) && applied;
      return false;
    });
    return applied;
  }
  if (value.compare(0, kImagePrefixLength, kImagePrefix) == 0) {
    // No picture class is linked yet: the value is refused and the text stays.
    std::string path = value;
    // Searching again from the start also removes a prefix that an erasure has joined together:
    // "ImaImage:ge:x" becomes "Image:x", then "x".
    for (size_t at = path.find(kImagePrefix); at != std::string::npos; at = path.find(kImagePrefix))
      path.erase(at, kImagePrefixLength);
    AfxMessageBox(kCannotLoadPicture + path, MB_OK | MB_ICONWARNING);
    return false;
  }
  KeepFirstFormats();
  if (value.empty()) {
    Text().ClearText(nullptr);
  } else {
    Text().SetText(nullptr, value);
  }
  return true;
}

void CTextFields::RefreshFields(CViewServices* view) {
  if (Text().TextBox().m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.RefreshFields(view);
      return false;
    });
    return;
  }
  if (view == nullptr) return;
  const std::string current = Text().GetText();
  const std::string answer = view->QueryFieldValue(Text().TextBox().m_strFieldName, current);
  // An unchanged answer returns here, so runs with formats of their own are not flattened to the
  // first one.
  if (answer == current) return;
  KeepFirstFormats();
  if (answer.empty()) {
    Text().ClearText(view);
  } else {
    Text().SetText(view, answer);
  }
}

CBasicObj* CTextFields::FindField(const std::string& fieldName) {
  if (IsFieldNamed(fieldName)) return &Text();
  CBasicObj* found = nullptr;
  VisitEmbedded([&](CBasicObj& obj) {
    found = obj.FindField(fieldName);
    return found != nullptr;
  });
  return found;
}

std::string CTextFields::GetFieldValue(const std::string& fieldName) const {
  if (IsFieldNamed(fieldName)) return Text().GetText();
  std::string value;
  VisitEmbedded([&](CBasicObj& obj) {
    // An empty value counts as not found, so a later field of the same name can still answer.
    value = obj.GetFieldValue(fieldName);
    return !value.empty();
  });
  return value;
}

void CTextFields::WriteToRecord(CFieldRecord& record) {
  if (Text().TextBox().m_strFieldName.empty()) {
    VisitEmbedded([&record](CBasicObj& obj) {
      obj.WriteToRecord(record);
      return false;
    });
    return;
  }
  record.Add(Text().TextBox().m_strFieldName.str(), Text().GetText());
}

void CTextFields::SaveFieldValues(CViewServices* view) {
  if (Text().TextBox().m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.SaveFieldValues(view);
      return false;
    });
    return;
  }
  RememberFieldValue(Text().TextBox().m_strFieldName, Text().GetText());
}

void CTextFields::LoadFieldValues(CViewServices* view) {
  if (Text().TextBox().m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.LoadFieldValues(view);
      return false;
    });
    return;
  }
  Text().SetText(view, RecallFieldValue(Text().TextBox().m_strFieldName));
}

void CTextFields::ExportFieldsXml(CXmlDocument& xml) {
  const std::string& name = Text().TextBox().m_strFieldName;
  if (name.empty()) {
    VisitEmbedded([&xml](CBasicObj& obj) {
      obj.ExportFieldsXml(xml);
      return false;
    });
    return;
  }
  if (IsXmlName(name)) {
    xml.AddElement(name, Text().GetText());
    return;
  }
  // The attribute goes to the element just added, hence only after AddElement succeeded. A name
  // with a space, such as "unit price", takes this way.
  if (xml.AddElement(kFieldElement, Text().GetText()))
    xml.SetAttributeAt(xml.GetCurrentPos(), kFieldNameAttribute, name);
}
