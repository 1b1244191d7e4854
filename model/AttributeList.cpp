/*
 * Edits, searches and stores lists of owned attributes, where order counts because a search stops
 * at the first match. Writing puts the count before the objects; reading appends them in the same
 * order and drops null ones.
 */
#include "model/AttributeList.h"

#include <algorithm>

#include "platform/Archive.h"

void RemoveAttrib(CAttribList& list, int id) {
  const uint16_t key = uint16_t(id);
  // Null entries go as well, whatever the id asked for.
  std::erase_if(list, [key](const std::unique_ptr<CAttribute>& a) { return a == nullptr || a->GetID() == key; });
}

CAttribute* FindAttrib(const CAttribList& list, int id) {
  for (const auto& a : list) {
    if (a != nullptr && a->GetID() == id) return a.get();
  }
  return nullptr;
}

void AddAttribAtHead(CAttribList& list, std::unique_ptr<CAttribute> attribute) {
  list.insert(list.begin(), std::move(attribute));
}

void WriteAttribList(CArchive& ar, const CAttribList& list) {
  ar.WriteCount(list.size());
  for (const auto& a : list) ar.WriteObject(a.get());
}

void ReadAttribList(CArchive& ar, CAttribList& list) {
  // Every entry takes at least its 2-byte tag.
  const size_t count = ar.ReadCount(2);
  list.reserve(list.size() + count);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CAttribute> a = ar.ReadOwned<CAttribute>();
    if (a) list.push_back(std::move(a));
  }
}
