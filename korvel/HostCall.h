#pragma once
// One call of a library command by its index, laid out by the command's
// records in the descriptor: each value checked against its argument's
// type, texts turned into GB2312, records and byte sets put into blocks,
// omitted arguments given their default or the word 0, variables passed by
// address and read back; the result record starts zeroed and is read by the
// declared result type. Arguments beyond the declared list go with their
// own types.

#include <string>
#include <vector>

#include "korvel/HostValue.h"

class CHostServices;
class CSupportLibrary;

struct SHostCallOutcome {
  bool called = false;
  std::string refusal;  // why it was not called, when it was not
  SHostValue result;
  // The result record as the command left it, also where the command's
  // record declares no result: the print command's logical outcome.
  int64_t record = 0;
};

// Where a call goes: the library, the host's services and the unit's ids.
struct SHostCallee {
  const CSupportLibrary& library;
  CHostServices& services;
  int32_t windowId;
  int32_t unitId;
};

// For a unit command the unit's ids go first and `args` holds the rest;
// for an interface command `args[0]` is the interface. Variables passed by
// reference come back in `args`. Each call goes to the services' call log.
SHostCallOutcome CallHostCommand(const SHostCallee& callee, int command, std::vector<SHostValue>& args);
// The same into an outcome the caller keeps from call to call, left as a
// fresh one would be: a loop of calls reads its texts into the room the
// last call's text had and builds no value.
void CallHostCommand(const SHostCallee& callee, int command, std::vector<SHostValue>& args, SHostCallOutcome& outcome);

// The library's extension channel (notify code 9) for the unit: integers
// and texts (GB2312 on their way), four at the most. The answer is a
// number, or for the operation that answers a text, that text; the call
// goes to the services' call log with the FTP password as "***".
SHostValue CallLibraryExtension(const SHostCallee& callee, int operation, const std::vector<SHostValue>& args);

// An event's arguments as values: texts from the slots' addresses.
std::vector<SHostValue> EventValues(const SHostEventRecord& record);
