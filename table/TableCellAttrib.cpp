/*
 * Converts a cell record to and from a sparse attribute list, where a value equal to the default
 * has no entry. SetById and GetById tie ids to members, and ToList and FromList go through them.
 * Readers fill a gap from the default record, so changing a default changes what existing lists
 * mean.
 */
#include "table/TableCellAttrib.h"

namespace {

bool IsStringId(int id) { return id == kCellFormula || id == kCellNote; }

// The check state and radio group ids are left out, so FromList passes over them and IsDefault
// compares them with 0.
bool IsRecordId(int id) {
  switch (id) {
    case kCellVertAlign:
    case kCellRightLineStyle:
    case kCellBottomLineStyle:
    case kCellRightLineColor:
    case kCellBottomLineColor:
    case kCellFormula:
    case kCellNote:
      return true;
    default:
      return false;
  }
}

}  // namespace

const TableCellAttrib& TableCellAttrib::Defaults() {
  static const TableCellAttrib defaults;
  return defaults;
}

void TableCellAttrib::SetById(int id, const CAttribValue& value) {
  switch (id) {
    case kCellFormula: m_strFormula = AttribText(value); break;
    case kCellNote: m_strNote = AttribText(value); break;
    case kCellVertAlign: m_nVertAlign = AttribInt(value); break;
    case kCellRightLineStyle: m_nRightLineStyle = AttribInt(value); break;
    case kCellBottomLineStyle: m_nBottomLineStyle = AttribInt(value); break;
    case kCellRightLineColor: m_crRightLine = COLORREF(AttribInt(value)); break;
    case kCellBottomLineColor: m_crBottomLine = COLORREF(AttribInt(value)); break;
    default: break;
  }
}

CAttribValue TableCellAttrib::GetById(int id) const {
  switch (id) {
    case kCellFormula: return m_strFormula;
    case kCellNote: return m_strNote;
    case kCellVertAlign: return m_nVertAlign;
    case kCellRightLineStyle: return m_nRightLineStyle;
    case kCellBottomLineStyle: return m_nBottomLineStyle;
    case kCellRightLineColor: return int32_t(m_crRightLine);
    case kCellBottomLineColor: return int32_t(m_crBottomLine);
    default: return int32_t(0);
  }
}

bool TableCellAttrib::IsDefault(int id, const CAttribValue& value) {
  if (IsStringId(id)) return AttribText(value).empty();
  // Alignment defaults to centre (1), so top (0) counts as a difference and gets an entry.
  if (IsRecordId(id)) return AttribInt(value) == AttribInt(Defaults().GetById(id));
  return AttribInt(value) == 0;
}

int AddCellAttrib(CAttribList& list, int id, const CAttribValue& value) {
  // Removing first lets a default value clear the old entry and return 0.
  RemoveAttrib(list, id);
  if (TableCellAttrib::IsDefault(id, value)) return 0;
  if (IsStringId(id)) {
    AddAttribAtHead(list, std::make_unique<CAttrib_String>(uint16_t(id), AttribText(value)));
  } else {
    AddAttribAtHead(list, std::make_unique<CAttrib_Int>(uint16_t(id), AttribInt(value)));
  }
  return 1;
}

void TableCellAttrib::ToList(CAttribList& list) const {
  list.clear();
  // Entries go in at the head, so the list runs in reverse of this order.
  for (int id : {kCellFormula, kCellVertAlign, kCellRightLineStyle, kCellBottomLineStyle, kCellRightLineColor,
                 kCellBottomLineColor, kCellNote})
    AddCellAttrib(list, id, GetById(id));
}

void TableCellAttrib::FromList(const CAttribList& list) {
  // Members without an entry keep their current value. Of duplicate ids the last wins here, while
  // GetCellAttrib takes the first.
  for (const auto& attribute : list) {
    if (attribute && IsRecordId(attribute->GetID())) SetById(attribute->GetID(), attribute->GetValue());
  }
}

CAttribValue GetCellAttrib(const CAttribList& list, int id) {
  if (const CAttribute* attribute = FindAttrib(list, id)) return attribute->GetValue();
  return TableCellAttrib::Defaults().GetById(id);
}
