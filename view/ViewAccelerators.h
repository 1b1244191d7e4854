#pragma once
// The editing view's accelerator table: the keys that become the view's
// commands before the key reaches the current tool.

#include "platform/Accelerator.h"

CAcceleratorTable ViewAccelerators();
