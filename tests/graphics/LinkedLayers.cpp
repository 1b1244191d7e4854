/*
 * Forwards the tests' request to compose linked layers to the graphics layer.
 */
#include "tests/support/LinkedLayers.h"

#include "graphics/GraphicsComposition.h"

void ComposeLinkedLayers() { ComposeGraphics(); }
