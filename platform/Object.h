#pragma once
// Run-time classes: every stored document object names its class and schema in
// the archive, and the reader makes objects only of classes registered here.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CArchive;
class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  // The schema number written with the class; readers accept any stored one.
  int m_wSchema;
  // Null for classes the archive must never create.
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  bool IsDerivedFrom(const CRuntimeClass* base) const;
  std::unique_ptr<CObject> CreateObject() const;

  // The registered serializable class of that name, or null.
  static const CRuntimeClass* FromName(std::string_view name);
  // Every registered class, by name: for tools that exercise them all.
  static std::vector<const CRuntimeClass*> AllRegistered();
  // Called by the registration macros; a second class of the same name is a
  // programming error and aborts.
  static void Register(const CRuntimeClass* cls);
};

class CObject {
 public:
  virtual ~CObject();
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  CObject() = default;
  // A copy has never been stored: it starts without the original's stamp,
  // or a save holding both would write the copy as a reference to it.
  CObject(const CObject&) {}
  CObject& operator=(const CObject&) { return *this; }

 private:
  friend class CArchive;
  // Which archive stored or made this object last, and under which index.
  // Saving asks of every object whether it was written already; the answer
  // kept here is in the cache, where a side table of a large document is not.
  // Loading keeps a reference to every object it made until it ends.
  struct SArchiveStamp {
    uint32_t archive = 0;
    uint32_t index = 0;
  };
  mutable SArchiveStamp m_archiveStamp;
};

#define RUNTIME_CLASS(name) (&name::class##name)

// A class with a run-time class record that the archive never creates.
#define DECLARE_DYNAMIC(name)                                    \
 public:                                                         \
  static const CRuntimeClass class##name;                        \
  static const CRuntimeClass* GetThisClass() { return &class##name; } \
  const CRuntimeClass* GetRuntimeClass() const override { return &class##name; }

#define IMPLEMENT_DYNAMIC(name, base) \
  const CRuntimeClass name::class##name = {#name, 0xFFFF, nullptr, RUNTIME_CLASS(base)};

// A stored class: the archive creates it by name through its default constructor.
#define DECLARE_SERIAL(name) \
  DECLARE_DYNAMIC(name)      \
  static CObject* CreateObject();

#define IMPLEMENT_SERIAL(name, base, schema)                                           \
  CObject* name::CreateObject() { return new name; }                                  \
  const CRuntimeClass name::class##name = {#name, schema, &name::CreateObject,        \
                                           RUNTIME_CLASS(base)};                      \
  namespace {                                                                         \
  const bool registered_##name = (CRuntimeClass::Register(RUNTIME_CLASS(name)), true); \
  }

// Downcast that checks the run-time class.
template <class T>
T* DynamicDowncast(CObject* obj) {
  return obj != nullptr && obj->IsKindOf(T::GetThisClass()) ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* DynamicDowncast(const CObject* obj) {
  return obj != nullptr && obj->IsKindOf(T::GetThisClass()) ? static_cast<const T*>(obj) : nullptr;
}

// Passes ownership on as the derived type when the run-time class allows it;
// otherwise the object is destroyed here and null comes back, so it never has
// two owners nor none.
template <class T, class Base>
std::unique_ptr<T> DynamicDowncast(std::unique_ptr<Base> obj) {
  if (DynamicDowncast<T>(static_cast<CObject*>(obj.get())) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(obj.release()));
}
