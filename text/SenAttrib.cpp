/*
 * Holds the character format of a run: copying, comparing, and access to the fields by attribute
 * id. The format owns its revision record, and copies of it are made through SetEmendInfo, so two
 * formats do not share one; the followed object is held as a plain pointer. IsDefault measures
 * values against DefaultCharFormat, apart from the face, the macro and the revision record, which
 * have tests of their own. The field lists are written out by hand, so a new field has to be added
 * to each one that concerns it.
 */
#include "text/SenAttrib.h"

#include "model/ModelTexts.h"
#include "text/EmendInfo.h"

SenAttrib::SenAttrib() : m_strFaceName(kSongTypeface) {}

SenAttrib::SenAttrib(const SenAttrib& source)
    : m_strFaceName(source.m_strFaceName),
      m_crTextColor(source.m_crTextColor),
      m_nWeight(source.m_nWeight),
      m_nItalic(source.m_nItalic),
      m_nCharSpacing(source.m_nCharSpacing),
      m_nUnderline(source.m_nUnderline),
      m_nStrikeOut(source.m_nStrikeOut),
      m_nCharScale(source.m_nCharScale),
      m_nScript(source.m_nScript),
      m_strMacro(source.m_strMacro),
      m_pFollowObj(source.m_pFollowObj),
      m_crBackColor(source.m_crBackColor),
      m_nTextEffect(source.m_nTextEffect),
      m_nFontSize(source.m_nFontSize) {
  // A unique_ptr cannot be copied, so the record is duplicated here, and the constructor has to be
  // written out.
  SetEmendInfo(source.m_pEmendInfo.get());
}

SenAttrib& SenAttrib::operator=(const SenAttrib& source) {
  if (this == &source) return *this;
  m_strFaceName = source.m_strFaceName;
  m_crTextColor = source.m_crTextColor;
  m_nWeight = source.m_nWeight;
  m_nItalic = source.m_nItalic;
  m_nCharSpacing = source.m_nCharSpacing;
  m_nUnderline = source.m_nUnderline;
  m_nStrikeOut = source.m_nStrikeOut;
  m_nCharScale = source.m_nCharScale;
  m_nScript = source.m_nScript;
  m_strMacro = source.m_strMacro;
  m_crBackColor = source.m_crBackColor;
  m_nTextEffect = source.m_nTextEffect;
  m_nFontSize = source.m_nFontSize;
  SetEmendInfo(source.m_pEmendInfo.get());
  return *this;
}

// Defined here because unique_ptr needs the complete CEmendInfo to destroy it, and
// text/EmendInfo.h is included above.
SenAttrib::~SenAttrib() = default;

bool SenAttrib::operator==(const SenAttrib& other) const {
  const CEmendInfo* a = m_pEmendInfo.get();
  const CEmendInfo* b = other.m_pEmendInfo.get();
  // A missing record and an empty one are unequal here, although IsDefault takes both as the
  // default.
  if ((a == nullptr) != (b == nullptr)) return false;
  // Past the check above both records are present or both are missing, so b is not null here.
  if (a != nullptr && !a->IsEqual(b)) return false;
  return m_strFaceName == other.m_strFaceName && m_nFontSize == other.m_nFontSize &&
         m_crTextColor == other.m_crTextColor && m_nWeight == other.m_nWeight && m_nItalic == other.m_nItalic &&
         m_nCharSpacing == other.m_nCharSpacing && m_nUnderline == other.m_nUnderline &&
         m_nStrikeOut == other.m_nStrikeOut && m_nCharScale == other.m_nCharScale && m_nScript == other.m_nScript &&
         m_strMacro == other.m_strMacro && m_pFollowObj == other.m_pFollowObj &&
         m_crBackColor == other.m_crBackColor && m_nTextEffect == other.m_nTextEffect;
}

// Stores a copy, so the caller keeps its own record; null removes the one held. The copy is made
// before the old record is released, so a failed allocation leaves the format as it was.
void SenAttrib::SetEmendInfo(const CEmendInfo* info) {
  // Passing the format's own record back changes nothing, and saves a copy.
  if (info == m_pEmendInfo.get()) return;
  m_pEmendInfo = info != nullptr ? std::make_unique<CEmendInfo>(*info) : nullptr;
}

