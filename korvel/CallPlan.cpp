/*
 * Turns the library's command records into plans that calls can follow without looking at the
 * records again. PlanCalls pairs the record and the function at the same index, then works out for
 * each argument which kinds it takes, which check remains and its default text in the library's
 * encoding. The plans point into the model instead of copying its commands. NaturalWord goes the
 * other way, from a value to a type word.
 */
#include "korvel/CallPlan.h"

#include "korvel/GbText.h"

namespace {

constexpr uint32_t Bit(EHostKind kind) { return 1u << unsigned(kind); }
constexpr uint32_t kIntegral = Bit(EHostKind::kInt) | Bit(EHostKind::kShort);

// Int and short arguments take either integer kind, and a double takes both as well as its own. An
// unknown word yields 0, so its argument accepts no value.
uint32_t KindsOf(uint32_t word) {
  switch (word) {
    case kHostTypeLogical: return Bit(EHostKind::kLogical);
    case kHostTypeInt:
    case kHostTypeShort: return kIntegral;
    case kHostTypeDouble: return kIntegral | Bit(EHostKind::kDouble);
    case kHostTypeText: return Bit(EHostKind::kText);
    case kHostTypeBytes: return Bit(EHostKind::kBytes);
    case kHostTypeCoreFont: return Bit(EHostKind::kFont);
    case kPageMarginWord: return Bit(EHostKind::kPageMargin);
    default: break;
  }
  if (IsInterfaceWord(word)) return Bit(EHostKind::kInterface);
  if (word >= kFirstEnumerationWord && word <= kLastEnumerationWord) return kIntegral;
  return 0;
}

}  // namespace

uint32_t NaturalWord(const SHostValue& value) {
  switch (value.kind) {
    case EHostKind::kLogical: return kHostTypeLogical;
    case EHostKind::kInt: return kHostTypeInt;
    case EHostKind::kShort: return kHostTypeShort;
    case EHostKind::kDouble: return kHostTypeDouble;
    case EHostKind::kText: return kHostTypeText;
    case EHostKind::kBytes: return kHostTypeBytes;
    case EHostKind::kInterface: return LibraryTypeWord(value.object.type);
    case EHostKind::kPageMargin: return kPageMarginWord;
    case EHostKind::kFont: return kHostTypeCoreFont;
    default: return kHostTypeNone;
  }
}

std::vector<SCallPlan> PlanCalls(const SLibInfo& info, const SLibraryModel& model) {
  std::vector<SCallPlan> plans(model.commands.size());
  for (size_t c = 0; c < plans.size(); ++c) {
    SCallPlan& plan = plans[c];
    plan.function = info.m_pCmdsFunc != nullptr ? info.m_pCmdsFunc[c] : nullptr;
    plan.declared = &model.commands[c];
    plan.unitCommand = plan.declared->unitCommand;
    plan.textResult = plan.declared->result == kHostTypeText && !plan.declared->ReturnsArray();
    // The mask has room for types 0 to 63; IsMemberOf searches the declared list for higher ones.
    for (const int32_t type : plan.declared->memberOf)
      if (type >= 0 && type < 64) plan.memberOf |= uint64_t(1) << type;
    for (const SLibArgument& declared : plan.declared->args) {
      SArgumentPlan& arg = plan.args.emplace_back();
      arg.word = declared.type;
      arg.kinds = KindsOf(declared.type);
      arg.flags = declared.flags;
      if (declared.type == kHostTypeShort) arg.check = SArgumentPlan::ECheck::kShortRange;
      if (IsInterfaceWord(declared.type)) arg.check = SArgumentPlan::ECheck::kInterfaceType;
      // A short argument takes int and short values but has no as-is kinds, because its range must
      // be checked; a plain int passed by value has both masks equal.
      const bool asIs = arg.check == SArgumentPlan::ECheck::kNone && (declared.flags & kArgByReference) == 0;
      arg.kindsAsIs = asIs ? arg.kinds : 0;
      arg.defaultNumber = declared.defaultValue;
      arg.defaultText = GbFromUtf8(declared.defaultText);
    }
  }
  return plans;
}
