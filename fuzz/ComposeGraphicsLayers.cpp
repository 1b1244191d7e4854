/*
 * Lets a fuzz target reach the graphics layer by forwarding to ComposeGraphics.
 */
#include "fuzz/FuzzSupport.h"
#include "graphics/GraphicsComposition.h"

void ComposeFuzzedLayers() { ComposeGraphics(); }
