#include "tests/support/LinkedLayers.h"

#include "table/TableComposition.h"

// The charts install nothing of their own.
void ComposeLinkedLayers() { ComposeTables(); }
