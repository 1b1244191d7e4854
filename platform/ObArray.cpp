/*
 * Stores or loads the array's objects, the archive's direction choosing which.
 */
#include "platform/ObArray.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CObArray, CObject, CObArray::kSchema)

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteObjectArray(ar, m_items);
    return;
  }
  ReadObjectArray(ar, m_items);
}
