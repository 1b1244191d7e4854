/*
 * Stores, loads and copies an attribute whose m_pEmend is what readers use; after a load or copy
 * it points at the record in m_pOwnedEmend, so the two must change together.
 */
#include "text/AttributeEmend.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CAttrib_Emend, CAttribute, 2000)

CAttrib_Emend::~CAttrib_Emend() = default;

void CAttrib_Emend::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_pEmend);
    return;
  }
  // Cleared before reading, so a read that throws leaves no dangling pointer.
  m_pOwnedEmend.reset();
  m_pEmend = nullptr;
  m_pOwnedEmend = ar.ReadOwned<CEmendInfo>();
  m_pEmend = m_pOwnedEmend.get();
}

std::unique_ptr<CAttribute> CAttrib_Emend::Clone() const {
  std::unique_ptr<CAttribute> copy = CloneAs<CAttrib_Emend>();
  if (copy) copy->SetID(m_nID);
  return copy;
}

void CAttrib_Emend::CopyFrom(const CAttribute& source) {
  // The exact class is required, which makes the cast below valid.
  if (source.GetRuntimeClass() != GetRuntimeClass()) return;
  const auto& s = static_cast<const CAttrib_Emend&>(source);
  if (s.m_pEmend == nullptr) return;
  // The copy is complete before the old record is freed, so copying from itself works.
  m_pOwnedEmend = std::make_unique<CEmendInfo>(*s.m_pEmend);
  m_pEmend = m_pOwnedEmend.get();
}
