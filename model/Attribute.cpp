/*
 * Implements the attribute objects that carry single format values through storing, copying and
 * comparing, with a table that tells which class and record belong to an id. Serialize writes the
 * id and then the value, and reads them back in the same order. Clone builds a new object of its
 * own class and fills it through CopyFrom, which, like most comparisons, first requires both sides
 * to have the same runtime class. GetValue wraps the value in a variant, and the free Attrib
 * functions unpack it without failing on another kind. The embedded-object attribute differs from
 * the rest: it may own what it points to, so loading, cloning and handing over follow a set order.
 */
#include "model/Attribute.h"

#include <array>

#include "model/BasicObj.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CAttribute, CObject, 2000)
IMPLEMENT_SERIAL(CAttrib_String, CAttribute, 2000)
IMPLEMENT_SERIAL(CAttrib_Color, CAttribute, 2000)
IMPLEMENT_SERIAL(CAttrib_Int, CAttribute, 2000)
IMPLEMENT_SERIAL(CAttrib_HyperLink, CAttribute, 2000)
IMPLEMENT_SERIAL(CAttrib_ToNxtRow, CAttribute, 2000)
IMPLEMENT_SERIAL(CAttrib_FollowObj, CAttribute, 2000)

namespace {

using K = AttribKind;
using R = AttribRecord;

// The size must equal the number of rows: with a row too few, the array would end in a zeroed
// entry and FindAttribId(0) would find it. The line colours of a table cell are kInt, not kColor;
// AttribInt reads both kinds alike.
constexpr std::array<AttribIdInfo, 35> kAttribIds = {{
    {kAttribFaceName, K::kString, R::kCharFormat},
    {kAttribFontSize, K::kInt, R::kCharFormat},
    {kAttribTextColor, K::kColor, R::kCharFormat},
    {kAttribWeight, K::kInt, R::kCharFormat},
    {kAttribItalic, K::kInt, R::kCharFormat},
    {kAttribVertAlign, K::kInt, R::kParaFormat},
    {kAttribCharSpacing, K::kInt, R::kCharFormat},
    {kAttribUnderline, K::kInt, R::kCharFormat},
    {kAttribStrikeOut, K::kInt, R::kCharFormat},
    {kAttribCharScale, K::kInt, R::kCharFormat},
    {kAttribScript, K::kInt, R::kCharFormat},
    {kAttribHyperLink, K::kHyperLink, R::kHyperLink},
    {kAttribAlignment, K::kInt, R::kParaFormat},
    {kAttribLineSpace, K::kToNxtRow, R::kParaFormat},
    {kAttribLeftMargin, K::kInt, R::kTextBox},
    {kAttribTopMargin, K::kInt, R::kTextBox},
    {kAttribRightMargin, K::kInt, R::kTextBox},
    {kAttribMacro, K::kString, R::kCharFormat},
    {kAttribRightLineStyle, K::kInt, R::kTableCell},
    {kAttribBottomLineStyle, K::kInt, R::kTableCell},
    {kAttribRightLineColor, K::kInt, R::kTableCell},
    {kAttribBottomLineColor, K::kInt, R::kTableCell},
    {kAttribFormula, K::kString, R::kTableCell},
    {kAttribTextSetting, K::kString, R::kTableCell},
    {kAttribMenuType, K::kString, R::kTextBox},
    {kAttribReplaceText, K::kInt, R::kTextBox},
    {kAttribFieldName, K::kString, R::kTextBox},
    {kAttribFollowObj, K::kFollowObj, R::kCharFormat},
    {kAttribTextEffect, K::kInt, R::kCharFormat},
    {kAttribBackColor, K::kColor, R::kCharFormat},
    {kAttribRuledLines, K::kInt, R::kTextBox},
    {kAttribRuledLineColor, K::kColor, R::kTextBox},
    {kAttribFirstIndent, K::kInt, R::kParaFormat},
    {kAttribEmend, K::kEmend, R::kCharFormat},
    {kAttribItemList, K::kString, R::kTextBox},
}};

// The match is exact, so a derived class counts as another class. The test is against the class of
// self, not T, so callers pass their own class as T.
template <class T>
const T* SameClass(const CAttribute& self, const CAttribute& other) {
  return other.GetRuntimeClass() == self.GetRuntimeClass() ? static_cast<const T*>(&other) : nullptr;
}

}  // namespace

