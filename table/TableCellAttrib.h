#pragma once
// The cell record of a table cell: formula, vertical alignment, right and
// bottom line styles and colours, and note, each addressed by its attribute
// id. Stored as an attribute list that holds only the values differing from
// the default record.

#include <cstdint>
#include <string>

#include "base/CompactString.h"
#include "model/AttributeList.h"
#include "platform/Types.h"

// Ids of the cell record; 25 is the note here, whatever it names elsewhere.
enum CellAttribId : uint16_t {
  kCellVertAlign = kAttribVertAlign,
  kCellRightLineStyle = kAttribRightLineStyle,
  kCellBottomLineStyle = kAttribBottomLineStyle,
  kCellRightLineColor = kAttribRightLineColor,
  kCellBottomLineColor = kAttribBottomLineColor,
  kCellFormula = kAttribFormula,
  kCellNote = kAttribTextSetting,
  // The check state and radio group key of check boxes and radio buttons,
  // under ids no attribute uses, so that every reader of the list passes
  // over them and a cell without them keeps its bytes.
  kCellCheckState = 0x4001,
  kCellRadioGroup = 0x4002,
};

// Vertical alignments of a cell's rows.
enum CellVertAlign : int { kCellAlignTop = 0, kCellAlignCentre = 1, kCellAlignBottom = 2 };

class TableCellAttrib {
 public:
  CCompactString m_strFormula;
  int32_t m_nVertAlign = kCellAlignCentre;
  int32_t m_nRightLineStyle = 0;
  int32_t m_nBottomLineStyle = 0;
  COLORREF m_crRightLine = 0;
  COLORREF m_crBottomLine = 0;
  CCompactString m_strNote;

  bool operator==(const TableCellAttrib&) const = default;

  // The one default record.
  static const TableCellAttrib& Defaults();

  // Unknown ids are ignored, and read as 0.
  void SetById(int id, const CAttribValue& value);
  CAttribValue GetById(int id) const;
  // Strings are default when empty; ids of the record when equal to the
  // default record's value; other ids when 0.
  static bool IsDefault(int id, const CAttribValue& value);

  // Replaces the list's entries with the non-default values: head to tail
  // note, colours, styles, alignment, formula.
  void ToList(CAttribList& list) const;
  // Takes the values of the list's entries of the record's ids, head to tail.
  void FromList(const CAttribList& list);
};

// Replaces the entries of the id with one holding the value, unless the
// value is the default; 1 when an entry was added.
int AddCellAttrib(CAttribList& list, int id, const CAttribValue& value);
// The first entry's value for the id, else the default record's.
CAttribValue GetCellAttrib(const CAttribList& list, int id);
