/*
 * Finds a field by linear search and overwrites it in place, so it keeps its first position.
 */
#include "model/FieldRecord.h"

#include "platform/Gb2312.h"

void CFieldRecord::Add(const std::string& field, const std::string& text) {
  for (auto& [name, value] : m_fields) {
    if (EqualsNoCase(name, field)) {
      value = text;
      return;
    }
  }
  m_fields.emplace_back(field, text);
}
