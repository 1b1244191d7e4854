// The unit's interfaces: the getters hand out a block naming the unit, which
// the host types as one of the five interfaces; IsEmpty, a member of all
// five, tests one without complaint.

#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"

namespace {

enum Command {
  kIsEmpty = 25,
  kGetIPage = 26,
  kGetIWorkSheet = 53,
  kGetIObject = 70,
  kGetITable = 138,
  kGetIEmend = 259,
};

void vexellib_fnIIsEmpty(SHostArg* result, int32_t count, SHostArg* args) {
  CHostResult(result).Logical(CHostArgs(count, args).Interface(0) == nullptr);
}

// The getters differ only in the type the host gives their answer.
void vexellib_fnVexelGetInterface(SHostArg* result, int32_t count, SHostArg* args) {
  CUnitWnd* unit = count >= 1 && args != nullptr ? FindUnitWnd(args[0]) : nullptr;
  if (unit != nullptr) CHostResult(result).Interface(unit);
}

}  // namespace

void RegisterInterfaceCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIIsEmpty>(kIsEmpty);
  for (int getter : {kGetIPage, kGetIWorkSheet, kGetIObject, kGetITable, kGetIEmend})
    registry.Add<vexellib_fnVexelGetInterface>(getter);
}
