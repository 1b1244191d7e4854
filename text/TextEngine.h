#pragma once
// What the text engine serves the document: the body-text columns of new
// pages, the pages' page-number frames and the undo records of text.

struct SUpperServices;

// Fills the text engine's slots; the composition step installs the set.
void InstallTextEngine(SUpperServices& services);
