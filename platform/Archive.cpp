#include "platform/Archive.h"

#include <algorithm>
#include <atomic>

namespace {
constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr size_t kMaxClassName = 64;
// Deeper than any document nests objects (a table in a group in a cell is a
// handful of levels); stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

// The archives that exist on this thread, by their stamps. A stamp on an
// object stays valid only while its archive lives; one of an archive gone is
// free to be replaced. Archives nest (a clipboard blob written while another
// is open), so there are rarely more than two.
struct SLiveArchive {
  uint32_t serial;
  CArchive* archive;
};
std::vector<SLiveArchive>& LiveArchives() {
  thread_local std::vector<SLiveArchive> live;
  return live;
}

uint32_t NewArchiveSerial() {
  static std::atomic<uint32_t> last{0};
  uint32_t serial = ++last;
  while (serial == 0) serial = ++last;  // 0 marks an object no archive touched
  return serial;
}

CArchive* LiveArchive(uint32_t serial) {
  for (const SLiveArchive& live : LiveArchives()) {
    if (live.serial == serial) return live.archive;
  }
  return nullptr;
}
}  // namespace

CArchive::CArchive(Mode storing) : m_mode(storing) {
  if (storing != store) Fail(CArchiveException::generic, "a loading archive needs its bytes");
  m_serial = NewArchiveSerial();
  LiveArchives().push_back(SLiveArchive{m_serial, this});
}

CArchive::CArchive(std::span<const uint8_t> data)
    : m_mode(load), m_in(data.data()), m_inSize(data.size()) {
  m_loadArray.emplace_back();  // index 0: null
  m_classSchemas.push_back(-1);
  m_serial = NewArchiveSerial();
  LiveArchives().push_back(SLiveArchive{m_serial, this});
}

// Leaves the list before the objects it still owns go, so that their going
// does not reach back into it.
CArchive::~CArchive() {
  std::vector<SLiveArchive>& live = LiveArchives();
  for (const SLiveArchive& other : live) {
    if (other.archive != this && other.archive->m_loaderSerial == m_serial) other.archive->ForgetLoader(*this);
  }
  live.erase(std::find_if(live.begin(), live.end(), [this](const SLiveArchive& l) { return l.archive == this; }));
}

void CArchive::ForgetObject(const CObject* obj) {
  CArchive* archive = LiveArchive(obj->m_archiveStamp.archive);
  if (archive == nullptr || archive->m_mode != load) return;
  const uint32_t index = obj->m_archiveStamp.index;
  if (index < archive->m_loadArray.size() && archive->m_loadArray[index].obj == obj) {
    archive->m_loadArray[index].obj = nullptr;
  }
}

std::optional<uint32_t> CArchive::FindStored(const CObject* obj) const {
  const CObject::SArchiveStamp& stamp = obj->m_archiveStamp;
  if (stamp.archive == m_serial) return stamp.index;
  if (stamp.archive != 0 && stamp.archive == m_loaderSerial) {
    if (stamp.index < m_byLoadIndex.size() && m_byLoadIndex[stamp.index] != 0) return m_byLoadIndex[stamp.index] - 1;
    return std::nullopt;
  }
  if (m_storeMap.Size() == 0) return std::nullopt;
  return m_storeMap.Find(obj);
}

void CArchive::MarkStored(const CObject* obj, uint32_t index) {
  CObject::SArchiveStamp& stamp = obj->m_archiveStamp;
  const CArchive* holder = stamp.archive == 0 ? nullptr : LiveArchive(stamp.archive);
  if (holder == nullptr) {
    stamp = CObject::SArchiveStamp{m_serial, index};
    return;
  }
  // A document saved while the archive it was read from lives on keeps that
  // archive's stamps. Their indexes are dense and come in the order the
  // objects were read, so an array over them answers where a map of
  // addresses would jump around a large document at every object.
  if (holder->m_mode == load && (m_loaderSerial == 0 || m_loaderSerial == stamp.archive)) {
    m_loaderSerial = stamp.archive;
    if (stamp.index >= m_byLoadIndex.size()) m_byLoadIndex.resize(size_t(stamp.index) + 1, 0);
    m_byLoadIndex[stamp.index] = index + 1;
    return;
  }
  m_storeMap.Insert(obj, index);
}

void CArchive::ForgetLoader(const CArchive& loader) {
  // The loader's stamps may be taken over once it is gone: its objects are
  // found by their addresses from now on.
  for (size_t i = 0; i < m_byLoadIndex.size(); ++i) {
    if (m_byLoadIndex[i] == 0 || i >= loader.m_loadArray.size()) continue;
    if (const CObject* obj = loader.m_loadArray[i].obj) m_storeMap.Insert(obj, m_byLoadIndex[i] - 1);
  }
  m_byLoadIndex.clear();
  m_loaderSerial = 0;
}

