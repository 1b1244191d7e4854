#pragma once
// The one composition step of the library: every layer above the model fills
// the upper services it implements, and the set is installed for the model.
// The library's start-up calls it once, before any document exists.

void ComposeLibrary();