void SenAttrib::SetById(int id, const CAttribValue& value) {
  // Serves the numeric cases; texts, the object and the revision record are read from the value by
  // their own functions.
  const int32_t n = AttribInt(value);
  switch (id) {
    case kAttribFaceName: m_strFaceName = AttribText(value); break;
    case kAttribFontSize: m_nFontSize = n; break;
    case kAttribTextColor: m_crTextColor = COLORREF(n); break;
    case kAttribWeight: m_nWeight = n; break;
    case kAttribItalic: m_nItalic = n; break;
    case kAttribCharSpacing: m_nCharSpacing = n; break;
    case kAttribUnderline: m_nUnderline = n; break;
    case kAttribStrikeOut: m_nStrikeOut = n; break;
    case kAttribCharScale: m_nCharScale = n; break;
    case kAttribScript: m_nScript = n; break;
    case kAttribMacro: m_strMacro = AttribText(value); break;
    // Stores the pointer as it comes; the object itself is not copied.
    case kAttribFollowObj: m_pFollowObj = AttribObject(value); break;
    case kAttribTextEffect: m_nTextEffect = n; break;
    case kAttribBackColor: m_crBackColor = COLORREF(n); break;
    case kAttribEmend: SetEmendInfo(AttribEmend(value)); break;
    default: break;
  }
}

CAttribValue SenAttrib::GetById(int id) const {
  switch (id) {
    case kAttribFaceName: return m_strFaceName;
    case kAttribFontSize: return m_nFontSize;
    // The colour passes through a signed integer with its bits unchanged, so SetById gets the same
    // colour back even when the number is negative.
    case kAttribTextColor: return int32_t(m_crTextColor);
    case kAttribWeight: return m_nWeight;
    case kAttribItalic: return m_nItalic;
    case kAttribCharSpacing: return m_nCharSpacing;
    case kAttribUnderline: return m_nUnderline;
    case kAttribStrikeOut: return m_nStrikeOut;
    case kAttribCharScale: return m_nCharScale;
    case kAttribScript: return m_nScript;
    case kAttribMacro: return m_strMacro;
    case kAttribFollowObj: return m_pFollowObj;
    case kAttribTextEffect: return m_nTextEffect;
    case kAttribBackColor: return int32_t(m_crBackColor);
    // Lent, not copied: the pointer holds only until the record is replaced or the format
    // destroyed. It is null when there is no record.
    case kAttribEmend: return m_pEmendInfo.get();
    default: return int32_t(0);
  }
}

bool SenAttrib::IsDefault(int id, const CAttribValue& value) {
  switch (id) {
    case kAttribFaceName: return AttribText(value) == kSongTypeface;
    case kAttribMacro: return AttribText(value).empty();
    case kAttribEmend: {
      const CEmendInfo* info = AttribEmend(value);
      // A record without marks says nothing, so it counts as default like a missing one.
      return info == nullptr || info->GetCount() == 0;
    }
    case kAttribFontSize:
    case kAttribTextColor:
    case kAttribWeight:
    case kAttribItalic:
    case kAttribCharSpacing:
    case kAttribUnderline:
    case kAttribStrikeOut:
    case kAttribCharScale:
    case kAttribScript:
    case kAttribFollowObj:
    case kAttribTextEffect:
    // Comparing with the default format itself keeps these defaults in one place, the field
    // initialisers of the class.
    case kAttribBackColor: return value == DefaultCharFormat().GetById(id);
    // Matches GetById, which gives 0 for an unknown id.
    default: return value == CAttribValue(int32_t(0));
  }
}

void SenAttrib::AddEmend(const std::string& user, uint16_t kind, double date) {
  // The record is made with the first mark. From then on the format differs from an unmarked one
  // that is otherwise equal, so CanJoinRun and SameRunFormat keep their texts apart.
  if (!m_pEmendInfo) m_pEmendInfo = std::make_unique<CEmendInfo>();
  m_pEmendInfo->AddEmend(user, kind, date);
}

const SenAttrib& DefaultCharFormat() {
  // Built on the first call and const, so IsDefault compares with the same values throughout.
  static const SenAttrib defaults;
  return defaults;
}
