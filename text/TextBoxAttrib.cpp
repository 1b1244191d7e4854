/*
 * Converts a record of text-box settings to and from a list of attribute objects, by way of
 * numeric ids. ToList walks the stored ids, skips what IsDefault accepts and puts the rest into
 * the list; FromList first resets the record and then applies the entries it finds. Both go
 * through GetById and SetById, so a new setting needs a case in each, a place in the id table and,
 * if it is text, in MakeEntry and FromList too.
 */
#include "text/TextBoxAttrib.h"

#include <memory>
#include <new>

namespace {
// ToList adds each entry at the head, so the list ends up in the reverse of this order; moving an
// id here changes the stored order.
constexpr int kStoredIds[] = {kAttribLeftMargin, kAttribTopMargin, kAttribRightMargin, kAttribMenuType,
                              kAttribReplaceText, kAttribFieldName, kAttribRuledLines, kAttribRuledLineColor,
                              kAttribItemList};

// The text ids here must be the same as those of the isText test in FromList, which skips an entry
// whose value is of the other kind.
std::unique_ptr<CAttribute> MakeEntry(int id, const CAttribValue& value) {
  switch (id) {
    case kAttribMenuType:
    case kAttribFieldName:
    case kAttribItemList: return std::make_unique<CAttrib_String>(uint16_t(id), AttribText(value));
    case kAttribRuledLineColor: return std::make_unique<CAttrib_Color>(uint16_t(id), COLORREF(AttribInt(value)));
    default: return std::make_unique<CAttrib_Int>(uint16_t(id), AttribInt(value));
  }
}
}  // namespace

const TextBoxAttrib& TextBoxAttrib::Defaults() {
  static const TextBoxAttrib defaults;
  return defaults;
}

CAttribValue TextBoxAttrib::GetById(int id) const {
  switch (id) {
    case kAttribLeftMargin: return m_nLeftMargin;
    case kAttribTopMargin: return m_nTopMargin;
    case kAttribRightMargin: return m_nRightMargin;
    case kAttribMenuType: return m_strMenuType;
    case kAttribReplaceText: return int32_t(m_nReplaceOnChoice);
    case kAttribFieldName: return m_strFieldName;
    case kAttribRuledLines: return m_bRuledLines;
    case kAttribRuledLineColor: return int32_t(m_crRuledLine);
    case kAttribItemList: return m_strItemList;
    default: return int32_t(0);
  }
}

void TextBoxAttrib::SetById(int id, const CAttribValue& value) {
  switch (id) {
    case kAttribLeftMargin: m_nLeftMargin = AttribInt(value); break;
    case kAttribTopMargin: m_nTopMargin = AttribInt(value); break;
    case kAttribRightMargin: m_nRightMargin = AttribInt(value); break;
    case kAttribMenuType: m_strMenuType = AttribText(value); break;
    case kAttribReplaceText: m_nReplaceOnChoice = int16_t(AttribInt(value)); break;
    case kAttribFieldName: m_strFieldName = AttribText(value); break;
    case kAttribRuledLines: m_bRuledLines = AttribInt(value); break;
    case kAttribRuledLineColor: m_crRuledLine = COLORREF(AttribInt(value)); break;
    case kAttribItemList: m_strItemList = AttribText(value); break;
    default: break;
  }
}

// With the initial record a left margin of 5 is left out of storage, while one of 0 is kept and so
// survives a round trip.
bool TextBoxAttrib::IsDefault(int id) const {
  const CAttribValue value = GetById(id);
  if (std::holds_alternative<std::string>(value)) return AttribText(value).empty();
  return AttribInt(value) == AttribInt(Defaults().GetById(id));
}

void TextBoxAttrib::ToList(CAttribList& list) const {
  list.clear();
  for (int id : kStoredIds) {
    RemoveAttrib(list, id);
    if (IsDefault(id)) continue;
    try {
      AddAttribAtHead(list, MakeEntry(id, GetById(id)));
    } catch (const std::bad_alloc&) {
      // The value is lost from storage rather than the whole record.
    }
  }
}

void TextBoxAttrib::FromList(const CAttribList& list) {
  for (int id : kStoredIds) SetById(id, Defaults().GetById(id));
  for (const auto& entry : list) {
    const int id = entry->GetID();
    const CAttribValue value = entry->GetValue();
    const bool isText = id == kAttribMenuType || id == kAttribFieldName || id == kAttribItemList;
    // An id carried by the wrong class in a damaged file changes nothing.
    if (isText != std::holds_alternative<std::string>(value)) continue;
    SetById(id, value);
  }
}
