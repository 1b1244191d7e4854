#pragma once
// The library's compose function, the top of the layers' compose functions
// (see platform/PlatformComposition.h): the library's start-up calls it, and
// so does every program that links the whole library. It composes once per
// process; later calls do nothing, so that the host's first GetNewInf after a
// test's or a tool's own composition changes nothing it installed since.

void ComposeLibrary();
