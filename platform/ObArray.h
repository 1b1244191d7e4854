#pragma once
// The class library's plain object array as a stored object: a count and one
// object reference each. Charts store each series of their bars as one.

#include <memory>
#include <vector>

#include "platform/Object.h"

class CObArray : public CObject {
  DECLARE_SERIAL(CObArray)
 public:
  static constexpr int kSchema = 0;

  CObArray() = default;
  void Serialize(CArchive& ar) override;

  std::vector<std::unique_ptr<CObject>> m_items;
};
