/*
 * Implements the support header's composing hook by setting up the text engine.
 */
#include "tests/support/LinkedLayers.h"

#include "text/TextComposition.h"

void ComposeLinkedLayers() { ComposeTextEngine(); }
