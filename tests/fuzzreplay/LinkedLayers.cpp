#include "tests/support/LinkedLayers.h"

#include "hostlib/LibraryComposition.h"

// The readers are replayed against the whole library, as the program runs them.
void ComposeLinkedLayers() { ComposeLibrary(); }
