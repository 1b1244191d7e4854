/*
 * Copies a revision mark and moves it through an archive; storing and loading must keep the same
 * order of user, kind and date.
 */
#include "text/Emend.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CEmend, CObject, 1)

CEmend::CEmend(const CEmend* source) {
  if (source != nullptr) {
    m_strUser = source->m_strUser;
    m_nKind = source->m_nKind;
    m_date = source->m_date;
  }
}

void CEmend::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strUser << m_nKind << m_date;
    return;
  }
  ar.GetObjectSchema();  // every schema stores the same fields
  ar >> m_strUser >> m_nKind >> m_date;
}
