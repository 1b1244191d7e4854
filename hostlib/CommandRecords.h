#pragma once
// The descriptor's command records: every command's names, flags and grade;
// the result type and argument list of the commands built so far (the others
// declare none until they are built).

#include "hostlib/HostBuffer.h"
#include "hostlib/HostRecords.h"

// The kCommandCount records, made on first use.
const SCmdInfo* CommandRecords();

// The names the command functions are registered under, one text address
// per command in command order.
const CHostBuffer& CommandNameList();
