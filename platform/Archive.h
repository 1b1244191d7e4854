#pragma once
// The object archive: the byte forms of the document file. Integers are
// little-endian in their declared width; text has a 1-, 3- or 7-byte length
// prefix; objects are 16-bit tags with class records, class indexes and object
// indexes sharing one counter from 1.
//
// A loading archive reads untrusted bytes: every length and count is checked
// against what remains, nesting is bounded, only registered classes are made
// and a reference to an index never read is refused, each with a
// CArchiveException.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ArchiveException.h"
#include "platform/Object.h"
#include "platform/PointerIndexMap.h"
#include "platform/Types.h"

class CArchive {
 public:
  enum Mode { store, load };

  // A storing archive collects the bytes it is given; take them with Bytes().
  explicit CArchive(Mode storing);
  // A loading archive reads the bytes, which must outlive it.
  explicit CArchive(std::span<const uint8_t> data);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }

  // The bytes stored so far.
  std::span<const uint8_t> Bytes() const { return {m_out.get(), m_outSize}; }
  // A copy of them.
  std::vector<uint8_t> TakeBytes() const { return {Bytes().begin(), Bytes().end()}; }
  size_t BytesRemaining() const { return m_inSize - m_inPos; }

  // Set by whoever starts a load, for objects that need their document while
  // they are read.
  CObject* m_pDocument = nullptr;

  // Raw blocks.
  void Write(const void* data, size_t size);
  void Read(void* data, size_t size);

  // Fixed-width values; the common case stays inline, since records are
  // mostly small integers.
  template <class T>
  void WriteValue(T value) {
    static_assert(std::is_arithmetic_v<T>);
    if (m_outCapacity - m_outSize >= sizeof value) {
      std::memcpy(m_out.get() + m_outSize, &value, sizeof value);
      m_outSize += sizeof value;
    } else {
      Write(&value, sizeof value);
    }
  }
  template <class T>
  T ReadValue() {
    static_assert(std::is_arithmetic_v<T>);
    T value;
    if (m_inSize - m_inPos >= sizeof value) {
      std::memcpy(&value, m_in + m_inPos, sizeof value);
      m_inPos += sizeof value;
    } else {
      Read(&value, sizeof value);
    }
    return value;
  }

  CArchive& operator<<(int8_t v) { WriteValue(v); return *this; }
  CArchive& operator<<(uint8_t v) { WriteValue(v); return *this; }
  CArchive& operator<<(int16_t v) { WriteValue(v); return *this; }
  CArchive& operator<<(uint16_t v) { WriteValue(v); return *this; }
  CArchive& operator<<(int32_t v) { WriteValue(v); return *this; }
  CArchive& operator<<(uint32_t v) { WriteValue(v); return *this; }
  CArchive& operator<<(float v) { WriteValue(v); return *this; }
  CArchive& operator<<(double v) { WriteValue(v); return *this; }
  CArchive& operator<<(const std::string& text) { WriteString(text); return *this; }
  CArchive& operator<<(const CRect& r);

  CArchive& operator>>(int8_t& v) { v = ReadValue<int8_t>(); return *this; }
  CArchive& operator>>(uint8_t& v) { v = ReadValue<uint8_t>(); return *this; }
  CArchive& operator>>(int16_t& v) { v = ReadValue<int16_t>(); return *this; }
  CArchive& operator>>(uint16_t& v) { v = ReadValue<uint16_t>(); return *this; }
  CArchive& operator>>(int32_t& v) { v = ReadValue<int32_t>(); return *this; }
  CArchive& operator>>(uint32_t& v) { v = ReadValue<uint32_t>(); return *this; }
  CArchive& operator>>(float& v) { v = ReadValue<float>(); return *this; }
  CArchive& operator>>(double& v) { v = ReadValue<double>(); return *this; }
  CArchive& operator>>(std::string& text) { ReadString(text); return *this; }
  CArchive& operator>>(CRect& r);

  // Text with its length prefix: below 255 one byte; below 0xFFFE 0xFF and a
  // 16-bit length; otherwise 0xFF, 0xFFFF and a 32-bit length.
  void WriteString(std::string_view text) {
    if (text.size() < 255 && m_outCapacity - m_outSize > 255) {
      uint8_t* out = m_out.get() + m_outSize;
      out[0] = uint8_t(text.size());
      CopyShort(out + 1, text.data(), text.size());
      m_outSize += text.size() + 1;
    } else {
      WriteLongString(text);
    }
  }
  std::string ReadString();
  // Reads into `text`, reusing its storage.
  void ReadString(std::string& text) {
    if (m_inPos < m_inSize && m_in[m_inPos] < 0xFF && m_inSize - m_inPos - 1 >= m_in[m_inPos]) {
      const size_t length = m_in[m_inPos];
      text.resize(length);
      CopyShort(text.data(), m_in + m_inPos + 1, length);
      m_inPos += length + 1;
    } else {
      ReadLongString(text);
    }
  }

  // Element counts: 16 bits, or 0xFFFF and 32 bits from 0xFFFF on. A count
  // read is refused when its elements, at minBytesEach each, cannot fit in
  // the bytes that remain.
  void WriteCount(size_t count);
  size_t ReadCount(size_t minBytesEach);

  // Object references. A null pointer is written as tag 0.
  void WriteObject(const CObject* obj);

  // Reads one reference and passes the object to the caller as its owner:
  // null, or an object of `expected` (or derived) read here or referenced
  // before without an owner. An object that already has an owner is refused,
  // so a hostile file can never make two owners of one object.
  std::unique_ptr<CObject> ReadOwnedObject(const CRuntimeClass* expected);
  template <class T>
  std::unique_ptr<T> ReadOwned() {
    return std::unique_ptr<T>(static_cast<T*>(ReadOwnedObject(T::GetThisClass()).release()));
  }

  // Reads an owned object of the class of that name (or one derived from it),
  // for classes that live in libraries above the reader. While no class of
  // that name is part of the program, only a null reference is accepted.
  template <class Base>
  std::unique_ptr<Base> ReadOwnedNamed(const char* className) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    std::unique_ptr<CObject> obj = ReadOwnedObject(cls != nullptr ? cls : Base::GetThisClass());
    if (obj && (cls == nullptr || !obj->IsKindOf(Base::GetThisClass()))) {
      throw CArchiveException(CArchiveException::badClass, "an object of an unknown class");
    }
    return std::unique_ptr<Base>(static_cast<Base*>(obj.release()));
  }

  // Reads a reference that does not own: the object stays with the archive
  // until an owning read claims it (or is deleted with the archive).
  CObject* ReadReference(const CRuntimeClass* expected);

  // The schema stored with the class of the object being read: the first call
  // within one object's record returns it, later calls -1.
  int GetObjectSchema();

 private:
  struct LoadEntry {
    const CRuntimeClass* cls = nullptr;  // set for a class entry
    CObject* obj = nullptr;              // set for an object entry
    std::unique_ptr<CObject> unclaimed;  // the object until an owner takes it
    bool reading = false;                // its record is being read: no one may own it yet
  };

  // Most record texts are a few bytes long: copy those without a call.
  static void CopyShort(void* to, const void* from, size_t size) {
    if (size <= 16) {
      auto* d = static_cast<uint8_t*>(to);
      auto* s = static_cast<const uint8_t*>(from);
      if (size >= 8) {
        uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + size - 8, 8);
        std::memcpy(d, &a, 8);
        std::memcpy(d + size - 8, &b, 8);
      } else {
        for (size_t i = 0; i < size; ++i) d[i] = s[i];
      }
    } else {
      std::memcpy(to, from, size);
    }
  }
  void Grow(size_t needed);
  void WriteLongString(std::string_view text);
  void ReadLongString(std::string& text);
  [[noreturn]] void Fail(CArchiveException::Cause cause, const char* what) const;
  // Reads a tag and what follows it; returns the load entry of the object.
  LoadEntry* ReadObjectEntry(const CRuntimeClass* expected);
  const CRuntimeClass* ReadClassRecord(int* schema);
  void WriteClass(const CRuntimeClass* cls);
  void WriteIndexTag(uint32_t index, bool isClass);
  std::optional<uint32_t> FindStored(const CObject* obj) const;
  friend class CObject;
  // An object that a loading archive made is going.
  static void ForgetObject(const CObject* obj);
  void MarkStored(const CObject* obj, uint32_t index);

  Mode m_mode;
  // Storing. The buffer grows without being cleared first.
  struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, FreeDeleter> m_out;
  size_t m_outCapacity = 0;
  size_t m_outSize = 0;
  // Classes, and the objects whose stamp another live storing archive holds.
  CPointerIndexMap m_storeMap;
  // Loading.
  const uint8_t* m_in = nullptr;
  size_t m_inSize = 0;
  size_t m_inPos = 0;
  std::vector<LoadEntry> m_loadArray;  // index 0 is the null reference
  std::vector<int> m_classSchemas;     // schema per load-array index (classes only)
  // Both directions.
  uint32_t m_serial = 0;  // this archive's stamp, never 0
  uint32_t m_mapCount = 1;
  int m_objectSchema = -1;
  int m_depth = 0;

 private:
  // Storing: the objects whose stamp one live loading archive holds, by
  // that stamp's index (the index stored here plus one, 0 for none).
  uint32_t m_loaderSerial = 0;
  std::vector<uint32_t> m_byLoadIndex;
  // That loader is going: its objects move into the map of addresses.
  void ForgetLoader(const CArchive& loader);
};

// Owned arrays of objects, written as a count and one reference each.
template <class T>
void WriteObjectArray(CArchive& ar, const std::vector<std::unique_ptr<T>>& items) {
  ar.WriteCount(items.size());
  for (const auto& item : items) ar.WriteObject(item.get());
}

// Reads into `items` (replacing them), refusing an element of another class.
template <class T>
void ReadObjectArray(CArchive& ar, std::vector<std::unique_ptr<T>>& items) {
  const size_t count = ar.ReadCount(2);
  std::vector<std::unique_ptr<T>> read;
  read.reserve(count);
  for (size_t i = 0; i < count; ++i) read.push_back(ar.ReadOwned<T>());
  items = std::move(read);
}
