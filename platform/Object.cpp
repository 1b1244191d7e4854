/*
 * Keeps the run-time class records by which stored objects are made from their names.
 * IMPLEMENT_SERIAL calls Register during static initialisation; later FromName finds a record,
 * CreateObject makes the object and IsDerivedFrom walks the base links. The registry holds only
 * pointers and views into the records, so they must outlive it.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/Archive.h"

namespace {
// Built on first use: registrations run from static initialisers of any library.
std::unordered_map<std::string_view, const CRuntimeClass*>& Registry() {
  static std::unordered_map<std::string_view, const CRuntimeClass*> classes;
  return classes;
}
}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == base) return true;
  }
  return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  return std::unique_ptr<CObject>(m_pfnCreateObject());
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  auto& classes = Registry();
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}

std::vector<const CRuntimeClass*> CRuntimeClass::AllRegistered() {
  std::vector<const CRuntimeClass*> classes;
  for (const auto& [name, cls] : Registry()) classes.push_back(cls);
  // The hash map has no dependable order; sorting by name gives callers a repeatable list.
  std::sort(classes.begin(), classes.end(), [](const CRuntimeClass* a, const CRuntimeClass* b) {
    return std::string_view(a->m_lpszClassName) < b->m_lpszClassName;
  });
  return classes;
}

void CRuntimeClass::Register(const CRuntimeClass* cls) {
  auto [it, inserted] = Registry().emplace(cls->m_lpszClassName, cls);
  // Registering the same record twice is harmless; only a different record under a taken name
  // aborts.
  if (!inserted && it->second != cls) {
    std::fprintf(stderr, "two stored classes are named %s\n", cls->m_lpszClassName);
    std::abort();
  }
}

CObject::~CObject() {
  // Stamp 0 means no archive has met this object, which spares the call.
  if (m_archiveStamp.archive != 0) CArchive::ForgetObject(this);
}
