#pragma once
// The attribute that carries a run's revision record in a stored format list
// (id 36). It lives with the text engine because the revision record does;
// the rest of the attribute family is in model/Attribute.h.
//
// Ownership: built from a format it only refers to the format's revision
// record. Loaded or copied, it owns the record it made and deletes it with
// itself; the format that applies the value keeps its own deep copy.

#include <memory>

#include "model/Attribute.h"
#include "text/EmendInfo.h"

class CAttrib_Emend : public CAttribute {
  DECLARE_SERIAL(CAttrib_Emend)
 public:
  CAttrib_Emend() = default;
  // Refers to the record without owning it.
  explicit CAttrib_Emend(CEmendInfo* info) : CAttribute(kAttribEmend), m_pEmend(info) {}
  ~CAttrib_Emend() override;

  // id, then the record as an object of class CEmendInfo (the null reference
  // when there is none).
  void Serialize(CArchive& ar) override;
  // Keeps the id (36), so that the revision is not dropped.
  std::unique_ptr<CAttribute> Clone() const override;
  // Holds its own copy of the source's record; the id is not copied.
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return m_pEmend; }
  int Differs(const CAttribute&) const override { return 0; }

  CEmendInfo* GetEmendInfo() const { return m_pEmend; }

 private:
  CEmendInfo* m_pEmend = nullptr;
  // Set while this attribute owns m_pEmend.
  std::unique_ptr<CEmendInfo> m_pOwnedEmend;
};
