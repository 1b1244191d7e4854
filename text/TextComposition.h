#pragma once
// The text engine's compose function (see platform/PlatformComposition.h):
// the platform's defaults, then the text engine's slots of the upper services.

void ComposeTextEngine();
