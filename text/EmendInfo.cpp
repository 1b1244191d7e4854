/*
 * Keeps a run's revision marks in one owned vector, where appending at the back makes the last
 * element the newest. Adding a mark first drops a deletion mark at the end, the tooltip is built
 * from the last mark, and the lookups hand out pointers to marks the vector still owns. Loading
 * accepts the single-mark form as well as the array form and fills the same vector.
 */
#include "text/EmendInfo.h"

#include "platform/Archive.h"
#include "platform/OleDate.h"
#include "platform/StringTable.h"
#include "text/TextTexts.h"

IMPLEMENT_SERIAL(CEmendInfo, CObject, 2)

CEmendInfo::CEmendInfo(const CEmendInfo& source) : CObject() {
  m_marks.reserve(source.m_marks.size());
  for (const auto& mark : source.m_marks) m_marks.push_back(std::make_unique<CEmend>(mark.get()));
}

CEmendInfo::~CEmendInfo() {
  while (!m_marks.empty()) m_marks.pop_back();
}

void CEmendInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteObjectArray(ar, m_marks);
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema == 1) {
    std::string user;
    uint16_t kind = 0;
    double date = 0;
    ar >> user >> kind >> date;
    m_marks.push_back(std::make_unique<CEmend>(std::move(user), kind, date));
  } else if (schema >= 2) {
    ReadObjectArray(ar, m_marks);
    // A null element would leave a hole that every reader of the marks trips over.
    std::erase(m_marks, nullptr);
  }
}

CEmend* CEmendInfo::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_marks[size_t(index)].get() : nullptr;
}

// The search runs from the oldest mark, so for a user with several marks the kind and date lookups
// answer from the oldest one.
CEmend* CEmendInfo::FindByUser(const std::string& user) const {
  for (const auto& mark : m_marks) {
    if (mark->GetUser() == user) return mark.get();
  }
  return nullptr;
}

int CEmendInfo::GetKindByUser(const std::string& user) const {
  const CEmend* mark = FindByUser(user);
  return mark != nullptr ? mark->GetKind() : 0;
}

double CEmendInfo::GetDateByUser(const std::string& user) const {
  const CEmend* mark = FindByUser(user);
  return mark != nullptr ? mark->GetDate() : 0;
}

std::string CEmendInfo::GetUserAt(int index) const {
  const CEmend* mark = GetAt(index);
  return mark != nullptr ? mark->GetUser() : std::string();
}

bool CEmendInfo::IsEqual(const CEmendInfo* other) const {
  if (other == nullptr || other->m_marks.size() != m_marks.size()) return false;
  // Equal sizes were checked above, so the index is valid in both vectors; order counts, A then B
  // differs from B then A.
  for (size_t i = 0; i < m_marks.size(); ++i) {
    if (!m_marks[i]->IsEqual(*other->m_marks[i])) return false;
  }
  return true;
}

void CEmendInfo::AddEmend(const std::string& user, uint16_t kind, double date) {
  const CEmend* last = GetLastEmend();
  // Just the last mark is looked at: inserted by A, deleted by B, then an insertion by C leaves A
  // and C, still two marks.
  if (last != nullptr && last->GetKind() == kEmendDeleted) m_marks.pop_back();
  m_marks.push_back(std::make_unique<CEmend>(user, kind, date));
}

std::string CEmendInfo::GetTipText() const {
  const CEmend* last = GetLastEmend();
  if (last == nullptr) return std::string();
  const char* format = last->GetKind() == kEmendDeleted    ? kTipDeletedFormat
                       : last->GetKind() == kEmendInserted ? kTipInsertedFormat
                                                           : nullptr;
  if (format == nullptr) return std::string();
  COleDateParts when;
  OleDateToParts(last->GetDate(), when);
  return FormatString(format, {last->GetUser(), when.year, when.month, when.day, when.hour, when.minute});
}
