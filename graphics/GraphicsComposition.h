#pragma once
// The graphic objects' compose function (see platform/PlatformComposition.h):
// the text engine, then the runner of auto commands, the seals' ring and star
// and the mouse tools. The tools are registered in this order: the selection
// tool first, as the one every other tool hands the view back to, then the
// creation tools in the order of graphics/DrawingTools.h.

void ComposeGraphics();
