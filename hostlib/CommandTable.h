#pragma once
// The command-function table: entry n runs command n of the descriptor.
// Every entry clears the host's result record first and then runs the
// function its command file entered; a command no file has entered yet tells
// the host so through a run-time error and leaves the cleared result.

#include "hostlib/HostRecords.h"

inline constexpr int kCommandCount = 285;

// Where a command file enters its built commands. The function is known
// when the file is built: its entry clears the result and runs it directly,
// so a host's call costs no second indirect call.
class CCommandRegistry {
 public:
  explicit CCommandRegistry(PFN_HOST_COMMAND* entries) : m_entries(entries) {}
  template <PFN_HOST_COMMAND Function>
  void Add(int command) {
    Enter(command, &Cleared<Function>);
  }

 private:
  template <PFN_HOST_COMMAND Function>
  static void Cleared(SHostArg* result, int32_t count, SHostArg* args) {
    // A failure must never read as the value an earlier call left there.
    if (result != nullptr) result->m_int64 = 0;
    Function(result, count, args);
  }
  void Enter(int command, PFN_HOST_COMMAND entry);

  PFN_HOST_COMMAND* m_entries;
};

// The command files' registration functions, called once from the table.
void RegisterUnitCommands(CCommandRegistry& registry);
// The unit's editing, view and format commands, entered by RegisterUnitCommands.
void RegisterUnitEditCommands(CCommandRegistry& registry);
void RegisterInterfaceCommands(CCommandRegistry& registry);
void RegisterPageCommands(CCommandRegistry& registry);
void RegisterWorkSheetCommands(CCommandRegistry& registry);
void RegisterEmendCommands(CCommandRegistry& registry);
void RegisterDocumentDialogCommands(CCommandRegistry& registry);
void RegisterTableNameCommands(CCommandRegistry& registry);
void RegisterObjectSelectionCommands(CCommandRegistry& registry);
void RegisterNamedObjectCommands(CCommandRegistry& registry);
void RegisterDrawingCommands(CCommandRegistry& registry);
void RegisterWatermarkCommands(CCommandRegistry& registry);
void RegisterTableSelectionCommands(CCommandRegistry& registry);

const PFN_HOST_COMMAND* CommandFunctionTable();
