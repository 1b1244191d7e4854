#pragma once
// The extension channel, library notify code 9: the settings of a window
// unit and of the library that a host sets beside its commands. The
// descriptor hands each call to the handler the library installs at its
// composition.

#include <cstdint>

#include "hostlib/HostRecords.h"

using PFN_EXTENSION_HANDLER = intptr_t (*)(const SHostExtensionCall& call);

void SetExtensionHandler(PFN_EXTENSION_HANDLER handler);
// The handler's answer; 0 for a null call or without a handler.
intptr_t RunExtension(intptr_t call);

// The window unit's handler: 0 for an unknown operation or unit, else the
// operation's result (1 for a setting taken).
intptr_t RunUnitExtension(const SHostExtensionCall& call);
