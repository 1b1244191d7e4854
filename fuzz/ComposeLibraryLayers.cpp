#include "fuzz/FuzzSupport.h"
#include "hostlib/LibraryComposition.h"

// A reader of documents meets the whole library, as the program runs it.
void ComposeFuzzedLayers() { ComposeLibrary(); }
