#pragma once
// The library descriptor the host reads through GetNewInf, and the library's
// notify function.

#include "hostlib/HostRecords.h"

extern "C" __attribute__((visibility("default"))) const SLibInfo* GetNewInf();

intptr_t vexellib_ProcessNotifyLib(int32_t code, intptr_t value1, intptr_t value2);

// Composes the library's layers the first time it runs; later calls do nothing.
void StartLibrary();
