#pragma once
// Plays an enhanced metafile on a device context, as PlayEnhMetaFile does: the
// metafile's frame is stretched over the rectangle (logical coordinates of the
// device context), every record drawn through the device context's own calls.
// The metafile's mapping mode, window and viewport, world transform and object
// table are the player's; what it draws is clipped to the clip region in force
// when it starts, and the device context's state is as before when it ends.
// A frame of no width or height is an empty picture: nothing is drawn.
//
// Records are read from untrusted bytes: each field is checked against its
// record, object indexes against the table, point counts against the record,
// embedded bitmaps go through the bitmap reader's checks, and SaveDC nests at
// most kMaxMetafileSaveDepth deep. A record that fails a check is skipped;
// unknown and comment records are skipped too.

class CDC;
class CEmfFile;
struct CRect;

void PlayEnhMetaFile(CDC& dc, const CEmfFile& emf, const CRect& rc);
