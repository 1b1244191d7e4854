#include "tests/support/LinkedLayers.h"

// The program under test loads the library itself: nothing to install here.
void ComposeLinkedLayers() {}
