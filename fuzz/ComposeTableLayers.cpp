/*
 * Lets a fuzz target reach the table layer by forwarding to ComposeTables.
 */
#include "fuzz/FuzzSupport.h"
#include "table/TableComposition.h"

void ComposeFuzzedLayers() { ComposeTables(); }