void CArchive::Fail(CArchiveException::Cause cause, const char* what) const {
  throw CArchiveException(cause, what);
}

void CArchive::Grow(size_t needed) {
  size_t capacity = std::max<size_t>(m_outCapacity * 2, 4096);
  while (capacity < m_outSize + needed) capacity *= 2;
  auto* grown = static_cast<uint8_t*>(std::realloc(m_out.get(), capacity));
  if (grown == nullptr) throw std::bad_alloc();
  (void)m_out.release();
  m_out.reset(grown);
  m_outCapacity = capacity;
}

void CArchive::Write(const void* data, size_t size) {
  if (m_mode != store) Fail(CArchiveException::generic, "writing to a loading archive");
  if (m_outCapacity - m_outSize < size) Grow(size);
  if (size != 0) std::memcpy(m_out.get() + m_outSize, data, size);
  m_outSize += size;
}

void CArchive::Read(void* data, size_t size) {
  if (m_mode != load) Fail(CArchiveException::generic, "reading from a storing archive");
  if (m_inSize - m_inPos < size) Fail(CArchiveException::endOfFile, "the data ends inside a record");
  if (size != 0) std::memcpy(data, m_in + m_inPos, size);
  m_inPos += size;
}

CArchive& CArchive::operator<<(const CRect& r) {
  const int32_t block[4] = {r.left, r.top, r.right, r.bottom};
  Write(block, sizeof block);
  return *this;
}

CArchive& CArchive::operator>>(CRect& r) {
  int32_t block[4];
  Read(block, sizeof block);
  r = CRect(block[0], block[1], block[2], block[3]);
  return *this;
}

void CArchive::WriteLongString(std::string_view text) {
  const size_t length = text.size();
  if (length < 255) {
    WriteValue(uint8_t(length));
  } else if (length < 0xFFFE) {
    WriteValue(uint8_t(0xFF));
    WriteValue(uint16_t(length));
  } else {
    WriteValue(uint8_t(0xFF));
    WriteValue(uint16_t(0xFFFF));
    WriteValue(uint32_t(length));
  }
  Write(text.data(), length);
}

std::string CArchive::ReadString() {
  std::string text;
  ReadString(text);
  return text;
}

void CArchive::ReadLongString(std::string& text) {
  size_t length = ReadValue<uint8_t>();
  if (length == 0xFF) {
    length = ReadValue<uint16_t>();
    // 0xFFFE never comes from a writer of this format: it would announce wide text.
    if (length == 0xFFFE) Fail(CArchiveException::badSchema, "a text of an unknown form");
    if (length == 0xFFFF) length = ReadValue<uint32_t>();
  }
  if (length > BytesRemaining()) Fail(CArchiveException::endOfFile, "a text longer than the data");
  text.assign(reinterpret_cast<const char*>(m_in + m_inPos), length);
  m_inPos += length;
}

void CArchive::WriteCount(size_t count) {
  if (count < 0xFFFF) {
    WriteValue(uint16_t(count));
  } else {
    WriteValue(uint16_t(0xFFFF));
    WriteValue(uint32_t(count));
  }
}

size_t CArchive::ReadCount(size_t minBytesEach) {
  size_t count = ReadValue<uint16_t>();
  if (count == 0xFFFF) count = ReadValue<uint32_t>();
  if (minBytesEach != 0 && count > BytesRemaining() / minBytesEach) {
    Fail(CArchiveException::endOfFile, "a count larger than the data can hold");
  }
  return count;
}

void CArchive::WriteIndexTag(uint32_t index, bool isClass) {
  if (index < kBigObjectTag) {
    WriteValue(uint16_t(isClass ? (kClassTag | index) : index));
  } else {
    WriteValue(kBigObjectTag);
    WriteValue(uint32_t(isClass ? (kBigClassTag | index) : index));
  }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
  if (const std::optional<uint32_t> index = m_storeMap.Find(cls)) {
    WriteIndexTag(*index, true);
    return;
  }
  WriteValue(kNewClassTag);
  const std::string_view name = cls->m_lpszClassName;
  WriteValue(uint16_t(cls->m_wSchema));
  WriteValue(uint16_t(name.size()));
  Write(name.data(), name.size());
  m_storeMap.Insert(cls, m_mapCount++);
}