// Compares as int, so 65537 is not cut down to 1; 0, 13 and 30 give null. The result points into
// the static table and is not to be freed.
const AttribIdInfo* FindAttribId(int id) {
  for (const AttribIdInfo& info : kAttribIds) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

// Colours arrive here too, as their bits: 0x00FF0000 reads as 16711680, and one with the top bit
// set reads as negative until cast back.
int32_t AttribInt(const CAttribValue& value) {
  const int32_t* n = std::get_if<int32_t>(&value);
  return n != nullptr ? *n : 0;
}

// A hyperlink gives an empty text here, not its target.
std::string AttribText(const CAttribValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : std::string();
}

// Null can mean another kind of value or a follow attribute without an object.
CBasicObj* AttribObject(const CAttribValue& value) {
  CBasicObj* const* obj = std::get_if<CBasicObj*>(&value);
  return obj != nullptr ? *obj : nullptr;
}

CEmendInfo* AttribEmend(const CAttribValue& value) {
  CEmendInfo* const* info = std::get_if<CEmendInfo*>(&value);
  return info != nullptr ? *info : nullptr;
}

// CAttribute

void CAttribute::Serialize(CArchive& ar) {
  // Subclasses call this before handling their own value, so the id comes first in the archive.
  if (ar.IsStoring()) {
    ar << m_nID;
  } else {
    ar >> m_nID;
  }
}

std::unique_ptr<CAttribute> CAttribute::Clone() const { return nullptr; }

void CAttribute::CopyFrom(const CAttribute&) {}

CAttribValue CAttribute::GetValue() const { return int32_t(0); }

// Without a value there is nothing to match, so even a comparison with itself gives 1.
int CAttribute::Differs(const CAttribute&) const { return 1; }

// CAttrib_String

void CAttrib_String::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strText;
  } else {
    ar >> m_strText;
  }
}

// A class derived from this one needs its own Clone: CloneAs would make a CAttrib_String, whose
// CopyFrom then refuses the source and stays at its defaults.
std::unique_ptr<CAttribute> CAttrib_String::Clone() const { return CloneAs<CAttrib_String>(); }

void CAttrib_String::CopyFrom(const CAttribute& source) {
  if (const auto* s = SameClass<CAttrib_String>(*this, source)) {
    m_nID = s->m_nID;
    m_strText = s->m_strText;
  }
}

// The id is not compared: the same text under ids 1 and 24 gives 0.
int CAttrib_String::Differs(const CAttribute& other) const {
  const auto* o = SameClass<CAttrib_String>(*this, other);
  return o == nullptr || o->m_strText != m_strText ? 1 : 0;
}

// CAttrib_Color

void CAttrib_Color::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    // The cast fixes the stored width at 32 bits, matching the read below.
    ar << uint32_t(m_color);
  } else {
    m_color = ar.ReadValue<uint32_t>();
  }
}

std::unique_ptr<CAttribute> CAttrib_Color::Clone() const { return CloneAs<CAttrib_Color>(); }

void CAttrib_Color::CopyFrom(const CAttribute& source) {
  if (const auto* s = SameClass<CAttrib_Color>(*this, source)) {
    m_nID = s->m_nID;
    m_color = s->m_color;
  }
}

int CAttrib_Color::Differs(const CAttribute& other) const {
  const auto* o = SameClass<CAttrib_Color>(*this, other);
  return o == nullptr || o->m_color != m_color ? 1 : 0;
}

// CAttrib_Int

void CAttrib_Int::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nValue;
  } else {
    ar >> m_nValue;
  }
}

std::unique_ptr<CAttribute> CAttrib_Int::Clone() const { return CloneAs<CAttrib_Int>(); }

void CAttrib_Int::CopyFrom(const CAttribute& source) {
  if (const auto* s = SameClass<CAttrib_Int>(*this, source)) {
    m_nID = s->m_nID;
    m_nValue = s->m_nValue;
  }
}

