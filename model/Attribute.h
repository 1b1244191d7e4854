#pragma once
// Attribute objects: formats of text are plain records in memory, but they are
// stored, copied and exchanged as lists of these, one object per value that
// differs from the record's default, each tagged with a 16-bit attribute id.
//
// Ownership of what an attribute carries: a CAttrib_FollowObj (and the
// CAttrib_Emend of the text engine) normally only refers to the embedded
// object (the revision record), which the run holding the format owns. The
// attribute owns its object only when it made it itself, by loading or by
// cloning; the run then takes it over with TakeObject(). Whatever is still
// owned when the attribute dies is deleted with it, so nothing is freed twice
// and nothing leaks.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/Object.h"
#include "platform/Types.h"

class CBasicObj;
class CEmendInfo;

// The one table of attribute ids shared by the character format, the
// paragraph format, the text-box record, the table-cell record and the
// hyperlink. 13 and 30 are not used; 0 marks plain value holders.
enum AttribId : uint16_t {
  kAttribNone = 0,
  kAttribFaceName = 1,
  kAttribFontSize = 2,
  kAttribTextColor = 3,
  kAttribWeight = 4,
  kAttribItalic = 5,
  kAttribVertAlign = 6,
  kAttribCharSpacing = 7,
  kAttribUnderline = 8,
  kAttribStrikeOut = 9,
  kAttribCharScale = 10,
  kAttribScript = 11,
  kAttribHyperLink = 12,
  kAttribAlignment = 14,
  kAttribLineSpace = 15,
  kAttribLeftMargin = 16,
  kAttribTopMargin = 17,
  kAttribRightMargin = 18,
  kAttribMacro = 19,
  kAttribRightLineStyle = 20,
  kAttribBottomLineStyle = 21,
  kAttribRightLineColor = 22,
  kAttribBottomLineColor = 23,
  kAttribFormula = 24,
  kAttribTextSetting = 25,
  kAttribMenuType = 26,
  kAttribReplaceText = 27,
  kAttribFieldName = 28,
  kAttribFollowObj = 29,
  kAttribTextEffect = 31,
  kAttribBackColor = 32,
  kAttribRuledLines = 33,
  kAttribRuledLineColor = 34,
  kAttribFirstIndent = 35,
  kAttribEmend = 36,
  kAttribItemList = 37,
};

// The class that always carries an id.
enum class AttribKind { kString, kColor, kInt, kHyperLink, kToNxtRow, kFollowObj, kEmend };
// The record an id belongs to.
enum class AttribRecord { kCharFormat, kParaFormat, kTextBox, kTableCell, kHyperLink };

struct AttribIdInfo {
  uint16_t id;
  AttribKind kind;
  AttribRecord record;
};

// The entry of an id, null for an id of no record. Id 6 belongs to the
// paragraph format and also serves the table-cell record.
const AttribIdInfo* FindAttribId(int id);

struct CHyperLinkValue {
  uint16_t kind = 0;
  std::string target;
  bool operator==(const CHyperLinkValue&) const = default;
};

// The value of an attribute: a number (integers, flags and colours, the
// colour's bits as they are), a text, a hyperlink, or a reference to the
// embedded object or the revision record (never owned by the value).
using CAttribValue = std::variant<int32_t, std::string, CHyperLinkValue, CBasicObj*, CEmendInfo*>;

// Typed reads of a value; a value of another kind reads as 0, empty or null,
// so that an id carried by the wrong class in a damaged file changes nothing
// harmful.
int32_t AttribInt(const CAttribValue& value);
std::string AttribText(const CAttribValue& value);
CBasicObj* AttribObject(const CAttribValue& value);
CEmendInfo* AttribEmend(const CAttribValue& value);

class CAttribute : public CObject {
  DECLARE_SERIAL(CAttribute)
 public:
  CAttribute() = default;
  explicit CAttribute(uint16_t id) : m_nID(id) {}
  ~CAttribute() override = default;
  CAttribute(const CAttribute&) = delete;
  CAttribute& operator=(const CAttribute&) = delete;

  // id: 16 bits; subclasses follow it with their value.
  void Serialize(CArchive& ar) override;
  // A new attribute of the same class holding the same value; null when
  // memory runs out (and for the base, which holds no value).
  virtual std::unique_ptr<CAttribute> Clone() const;
  // Takes the value of a source of the same class; a source of another class
  // changes nothing.
  virtual void CopyFrom(const CAttribute& source);
  virtual CAttribValue GetValue() const;
  // 1 when the values differ.
  virtual int Differs(const CAttribute& other) const;

