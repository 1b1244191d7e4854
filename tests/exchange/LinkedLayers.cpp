#include "tests/support/LinkedLayers.h"

#include "table/TableComposition.h"

// The exchange installs nothing of its own.
void ComposeLinkedLayers() { ComposeTables(); }
