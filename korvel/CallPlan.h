#pragma once
// How a command's calls are laid out, decided once when the library is
// loaded: each declared argument's type word with the kinds of value it
// takes, its default in the form that travels, and its flags. A call then
// only checks each value's kind against its argument and fills the record;
// a host reading a table cell by cell makes thousands of calls of one
// command.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hostlib/HostRecords.h"
#include "korvel/HostValue.h"
#include "korvel/LibraryModel.h"

inline constexpr uint32_t kPageMarginWord = LibraryTypeWord(6);
inline constexpr uint32_t kFirstEnumerationWord = LibraryTypeWord(7);
inline constexpr uint32_t kLastEnumerationWord = LibraryTypeWord(15);

inline constexpr bool IsInterfaceWord(uint32_t word) {
  return word >= LibraryTypeWord(kFirstInterfaceType) && word <= LibraryTypeWord(kLastInterfaceType);
}

// The word a value goes with when no record declares its argument.
uint32_t NaturalWord(const SHostValue& value);

struct SArgumentPlan {
  // What a value of a kind the type takes must also meet.
  enum class ECheck : uint8_t { kNone, kShortRange, kInterfaceType };

  uint32_t word = 0;
  uint32_t kinds = 0;  // a bit for each kind of value the type takes
  // The kinds whose values go straight into the record: no check beyond
  // the kind, no variable.
  uint32_t kindsAsIs = 0;
  int32_t flags = 0;  // as declared: default, may be omitted, by reference
  ECheck check = ECheck::kNone;
  int64_t defaultNumber = 0;
  std::string defaultText;  // GB2312, as it goes to the library

  // Whether a value given for the argument fits its type: a short within
  // sixteen bits, an interface of that very type.
  bool Takes(const SHostValue& value) const {
    if (((kinds >> unsigned(value.kind)) & 1) == 0) return false;
    switch (check) {
      case ECheck::kNone: return true;
      case ECheck::kShortRange: return value.number >= INT16_MIN && value.number <= INT16_MAX;
      case ECheck::kInterfaceType: return LibraryTypeWord(value.object.type) == word;
    }
    return false;
  }
  bool GoesAsIs(const SHostValue& value) const { return ((kindsAsIs >> unsigned(value.kind)) & 1) != 0; }
};

// A power of two in size: a command's plan is found by its index with a
// shift.
struct alignas(64) SCallPlan {
  PFN_HOST_COMMAND function = nullptr;  // null: the library has none
  const SLibCommand* declared = nullptr;
  std::vector<SArgumentPlan> args;
  bool unitCommand = false;
  bool textResult = false;  // one text, the result of most reading commands
  uint64_t memberOf = 0;    // a bit for each of the first 64 types it is a member of

  bool IsMemberOf(int type) const {
    if (type >= 0 && type < 64) return ((memberOf >> type) & 1) != 0;
    return std::find(declared->memberOf.begin(), declared->memberOf.end(), type) != declared->memberOf.end();
  }
};

// One plan for each of the model's commands, in order; the model must stay
// where it is while the plans are used.
std::vector<SCallPlan> PlanCalls(const SLibInfo& info, const SLibraryModel& model);
