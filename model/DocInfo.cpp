/*
 * Stores and loads the document's properties, with older archives read by their schema number.
 * Storing writes the newest layout, so the reading order below must match the writing order field
 * for field.
 */
#include "model/DocInfo.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CDocInfo, CObject, 2002)

void CDocInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_fVersion;
    ar << m_strComments << m_strKeywords << m_strCategory << m_strLastModifiedBy << m_strCompany << m_strAuthor
       << m_strSecondText << m_strTitle;
    WriteObjectArray(ar, m_objects);
    ar << int32_t(m_bTrackRevisions) << m_strEmendStyles;
    return;
  }
  const int schema = ar.GetObjectSchema();
  ar >> m_fVersion;
  ar >> m_strComments >> m_strKeywords >> m_strCategory >> m_strLastModifiedBy >> m_strCompany >> m_strAuthor >>
      m_strSecondText >> m_strTitle;
  // A schema 2000 archive ends after the title, so reading on would run into whatever follows it.
  if (schema >= 2001) {
    ReadObjectArray(ar, m_objects);
    ar >> m_bTrackRevisions;
  }
  if (schema >= 2002) ar >> m_strEmendStyles;
}
