#pragma once
// The composition step of a test executable: the product's compose function
// of the highest layer it links, as the program composes the whole library.
// Each test folder defines it in its LinkedLayers.cpp; the shared main calls
// it once, before any test.

void ComposeLinkedLayers();
