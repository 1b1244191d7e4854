#pragma once
// What the text engine serves the document: the body-text columns of new
// pages and the pages' page-number frames.

struct SUpperServices;

// Fills the text engine's slots; the composition step installs the set.
void InstallTextEngine(SUpperServices& services);
