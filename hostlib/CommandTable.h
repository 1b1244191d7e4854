#pragma once
// The command-function table: entry n runs command n of the descriptor.
// Every entry clears the host's result record first and then runs the
// function its command file entered; a command no file has entered yet tells
// the host so through a run-time error and leaves the cleared result.

#include "hostlib/HostRecords.h"

inline constexpr int kCommandCount = 285;

// Where a command file enters its built commands.
class CCommandRegistry {
 public:
  explicit CCommandRegistry(PFN_HOST_COMMAND* functions) : m_functions(functions) {}
  void Add(int command, PFN_HOST_COMMAND function);

 private:
  PFN_HOST_COMMAND* m_functions;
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
