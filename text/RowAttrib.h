#pragma once
// The paragraph format of a row. Owns nothing; stored as a list of attribute
// objects holding its non-default values (text/FormatLists.h).

#include <cstdint>

#include "model/Alignment.h"
#include "model/Attribute.h"
// Declares DefaultParaFormat(), the reference of "default" when formats are stored;
// defined with this record, built once on first use.
#include "model/DefaultFormats.h"

class RowAttrib {
 public:
  // 0.1 mm added above the tallest run of a row.
  int32_t m_nLineSpace = 20;
  // A ParaAlignment code.
  int32_t m_nAlignment = kAlignJustify;
  // A VertAlignment code.
  int32_t m_nVertAlign = kVertAlignBottom;
  // n > 0: n character widths; n < 0: -n in 0.1 mm.
  int32_t m_nFirstIndent = 0;

  bool operator==(const RowAttrib&) const = default;

  // Ids 15, 14, 6 and 35; other ids are ignored.
  void SetById(int id, int32_t value);
  // 0 for other ids.
  int32_t GetById(int id) const;
  // Whether the field of the id equals the value; for other ids whether the value is 0.
  bool HasValue(int id, int32_t value) const;
};