void CArchive::WriteObject(const CObject* obj) {
  if (obj == nullptr) {
    WriteValue(kNullTag);
    return;
  }
  if (const std::optional<uint32_t> index = FindStored(obj)) {
    WriteIndexTag(*index, false);
    return;
  }
  WriteClass(obj->GetRuntimeClass());
  MarkStored(obj, m_mapCount++);
  // Serialize is not const, but storing does not change the object.
  const_cast<CObject*>(obj)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClassRecord(int* schema) {
  const uint16_t storedSchema = ReadValue<uint16_t>();
  const uint16_t nameLength = ReadValue<uint16_t>();
  if (nameLength == 0 || nameLength >= kMaxClassName) Fail(CArchiveException::badClass, "a class name of a bad length");
  char name[kMaxClassName];
  Read(name, nameLength);
  const CRuntimeClass* cls = CRuntimeClass::FromName(std::string_view(name, nameLength));
  if (cls == nullptr || cls->m_pfnCreateObject == nullptr) {
    Fail(CArchiveException::badClass, "an object of an unknown class");
  }
  *schema = storedSchema;
  return cls;
}

CArchive::LoadEntry* CArchive::ReadObjectEntry(const CRuntimeClass* expected) {
  if (m_mode != load) Fail(CArchiveException::generic, "reading from a storing archive");
  const uint16_t tag = ReadValue<uint16_t>();
  if (tag == kNullTag) return nullptr;

  const CRuntimeClass* cls = nullptr;
  int schema = -1;
  if (tag == kNewClassTag) {
    cls = ReadClassRecord(&schema);
    m_loadArray.push_back(LoadEntry{cls, nullptr, nullptr});
    m_classSchemas.push_back(schema);
    ++m_mapCount;
  } else {
    const uint32_t ref = tag == kBigObjectTag ? ReadValue<uint32_t>()
                                              : (uint32_t(tag & kClassTag) << 16) | (tag & ~kClassTag);
    const bool isClass = (ref & kBigClassTag) != 0;
    const uint32_t index = ref & ~kBigClassTag;
    if (index == 0 || index >= m_loadArray.size()) Fail(CArchiveException::badIndex, "a reference to an index never read");
    LoadEntry& entry = m_loadArray[index];
    if (!isClass) {
      if (entry.obj == nullptr) Fail(CArchiveException::badIndex, "an object reference naming a class");
      if (expected != nullptr && !entry.obj->IsKindOf(expected)) {
        Fail(CArchiveException::badClass, "an object of another class than expected");
      }
      return &entry;
    }
    if (entry.cls == nullptr) Fail(CArchiveException::badIndex, "a class reference naming an object");
    cls = entry.cls;
    schema = m_classSchemas[index];
  }

  if (expected != nullptr && !cls->IsDerivedFrom(expected)) {
    Fail(CArchiveException::badClass, "an object of another class than expected");
  }
  if (m_depth >= kMaxDepth) Fail(CArchiveException::tooDeep, "objects nested too deeply");

  // Entered before its fields are read, so that the object's own record may
  // refer back to it.
  const size_t index = m_loadArray.size();
  m_loadArray.push_back(LoadEntry{nullptr, nullptr, cls->CreateObject()});
  m_classSchemas.push_back(-1);
  ++m_mapCount;
  CObject* obj = m_loadArray[index].unclaimed.get();
  m_loadArray[index].obj = obj;
  // An owner may drop the object before the load ends; it then leaves the
  // array, and a later reference to it fails instead of reaching freed memory.
  obj->m_archiveStamp = CObject::SArchiveStamp{m_serial, uint32_t(index)};
  m_loadArray[index].reading = true;

  const int outerSchema = m_objectSchema;
  ++m_depth;
  m_objectSchema = schema;
  obj->Serialize(*this);
  --m_depth;
  m_objectSchema = outerSchema;
  m_loadArray[index].reading = false;
  return &m_loadArray[index];
}

std::unique_ptr<CObject> CArchive::ReadOwnedObject(const CRuntimeClass* expected) {
  LoadEntry* entry = ReadObjectEntry(expected);
  if (entry == nullptr) return nullptr;
  // An object cannot be owned twice, nor by something inside itself.
  if (!entry->unclaimed || entry->reading) Fail(CArchiveException::badIndex, "an object stored with two owners");
  return std::move(entry->unclaimed);
}

CObject* CArchive::ReadReference(const CRuntimeClass* expected) {
  LoadEntry* entry = ReadObjectEntry(expected);
  return entry == nullptr ? nullptr : entry->obj;
}

int CArchive::GetObjectSchema() {
  const int schema = m_objectSchema;
  m_objectSchema = -1;
  return schema;
}
