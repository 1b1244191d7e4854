#pragma once
// The text-box attributes of a text object: inner margins, quick-input menu,
// field name, ruled lines and the drop-down list. Stored as a list of
// attribute objects holding only the values that differ from the static
// default record, in descending id order.

#include <cstdint>
#include <string>

#include "base/CompactString.h"
#include "model/AttributeList.h"
#include "model/FieldName.h"
#include "platform/Types.h"

class TextBoxAttrib {
 public:
  int32_t m_nLeftMargin = 5;   // 0.1 mm
  int32_t m_nTopMargin = 5;    // also the bottom margin
  int32_t m_nRightMargin = 5;
  // The numbers stand together, ahead of the strings, so that no padding
  // lies between them: every cell of a table holds this record.
  int16_t m_nReplaceOnChoice = 1;
  int32_t m_bRuledLines = 0;
  COLORREF m_crRuledLine = 0;
  CCompactString m_strMenuType;
  CFieldName m_strFieldName;
  CCompactString m_strItemList;  // "|a|b|c|"

  bool operator==(const TextBoxAttrib&) const = default;

  // The reference of "default" in storage.
  static const TextBoxAttrib& Defaults();

  // Unknown ids give 0 and are ignored.
  CAttribValue GetById(int id) const;
  void SetById(int id, const CAttribValue& value);
  // A string is default when empty, an integer when equal to the default record's.
  bool IsDefault(int id) const;

  // Replaces the list's entries with the non-default values.
  void ToList(CAttribList& list) const;
  // Every entry sets its field; absent ids take the default record's value.
  void FromList(const CAttribList& list);
};
