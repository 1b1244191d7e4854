#pragma once
// The values a save of the sheet database's current record gathers: the
// pages' walk hands over each bound object's field name and text in page
// order, and a field named twice keeps the later text, as though each object
// had written its field in turn.

#include <string>
#include <utility>
#include <vector>

class CFieldRecord {
 public:
  // Field names compare without the case of ASCII letters, as the database does.
  void Add(const std::string& field, const std::string& text);
  // In the order each field was first named.
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }

 private:
  std::vector<std::pair<std::string, std::string>> m_fields;
};
