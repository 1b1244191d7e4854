#pragma once
// The command-function table: entry n runs command n of the descriptor. The
// commands not built yet are null entries; a host must not call them.

#include "hostlib/HostRecords.h"

inline constexpr int kCommandCount = 285;

const PFN_HOST_COMMAND* CommandFunctionTable();
