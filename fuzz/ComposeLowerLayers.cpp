#include "fuzz/FuzzSupport.h"
#include "platform/PlatformComposition.h"

// A reader below the model: only the platform installs anything.
void ComposeFuzzedLayers() { ComposePlatform(); }
