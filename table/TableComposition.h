#pragma once
// The tables' compose function (see platform/PlatformComposition.h): the
// graphic objects, then the tables' undo records and the three table-placing
// tools, registered after the graphic objects' tools.

void ComposeTables();
