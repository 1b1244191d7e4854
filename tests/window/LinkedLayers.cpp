#include "tests/support/LinkedLayers.h"

// Below the model: there are no upper services to install.
void ComposeLinkedLayers() {}
