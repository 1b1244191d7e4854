/*
 * Makes ComposeLinkedLayers set up the dialogs by calling ComposeDialogs.
 */
#include "tests/support/LinkedLayers.h"

#include "dialogs/DialogComposition.h"

void ComposeLinkedLayers() { ComposeDialogs(); }
