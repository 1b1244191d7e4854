#include "tests/support/LinkedLayers.h"

// The model alone: no upper layer is linked, so the tests run without upper
// services and install fakes where they need them.
void ComposeLinkedLayers() {}
