#pragma once
// The client item of an embedded object. No server of such objects exists
// here, so the item is the object's stored state, kept byte for byte: the
// class library's client-item fields and the item's storage, a compound
// file. Its cached presentation is read once, when the item is read, to
// draw and size the object.
//
// The record, as the class library writes an item outside a compound-file
// document:
//   DWORD  type flag        (the library's versioning mark)
//   DWORD  item number      (the item's number in its document)
//   DWORD  advise aspect    (the aspect the view advise was set up for)
//   WORD   moniker flag     (make a moniker when loading)
//   DWORD  draw aspect      (the current default aspect)
//   DWORD  storage size, then that many bytes: the storage as a compound file
// Every field is kept as read and written back unchanged.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/OlePresentation.h"
#include "platform/Object.h"
#include "platform/Types.h"

class CDC;
class COleObj;

class COleItem : public CObject {
  DECLARE_SERIAL(COleItem)
 public:
  static constexpr int kSchema = 2000;
  static constexpr uint32_t kContentAspect = 1;

  COleItem() = default;
  explicit COleItem(COleObj* owner) : m_pOwner(owner) {}
  ~COleItem() override;

  // An item whose storage is no compound file, or runs past the data, is
  // refused: records carry no length, so what follows would be misread. A
  // storage of 0 bytes is an item that never had one.
  void Serialize(CArchive& ar) override;

  // Takes a storage (a compound file) and reads its presentation; false,
  // and the item unchanged, when the bytes are no compound file.
  bool SetStorage(std::vector<uint8_t> storage);
  const std::vector<uint8_t>& GetStorage() const { return m_storage; }

  COleObj* GetOwner() const { return m_pOwner; }
  void SetOwner(COleObj* owner) { m_pOwner = owner; }
  // A copy of the item's state and storage, for the owner given.
  std::unique_ptr<COleItem> CloneFor(COleObj* owner) const;

  // The presentation's size in HIMETRIC; false when it gave none.
  bool GetExtent(CSize& extent) const { return m_presentation.GetExtent(extent); }
  const COlePresentation& GetPresentation() const { return m_presentation; }
  // Sizes the owner from the extent: 1 when the extent changed.
  int UpdateExtent();
  void Draw(CDC& dc, const CRect& rectPx) const { m_presentation.Draw(dc, rectPx); }

 private:
  uint32_t m_dwTypeFlag = 0;
  uint32_t m_dwItemNumber = 0;
  uint32_t m_dwAdviseAspect = kContentAspect;
  uint16_t m_wMoniker = 0;
  uint32_t m_dwDrawAspect = kContentAspect;
  std::vector<uint8_t> m_storage;
  COlePresentation m_presentation;
  COleObj* m_pOwner = nullptr;
};
