#include "fuzz/FuzzSupport.h"

// A reader below the model: there are no upper services to install.
void ComposeFuzzedLayers() {}
