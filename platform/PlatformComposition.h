#pragma once
// The composition of the library's layers: each layer that installs anything
// has one compose function, which composes the layers below it first and then
// installs what its own layer serves the others. The library's start-up calls
// the top one (ComposeLibrary); a test, benchmark or fuzz target calls the one
// of the highest layer it links. Each runs once per process, before any
// document exists.

// The platform's defaults, chosen for the display the platform started on (by
// StartPlatform, or by the host's own Qt application): the user-interface
// runner and the font metrics of the installed fonts.
void ComposePlatform();