// The value 5 under ids 2 and 4 gives 0, but a CAttrib_Color holding 5 gives 1.
int CAttrib_Int::Differs(const CAttribute& other) const {
  const auto* o = SameClass<CAttrib_Int>(*this, other);
  return o == nullptr || o->m_nValue != m_nValue ? 1 : 0;
}

// CAttrib_HyperLink

void CAttrib_HyperLink::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nKind << m_strTarget;
  } else {
    ar >> m_nKind >> m_strTarget;
  }
}

std::unique_ptr<CAttribute> CAttrib_HyperLink::Clone() const { return CloneAs<CAttrib_HyperLink>(); }

void CAttrib_HyperLink::CopyFrom(const CAttribute& source) {
  if (const auto* s = SameClass<CAttrib_HyperLink>(*this, source)) {
    m_nID = s->m_nID;
    m_nKind = s->m_nKind;
    m_strTarget = s->m_strTarget;
  }
}

int CAttrib_HyperLink::Differs(const CAttribute& other) const {
  const auto* o = SameClass<CAttrib_HyperLink>(*this, other);
  return o == nullptr || o->m_nKind != m_nKind || o->m_strTarget != m_strTarget ? 1 : 0;
}

// CAttrib_ToNxtRow

void CAttrib_ToNxtRow::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nValue;
  } else {
    ar >> m_nValue;
  }
}

std::unique_ptr<CAttribute> CAttrib_ToNxtRow::Clone() const { return CloneAs<CAttrib_ToNxtRow>(); }

void CAttrib_ToNxtRow::CopyFrom(const CAttribute& source) {
  if (const auto* s = SameClass<CAttrib_ToNxtRow>(*this, source)) {
    m_nID = s->m_nID;
    m_nValue = s->m_nValue;
  }
}

// A CAttrib_Int with the same number still differs, being another class.
int CAttrib_ToNxtRow::Differs(const CAttribute& other) const {
  const auto* o = SameClass<CAttrib_ToNxtRow>(*this, other);
  return o == nullptr || o->m_nValue != m_nValue ? 1 : 0;
}

// CAttrib_FollowObj

CAttrib_FollowObj::CAttrib_FollowObj() = default;

// Ownership stays with the caller, so the object must outlive its use through this attribute, and
// TakeObject() returns null.
CAttrib_FollowObj::CAttrib_FollowObj(CBasicObj* object) : CAttribute(kAttribFollowObj), m_pObject(object) {}

CAttrib_FollowObj::~CAttrib_FollowObj() = default;

void CAttrib_FollowObj::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_pObject);
    return;
  }
  // Both pointers are cleared before reading, so a read that throws leaves no pointer to the
  // deleted object.
  m_pOwnedObject.reset();
  m_pObject = nullptr;
  m_pOwnedObject = ar.ReadOwned<CBasicObj>();
  m_pObject = m_pOwnedObject.get();
}

std::unique_ptr<CAttribute> CAttrib_FollowObj::Clone() const {
  std::unique_ptr<CAttribute> copy = CloneAs<CAttrib_FollowObj>();
  // CopyFrom leaves the id alone, so the copy still has 0 here, an id FindAttribId does not know.
  if (copy) copy->SetID(m_nID);
  return copy;
}

void CAttrib_FollowObj::CopyFrom(const CAttribute& source) {
  const auto* s = SameClass<CAttrib_FollowObj>(*this, source);
  // A source without an object leaves the present one in place rather than clearing it.
  if (s == nullptr || s->m_pObject == nullptr) return;
  // Cloned before the old object is released, so copying from itself works and a throwing Clone
  // changes nothing.
  std::unique_ptr<CBasicObj> clone = s->m_pObject->Clone();
  m_pOwnedObject = std::move(clone);
  m_pObject = m_pOwnedObject.get();
}

// m_pObject is left set, so GetObject() works while the new owner keeps the object alive; a second
// call returns null.
std::unique_ptr<CBasicObj> CAttrib_FollowObj::TakeObject() { return std::move(m_pOwnedObject); }
