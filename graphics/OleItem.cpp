/*
 * Stores and loads an embedded object's item, copies it for another owner and sizes that owner
 * from the cached picture. Loading and cloning pass non-empty storage through SetStorage, which
 * parses the bytes before keeping them, so bytes and presentation stay in step. The owner is not
 * part of the record; until one is set, UpdateExtent does nothing.
 */
#include "graphics/OleItem.h"

#include "graphics/OleObj.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(COleItem, CObject, COleItem::kSchema)

COleItem::~COleItem() = default;

void COleItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dwTypeFlag << m_dwItemNumber << m_dwAdviseAspect << m_wMoniker << m_dwDrawAspect;
    ar << uint32_t(m_storage.size());
    if (!m_storage.empty()) ar.Write(m_storage.data(), m_storage.size());
    return;
  }
  // One layout has ever been written: the schema is not read.
  ar.GetObjectSchema();
  uint32_t size = 0;
  ar >> m_dwTypeFlag >> m_dwItemNumber >> m_dwAdviseAspect >> m_wMoniker >> m_dwDrawAspect >> size;
  // Checked before the buffer is allocated, so a corrupt size cannot ask for up to 4 GB.
  if (size > ar.BytesRemaining()) throw CArchiveException(CArchiveException::endOfFile, "an item storage beyond the data");
  // An item that never had a storage stores none, and reads back as such.
  if (size == 0) {
    m_storage.clear();
    m_presentation = COlePresentation();
    return;
  }
  std::vector<uint8_t> storage(size);
  ar.Read(storage.data(), size);
  if (!SetStorage(std::move(storage)))
    throw CArchiveException(CArchiveException::generic, "an embedded object's storage that is no compound file");
}

bool COleItem::SetStorage(std::vector<uint8_t> storage) {
  const auto streams = CCompoundFile::ReadRootStreams(storage);
  if (!streams) return false;
  // Both members change only after the parse has succeeded.
  m_presentation = COlePresentation::FromStreams(*streams);
  m_storage = std::move(storage);
  return true;
}

std::unique_ptr<COleItem> COleItem::CloneFor(COleObj* owner) const {
  auto copy = std::make_unique<COleItem>(owner);
  copy->m_dwTypeFlag = m_dwTypeFlag;
  copy->m_dwItemNumber = m_dwItemNumber;
  copy->m_dwAdviseAspect = m_dwAdviseAspect;
  copy->m_wMoniker = m_wMoniker;
  copy->m_dwDrawAspect = m_dwDrawAspect;
  if (!m_storage.empty() && !copy->SetStorage(m_storage)) return nullptr;
  return copy;
}

int COleItem::UpdateExtent() {
  CSize extent;
  if (m_pOwner == nullptr || !GetExtent(extent)) return 0;
  const CSize old = m_pOwner->GetExtent();
  if (extent == old) return 0;
  CRect rect = m_pOwner->GetRect();
  // With no earlier extent there is no scale to keep: a width of 2540 HIMETRIC gives 250 document
  // units.
  if (old.cx == 0 && old.cy == 0) {
    // HIMETRIC to document units: 50 / 508, not 1 / 10.
    rect.right = rect.left + MulDiv(extent.cx, 50, 508);
    rect.bottom = rect.top + MulDiv(extent.cy, 50, 508);
  } else {
    // Keeps the object's present scale: 300 units wide at extent 1000 becomes 600 at extent 2000.
    // An axis whose old extent was 0 is left alone, as it would be the divisor.
    if (old.cx != 0) rect.right = rect.left + MulDiv(rect.right - rect.left, extent.cx, old.cx);
    if (old.cy != 0) rect.bottom = rect.top + MulDiv(rect.bottom - rect.top, extent.cy, old.cy);
  }
  m_pOwner->SetRectDirect(rect.left, rect.top, rect.right, rect.bottom);
  m_pOwner->SetExtent(extent);
  return 1;
}
