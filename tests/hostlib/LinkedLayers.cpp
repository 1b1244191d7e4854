#include "tests/support/LinkedLayers.h"

#include "hostlib/LibraryDescriptor.h"

// The library's own start-up, as the host's first GetNewInf runs it.
void ComposeLinkedLayers() { StartLibrary(); }
