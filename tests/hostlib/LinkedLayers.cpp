/*
 * Implements the test support's ComposeLinkedLayers by forwarding to ComposeLibrary.
 */
#include "tests/support/LinkedLayers.h"

#include "hostlib/LibraryComposition.h"

void ComposeLinkedLayers() { ComposeLibrary(); }