  uint16_t GetID() const { return m_nID; }
  void SetID(uint16_t id) { m_nID = id; }

 protected:
  // New object in its factory state, then CopyFrom; null on bad_alloc.
  template <class T>
  std::unique_ptr<CAttribute> CloneAs() const;

  uint16_t m_nID = 0;
};

class CAttrib_String : public CAttribute {
  DECLARE_SERIAL(CAttrib_String)
 public:
  CAttrib_String() = default;
  CAttrib_String(uint16_t id, std::string text) : CAttribute(id), m_strText(std::move(text)) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return m_strText; }
  int Differs(const CAttribute& other) const override;

  const std::string& GetText() const { return m_strText; }
  void SetText(std::string text) { m_strText = std::move(text); }

 private:
  std::string m_strText;
};

class CAttrib_Color : public CAttribute {
  DECLARE_SERIAL(CAttrib_Color)
 public:
  CAttrib_Color() = default;
  CAttrib_Color(uint16_t id, COLORREF color) : CAttribute(id), m_color(color) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return int32_t(m_color); }
  int Differs(const CAttribute& other) const override;

  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF color) { m_color = color; }

 private:
  COLORREF m_color = 0;
};

class CAttrib_Int : public CAttribute {
  DECLARE_SERIAL(CAttrib_Int)
 public:
  CAttrib_Int() = default;
  CAttrib_Int(uint16_t id, int32_t value) : CAttribute(id), m_nValue(value) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return m_nValue; }
  int Differs(const CAttribute& other) const override;

  int32_t GetInt() const { return m_nValue; }
  void SetInt(int32_t value) { m_nValue = value; }

 private:
  int32_t m_nValue = 0;
};

// Created only by reading an archive; always id 12.
class CAttrib_HyperLink : public CAttribute {
  DECLARE_SERIAL(CAttrib_HyperLink)
 public:
  CAttrib_HyperLink() = default;
  CAttrib_HyperLink(uint16_t kind, std::string target)
      : CAttribute(kAttribHyperLink), m_nKind(kind), m_strTarget(std::move(target)) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return CHyperLinkValue{m_nKind, m_strTarget}; }
  // 1 when the kind or the target differs.
  int Differs(const CAttribute& other) const override;

  uint16_t GetKind() const { return m_nKind; }
  const std::string& GetTarget() const { return m_strTarget; }

 private:
  uint16_t m_nKind = 0;
  std::string m_strTarget;
};

// The line spacing of a paragraph; always id 15.
class CAttrib_ToNxtRow : public CAttribute {
  DECLARE_SERIAL(CAttrib_ToNxtRow)
 public:
  CAttrib_ToNxtRow() = default;
  explicit CAttrib_ToNxtRow(int32_t value) : CAttribute(kAttribLineSpace), m_nValue(value) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return m_nValue; }
  int Differs(const CAttribute& other) const override;

  int32_t GetInt() const { return m_nValue; }

 private:
  int32_t m_nValue = 10;
};

// The object embedded in the text of a run; always id 29. See the ownership
// note at the top of this file.
class CAttrib_FollowObj : public CAttribute {
  DECLARE_SERIAL(CAttrib_FollowObj)
 public:
  CAttrib_FollowObj();
  // Refers to the object without owning it.
  explicit CAttrib_FollowObj(CBasicObj* object);
  ~CAttrib_FollowObj() override;

  // id, then the object with its class information (the null reference when
  // there is none); reading accepts only a CBasicObj or a class derived from it.
  void Serialize(CArchive& ar) override;
  // Keeps the id (29), so that the object it carries is not dropped.
  std::unique_ptr<CAttribute> Clone() const override;
  // Holds its own clone of the source's object; the id is not copied.
  void CopyFrom(const CAttribute& source) override;
  CAttribValue GetValue() const override { return m_pObject; }
  int Differs(const CAttribute&) const override { return 0; }

  CBasicObj* GetObject() const { return m_pObject; }
  // Hands over the object this attribute made (by loading or cloning); null
  // when it only refers to one. The attribute still refers to it afterwards.
  std::unique_ptr<CBasicObj> TakeObject();

 private:
  CBasicObj* m_pObject = nullptr;
  // Set while this attribute owns m_pObject.
  std::unique_ptr<CBasicObj> m_pOwnedObject;
};

template <class T>
std::unique_ptr<CAttribute> CAttribute::CloneAs() const {
  try {
    auto copy = std::make_unique<T>();
    copy->CopyFrom(*this);
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
