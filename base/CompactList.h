#pragma once
// A list of pointers that costs one pointer while it holds one or none, for
// lists most objects of their kind keep that short (the formulas reading a
// table cell): a std::vector would add 24 bytes to each object, and a block
// of its own to each that holds one entry. From two entries on, the entries
// lie in a vector of their own. Entries are never null; they keep the order
// a vector given the same calls would hold.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class CCompactList {
 public:
  CCompactList() = default;
  CCompactList(const CCompactList&) = delete;
  CCompactList& operator=(const CCompactList&) = delete;
  ~CCompactList() { delete Many(); }

  bool empty() const { return m_one == nullptr; }
  size_t size() const { return IsMany() ? Many()->size() : (m_one != nullptr ? 1 : 0); }
  T* const* begin() const { return IsMany() ? Many()->data() : &m_one; }
  T* const* end() const { return begin() + size(); }

  void push_back(T* item) {
    if (m_one == nullptr) {
      m_one = item;
    } else if (!IsMany()) {
      m_one = Tagged(new std::vector<T*>{m_one, item});
    } else {
      Many()->push_back(item);
    }
  }
  // One entry equal to `item` goes, the last taking its place; nothing
  // happens when there is none.
  void RemoveOne(const T* item) {
    if (!IsMany()) {
      if (m_one == item) m_one = nullptr;
      return;
    }
    std::vector<T*>& many = *Many();
    const auto it = std::find(many.begin(), many.end(), item);
    if (it == many.end()) return;
    *it = many.back();
    many.pop_back();
    if (many.size() > 1) return;
    T* const last = many.front();
    delete &many;
    m_one = last;
  }

 private:
  // A vector's address with its lowest bit set, which no entry has.
  bool IsMany() const { return (reinterpret_cast<uintptr_t>(m_one) & 1) != 0; }
  std::vector<T*>* Many() const {
    return IsMany() ? reinterpret_cast<std::vector<T*>*>(reinterpret_cast<uintptr_t>(m_one) & ~uintptr_t(1)) : nullptr;
  }
  static T* Tagged(std::vector<T*>* many) { return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(many) | 1); }

  T* m_one = nullptr;
};
