#pragma once
// The character format of a run. Not a stored class: in the archive it is a
// list of attribute objects holding only its non-default values
// (text/FormatLists.h).
//
// Ownership: the record owns its revision info; copying a record, by
// construction or assignment, deep-copies it. The inline object belongs to
// the run whose format refers to it: the record only refers to it, assignment
// never transfers it (the target keeps its own), copy construction copies the
// reference, and destroying a record leaves the object alone.

#include <cstdint>
#include <memory>
#include <string>

#include "model/Attribute.h"
// Declares DefaultCharFormat(), the reference of "default" when formats are stored;
// defined with this record, built once on first use.
#include "model/DefaultFormats.h"
#include "platform/Types.h"

class CBasicObj;
class CEmendInfo;

// 五号, the default size code.
inline constexpr int kDefaultSizeCode = -9;
inline constexpr COLORREF kNoBackColor = 0xFFFFFF;

// Where a run sits on its row, as its format stores it.
enum ScriptPosition : int {
  kScriptNormal = 0,
  kScriptSuper = 1,
  kScriptSub = 2,
};

// The text effect codes, as a run's format stores them.
enum TextEffect : int {
  kEffectNone = 0,
  kEffectShadow = 1,
  kEffect3D = 2,
  kEffectHollow = 3,
  kEffectRaisedLight = 4,
  kEffectRaisedDark = 5,
  kEffectEngravedLight = 6,
  kEffectEngravedDark = 7,
};

class SenAttrib {
 public:
  SenAttrib();
  SenAttrib(const SenAttrib& source);
  // Every field but the inline object; the old revision info is replaced by a
  // deep copy of the source's (or by none).
  SenAttrib& operator=(const SenAttrib& source);
  ~SenAttrib();

  // Equal revision infos (both none, or equal by CEmendInfo::IsEqual) and
  // every other field equal, the inline-object reference included.
  bool operator==(const SenAttrib& other) const;
  bool operator!=(const SenAttrib& other) const { return !(*this == other); }

  // The value is the text for ids 1 and 19, the reference for 29 and 36, else
  // the number. For 36 the record keeps a deep copy of the given info. Ids
  // that are not character-format ids are ignored.
  void SetById(int id, const CAttribValue& value);
  // The field's value; 0 for ids that are not character-format ids.
  CAttribValue GetById(int id) const;
  // Whether the value equals the default record's field; for 36 a revision
  // info without marks counts as default; for other ids whether it is 0.
  static bool IsDefault(int id, const CAttribValue& value);
  // Creates the revision info when there is none, then adds the mark.
  void AddEmend(const std::string& user, uint16_t kind, double date);

  CEmendInfo* GetEmendInfo() const { return m_pEmendInfo.get(); }
  void SetEmendInfo(const CEmendInfo* info);

  std::string m_strFaceName;
  COLORREF m_crTextColor = 0;
  int32_t m_nWeight = 400;
  int32_t m_nItalic = 0;
  int32_t m_nCharSpacing = 0;  // 0.1 mm added to every full-width cell
  int32_t m_nUnderline = 0;
  int32_t m_nStrikeOut = 0;
  int32_t m_nCharScale = 100;  // percent of the normal width
  int32_t m_nScript = kScriptNormal;  // a ScriptPosition
  std::string m_strMacro;      // auto instruction
  CBasicObj* m_pFollowObj = nullptr;  // not owned: the run owns it
  COLORREF m_crBackColor = kNoBackColor;
  int32_t m_nTextEffect = kEffectNone;
  int32_t m_nFontSize = kDefaultSizeCode;

 private:
  std::unique_ptr<CEmendInfo> m_pEmendInfo;
};

