#include "hostlib/CommandTable.h"

#include <array>
#include <cassert>
#include <string>
#include <utility>

#include "hostlib/CommandRecords.h"
#include "hostlib/HostCalls.h"
#include "platform/Gb2312.h"

namespace {

using EntryList = std::array<PFN_HOST_COMMAND, kCommandCount>;

// Every command file, each entering its own commands.
constexpr void (*kCommandFiles[])(CCommandRegistry&) = {
    &RegisterUnitCommands,
    &RegisterInterfaceCommands,
    &RegisterPageCommands,
    &RegisterWorkSheetCommands,
    &RegisterEmendCommands,
    &RegisterDocumentDialogCommands,
    &RegisterTableNameCommands,
    &RegisterObjectSelectionCommands,
    &RegisterNamedObjectCommands,
    &RegisterDrawingCommands,
    &RegisterWatermarkCommands,
    &RegisterTableSelectionCommands,
};

void RaiseNotYet(int command) {
  static const std::string before = Utf8ToGb2312("命令“");
  static const std::string after = Utf8ToGb2312("”尚未提供。");
  RaiseHostError(before + CommandRecords()[command].m_szName + after);
}

// The entry of a command no file has entered.
template <int N>
void NotYet(SHostArg* result, int32_t, SHostArg*) {
  // A failure must never read as the value an earlier call left there.
  if (result != nullptr) result->m_int64 = 0;
  RaiseNotYet(N);
}

template <int... N>
constexpr EntryList MakeNotYetEntries(std::integer_sequence<int, N...>) {
  return {&NotYet<N>...};
}

constexpr EntryList kNotYetEntries = MakeNotYetEntries(std::make_integer_sequence<int, kCommandCount>());

// Completed once, before the host can hold any entry: an entry runs its
// function without asking whether the list is made yet.
constinit EntryList g_entries = kNotYetEntries;

void EnterEveryCommand() {
  CCommandRegistry registry(g_entries.data());
  for (auto* registerFile : kCommandFiles) registerFile(registry);
}

}  // namespace

void CCommandRegistry::Enter(int command, PFN_HOST_COMMAND entry) {
  // Each command once: a second file entering it would hide the first.
  assert(command >= 0 && command < kCommandCount && m_entries[command] == kNotYetEntries[command]);
  if (command >= 0 && command < kCommandCount) m_entries[command] = entry;
}

const PFN_HOST_COMMAND* CommandFunctionTable() {
  static const bool entered = (EnterEveryCommand(), true);
  (void)entered;
  return g_entries.data();
}
