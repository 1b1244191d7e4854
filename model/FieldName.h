#pragma once
// The name a document object is found by on the form (a table's name, a
// cell's or a text box's alias, a shape's or a seal's field name). Every such
// name is one of these, so that the process can say at once how many live
// names are spelt like a given one and whether any name at all has been made,
// changed, moved or dropped since a moment: a look-up that found the only
// object of a name may give it again, unwalked, while nothing has.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/CompactString.h"

class CArchive;

class CFieldName {
 public:
  CFieldName() = default;
  CFieldName(std::string text);
  CFieldName(const char* text) : CFieldName(std::string(text)) {}
  CFieldName(const CFieldName& other);
  CFieldName(CFieldName&& other) noexcept;
  ~CFieldName();

  CFieldName& operator=(const CFieldName& other);
  CFieldName& operator=(CFieldName&& other) noexcept;
  CFieldName& operator=(std::string text);
  CFieldName& operator=(const char* text) { return *this = std::string(text); }

  const std::string& str() const { return m_text.str(); }
  operator const std::string&() const { return str(); }
  bool empty() const { return m_text.empty(); }
  size_t size() const { return m_text.size(); }
  const char* c_str() const { return m_text.c_str(); }

  friend bool operator==(const CFieldName& a, const CFieldName& b) { return a.str() == b.str(); }
  friend bool operator==(const CFieldName& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const CFieldName& a, const char* b) { return a.str() == b; }
  friend CArchive& operator>>(CArchive& ar, CFieldName& name);

 private:
  void Assign(std::string text);

  CCompactString m_text;
};

namespace field_names {
// Hidden, as every look-up by name reads it: one load where the library is
// position independent, not two.
extern uint64_t g_epoch [[gnu::visibility("hidden")]];
}  // namespace field_names
// Counts every make, change, move and drop of a non-empty name. Read inline:
// a sheet asks it on every look-up by name.
inline uint64_t FieldNamesEpoch() { return field_names::g_epoch; }
// How many live names may equal this one in any case: never fewer than do,
// at times more (letters are folded wherever they stand).
int CountFieldNamesLike(std::string_view name);
