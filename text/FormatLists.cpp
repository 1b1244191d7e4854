/*
 * Turns format records into attribute lists and back. Writing clears the list, then offers each
 * id's value to the setter, which drops the old entry and adds a new one at the head unless the
 * value is the default. Reading walks the entries and sets just the fields they name, so a caller
 * who wants the stored format back must pass in a record that already holds the defaults.
 */
#include "text/FormatLists.h"

#include <array>
#include <new>

#include "text/AttributeEmend.h"
#include "text/FontSizeCode.h"

namespace {

// The reverse of the stored order, because entries go in at the head; moving an id here changes
// what is written.
constexpr std::array<int, 15> kCharIds = {kAttribFaceName,  kAttribFontSize,   kAttribTextColor,  kAttribWeight,
                                          kAttribItalic,    kAttribCharSpacing, kAttribUnderline, kAttribStrikeOut,
                                          kAttribCharScale, kAttribScript,      kAttribMacro,     kAttribFollowObj,
                                          kAttribTextEffect, kAttribBackColor,  kAttribEmend};
constexpr std::array<int, 4> kParaIds = {kAttribLineSpace, kAttribAlignment, kAttribVertAlign, kAttribFirstIndent};

std::unique_ptr<CAttribute> MakeCharAttrib(int id, const CAttribValue& value) {
  switch (id) {
    case kAttribFaceName:
    case kAttribMacro: return std::make_unique<CAttrib_String>(uint16_t(id), AttribText(value));
    case kAttribTextColor:
    case kAttribBackColor: return std::make_unique<CAttrib_Color>(uint16_t(id), COLORREF(AttribInt(value)));
    case kAttribFollowObj: return std::make_unique<CAttrib_FollowObj>(AttribObject(value));
    case kAttribEmend: return std::make_unique<CAttrib_Emend>(AttribEmend(value));
    default: return std::make_unique<CAttrib_Int>(uint16_t(id), AttribInt(value));
  }
}

// Whether the value has the kind the character field of the id takes.
bool CarriesKindOf(int id, const CAttribValue& value) {
  // These cases must pair up with MakeCharAttrib: an id whose kind differs between the two would
  // be written and then ignored on reading.
  switch (id) {
    case kAttribFaceName:
    case kAttribMacro: return std::holds_alternative<std::string>(value);
    case kAttribFollowObj: return std::holds_alternative<CBasicObj*>(value);
    case kAttribEmend: return std::holds_alternative<CEmendInfo*>(value);
    default: return std::holds_alternative<int32_t>(value);
  }
}

}  // namespace

void CharFormatToAttribList(const SenAttrib& format, CAttribList* list) {
  if (list == nullptr) return;
  list->clear();
  for (int id : kCharIds) SetCharAttribInList(list, id, format.GetById(id));
}

int SetCharAttribInList(CAttribList* list, int id, const CAttribValue& value) {
  if (list == nullptr) return 0;
  // Removing comes before the default test, so setting a value back to its default leaves no entry
  // behind; the answer is 0 then, as it is when memory runs out.
  RemoveAttrib(*list, id);
  if (SenAttrib::IsDefault(id, value)) return 0;
  try {
    AddAttribAtHead(*list, MakeCharAttrib(id, value));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void AttribListToCharFormat(const CAttribList* list, SenAttrib& format) {
  if (list == nullptr) return;
  for (const auto& entry : *list) {
    const int id = entry->GetID();
    CAttribValue value = entry->GetValue();
    // Tested before the value is used, so a font size entry carrying a string never reaches the
    // conversion to points.
    if (!CarriesKindOf(id, value)) continue;
    // A stored 1267 becomes 36 here, while 12 stays 12.
    if (id == kAttribFontSize) value = int32_t(LegacySizeToPoints(AttribInt(value)));
    format.SetById(id, value);
  }
}

void ParaFormatToAttribList(const RowAttrib& format, CAttribList* list) {
  if (list == nullptr) return;
  list->clear();
  for (int id : kParaIds) SetParaAttribInList(list, id, format.GetById(id));
}

int SetParaAttribInList(CAttribList* list, int id, int32_t value) {
  if (list == nullptr) return 0;
  RemoveAttrib(*list, id);
  if (DefaultParaFormat().HasValue(id, value)) return 0;
  try {
    // Line spacing has an attribute class of its own; the other paragraph ids share the plain
    // integer one.
    if (id == kAttribLineSpace) {
      AddAttribAtHead(*list, std::make_unique<CAttrib_ToNxtRow>(value));
    } else {
      AddAttribAtHead(*list, std::make_unique<CAttrib_Int>(uint16_t(id), value));
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void AttribListToParaFormat(const CAttribList* list, RowAttrib& format) {
  if (list == nullptr) return;
  for (const auto& entry : *list) {
    const int id = entry->GetID();
    const CAttribValue value = entry->GetValue();
    if (std::holds_alternative<int32_t>(value)) format.SetById(id, AttribInt(value));
  }
}
