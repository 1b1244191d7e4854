#include "model/FieldName.h"

#include <unordered_map>

#include "platform/Archive.h"

// A plain number, constant-initialised: it outlives every holder of a name.
uint64_t field_names::g_epoch = 1;

namespace {

// The user-interface thread's only, as every document is. Kept for the whole
// run: names of objects that outlive others at exit still leave it.
struct SLiveNames {
  std::unordered_map<std::string, int> counts;
};

SLiveNames& LiveNames() {
  static auto* names = new SLiveNames;
  return *names;
}

// Every letter of one byte upper-cased, even the second byte of a character:
// names equal in any case always fold alike.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return folded;
}

void Enter(const std::string& name) {
  if (name.empty()) return;
  SLiveNames& live = LiveNames();
  ++live.counts[Folded(name)];
  ++field_names::g_epoch;
}

void Leave(const std::string& name) {
  if (name.empty()) return;
  SLiveNames& live = LiveNames();
  if (const auto it = live.counts.find(Folded(name)); it != live.counts.end() && --it->second == 0)
    live.counts.erase(it);
  ++field_names::g_epoch;
}

// A name that moves to another holder stays counted, but whoever remembered
// its old holder must look again.
void Moved(const CCompactString& text) {
  if (!text.empty()) ++field_names::g_epoch;
}

}  // namespace

CFieldName::CFieldName(std::string text) : m_text(std::move(text)) { Enter(str()); }

CFieldName::CFieldName(const CFieldName& other) : m_text(other.m_text) { Enter(str()); }

CFieldName::CFieldName(CFieldName&& other) noexcept : m_text(std::move(other.m_text)) { Moved(m_text); }

CFieldName::~CFieldName() { Leave(str()); }

CFieldName& CFieldName::operator=(const CFieldName& other) {
  if (this != &other) Assign(other.str());
  return *this;
}

CFieldName& CFieldName::operator=(CFieldName&& other) noexcept {
  if (this == &other) return *this;
  Leave(str());
  m_text = std::move(other.m_text);
  Moved(m_text);
  return *this;
}

CFieldName& CFieldName::operator=(std::string text) {
  Assign(std::move(text));
  return *this;
}

void CFieldName::Assign(std::string text) {
  Leave(str());
  m_text = std::move(text);
  Enter(str());
}

CArchive& operator>>(CArchive& ar, CFieldName& name) {
  std::string text;
  ar >> text;
  name = std::move(text);
  return ar;
}

int CountFieldNamesLike(std::string_view name) {
  const SLiveNames& live = LiveNames();
  const auto it = live.counts.find(Folded(name));
  return it != live.counts.end() ? it->second : 0;
}
