#pragma once
// The dialogs' compose function (see platform/PlatformComposition.h): the
// tables (the charts and the exchange install nothing of their own), then the
// dialogs that the document, its objects, the seals and the charts show. The
// view above installs nothing: the library's composition comes next.

void ComposeDialogs();
