// A text object as a named field of the form: set and read by name, filled
// from the host, written into the sheet database's current record, and
// remembered in the profile between documents. An object that is not the
// field hands each operation to the objects embedded in its runs.

#include <optional>

#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "text/FormFillProfiles.h"
#include "text/Sentence.h"
#include "text/TextObj.h"

namespace {

constexpr char kImagePrefix[] = "Image:";
constexpr size_t kImagePrefixLength = sizeof(kImagePrefix) - 1;
// 无法载入图片：
constexpr char kCannotLoadPicture[] = "\xCE\xDE\xB7\xA8\xD4\xD8\xC8\xEB\xCD\xBC\xC6\xAC\xA3\xBA";

}  // namespace

bool CTextObj::VisitEmbedded(const std::function<bool(CBasicObj&)>& visit) const {
  for (const auto& row : m_rows) {
    for (const auto& run : row->Runs()) {
      if (CBasicObj* obj = run->GetInlineObject(); obj != nullptr && visit(*obj)) return true;
    }
  }
  return false;
}

bool CTextObj::IsFieldNamed(const std::string& fieldName) const {
  return !m_textBox.m_strFieldName.empty() && EqualsNoCase(m_textBox.m_strFieldName.str(), fieldName);
}

void CTextObj::KeepFirstFormats() {
  if (m_rows.empty()) return;
  m_defaultPara = m_rows.front()->GetParaFormat();
  if (const CSentence* run = m_rows.front()->GetSentence(0)) EditState().typingFormat = run->Format();
}

void CTextObj::SetFieldValue(std::string fieldName, std::string value) {
  if (!IsFieldNamed(fieldName)) {
    VisitEmbedded([&](CBasicObj& obj) {
      obj.SetFieldValue(fieldName, value);
      return false;
    });
    return;
  }
  if (value.compare(0, kImagePrefixLength, kImagePrefix) == 0) {
    // No picture class is linked yet: the value is refused and the text stays.
    std::string path = value;
    for (size_t at = path.find(kImagePrefix); at != std::string::npos; at = path.find(kImagePrefix))
      path.erase(at, kImagePrefixLength);
    AfxMessageBox(kCannotLoadPicture + path, MB_OK | MB_ICONWARNING);
    return;
  }
  KeepFirstFormats();
  if (value.empty()) {
    ClearText(nullptr);
  } else {
    SetText(nullptr, value);
  }
}

void CTextObj::RefreshFields(CViewServices* view) {
  if (m_textBox.m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.RefreshFields(view);
      return false;
    });
    return;
  }
  if (view == nullptr) return;
  const std::string current = GetText();
  const std::string answer = view->QueryFieldValue(m_textBox.m_strFieldName, current);
  if (answer == current) return;
  KeepFirstFormats();
  if (answer.empty()) {
    ClearText(view);
  } else {
    SetText(view, answer);
  }
}

CBasicObj* CTextObj::FindField(const std::string& fieldName) {
  if (IsFieldNamed(fieldName)) return this;
  CBasicObj* found = nullptr;
  VisitEmbedded([&](CBasicObj& obj) {
    found = obj.FindField(fieldName);
    return found != nullptr;
  });
  return found;
}

std::string CTextObj::GetFieldValue(const std::string& fieldName) const {
  if (IsFieldNamed(fieldName)) return GetText();
  std::string value;
  VisitEmbedded([&](CBasicObj& obj) {
    value = obj.GetFieldValue(fieldName);
    return !value.empty();
  });
  return value;
}

void CTextObj::WriteToRecord(CViewServices* view) {
  if (m_textBox.m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.WriteToRecord(view);
      return false;
    });
    return;
  }
  const CWorkForm* sheet = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  if (sheet == nullptr || sheet->GetDatabasePath().empty() || !FileExists(sheet->GetDatabasePath())) return;
  // A database error goes on to the caller: a value that was not stored must
  // not look stored.
  const std::string text = GetText();
  CDatabase db;
  db.Open(sheet->GetDatabasePath());
  const std::string table = db.GetFirstTableName();
  if (table.empty()) throw CDatabaseException("the database has no table");
  CRecordSet records(db);
  records.Open(table);
  if (records.IsEmpty()) return;
  records.MoveFirst();
  records.Move(sheet->GetCurrentRecord());
  records.Edit();
  records.SetFieldValue(m_textBox.m_strFieldName, text.empty() ? std::nullopt : std::optional<std::string>(text));
  records.Update();
}

void CTextObj::SaveFieldValues(CViewServices* view) {
  if (m_textBox.m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.SaveFieldValues(view);
      return false;
    });
    return;
  }
  RememberFieldValue(m_textBox.m_strFieldName, GetText());
}

void CTextObj::LoadFieldValues(CViewServices* view) {
  if (m_textBox.m_strFieldName.empty()) {
    VisitEmbedded([view](CBasicObj& obj) {
      obj.LoadFieldValues(view);
      return false;
    });
    return;
  }
  SetText(view, RecallFieldValue(m_textBox.m_strFieldName));
}
