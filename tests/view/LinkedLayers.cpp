#include "tests/support/LinkedLayers.h"

#include "dialogs/DialogComposition.h"

// The view installs nothing of its own.
void ComposeLinkedLayers() { ComposeDialogs(); }
