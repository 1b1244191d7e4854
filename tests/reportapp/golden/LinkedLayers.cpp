#include "tests/support/LinkedLayers.h"

#include "platform/PlatformComposition.h"

// The program under test loads the library itself; this side reads images
// with the platform alone.
void ComposeLinkedLayers() { ComposePlatform(); }
