#include "tests/support/LinkedLayers.h"

#include "platform/PlatformComposition.h"

// No layer above the platform installs anything here.
void ComposeLinkedLayers() { ComposePlatform(); }
