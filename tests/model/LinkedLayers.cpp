#include "tests/support/LinkedLayers.h"

#include "platform/PlatformComposition.h"

// The model alone: no upper layer is linked, so the tests run without upper
// services and install fakes where they need them.
void ComposeLinkedLayers() { ComposePlatform(); }
