#pragma once
// The composition step of a test executable: installs the upper services of
// the layers it links. Each test folder defines it in its LinkedLayers.cpp;
// the shared main calls it once, before any test.

void ComposeLinkedLayers();
