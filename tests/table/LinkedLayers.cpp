/*
 * Implements the linked-layers hook by composing the table layer.
 */
#include "tests/support/LinkedLayers.h"

#include "table/TableComposition.h"

void ComposeLinkedLayers() { ComposeTables(); }
