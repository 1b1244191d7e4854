#include "hostlib/CommandTable.h"

#include <array>
#include <cassert>
#include <string>
#include <utility>

#include "hostlib/CommandRecords.h"
#include "hostlib/HostCalls.h"
#include "platform/Gb2312.h"

namespace {

using FunctionList = std::array<PFN_HOST_COMMAND, kCommandCount>;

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

// Filled once, before the host can hold any entry: an entry reads its
// function without asking whether the list is made yet.
FunctionList g_functions{};

void EnterEveryCommand() {
  CCommandRegistry registry(g_functions.data());
  for (auto* registerFile : kCommandFiles) registerFile(registry);
}

void RaiseNotYet(int command) {
  static const std::string before = Utf8ToGb2312("命令“");
  static const std::string after = Utf8ToGb2312("”尚未提供。");
  RaiseHostError(before + CommandRecords()[command].m_szName + after);
}

template <int N>
void Entry(SHostArg* result, int32_t count, SHostArg* args) {
  // A failure must never read as the value an earlier call left there.
  if (result != nullptr) result->m_int64 = 0;
  if (const PFN_HOST_COMMAND function = g_functions[N]) {
    function(result, count, args);
    return;
  }
  RaiseNotYet(N);
}

template <int... N>
constexpr std::array<PFN_HOST_COMMAND, kCommandCount> MakeEntries(std::integer_sequence<int, N...>) {
  return {&Entry<N>...};
}

}  // namespace

void CCommandRegistry::Add(int command, PFN_HOST_COMMAND function) {
  assert(command >= 0 && command < kCommandCount && m_functions[command] == nullptr);
  if (command >= 0 && command < kCommandCount) m_functions[command] = function;
}

const PFN_HOST_COMMAND* CommandFunctionTable() {
  static const bool entered = (EnterEveryCommand(), true);
  (void)entered;
  static constexpr std::array<PFN_HOST_COMMAND, kCommandCount> entries =
      MakeEntries(std::make_integer_sequence<int, kCommandCount>());
  return entries.data();
}
