/*
 * Reads and writes the four fields of a paragraph format by attribute id, so that code working
 * from id and value pairs need not know the fields.
 */
#include "text/RowAttrib.h"

void RowAttrib::SetById(int id, int32_t value) {
  switch (id) {
    case kAttribLineSpace: m_nLineSpace = value; break;
    case kAttribAlignment: m_nAlignment = value; break;
    case kAttribVertAlign: m_nVertAlign = value; break;
    case kAttribFirstIndent: m_nFirstIndent = value; break;
    default: break;
  }
}

int32_t RowAttrib::GetById(int id) const {
  switch (id) {
    case kAttribLineSpace: return m_nLineSpace;
    case kAttribAlignment: return m_nAlignment;
    case kAttribVertAlign: return m_nVertAlign;
    case kAttribFirstIndent: return m_nFirstIndent;
    default: return 0;
  }
}

bool RowAttrib::HasValue(int id, int32_t value) const { return GetById(id) == value; }

const RowAttrib& DefaultParaFormat() {
  // One const object is shared by the callers, so code that wants other values works on a copy.
  static const RowAttrib defaults;
  return defaults;
}
