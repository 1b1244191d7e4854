#pragma once
// The results of the JPEG loader and decoder, as callers and tests see them.

enum JpegResult : int {
  kJpegOk = 0,
  kJpegSecondScan = 2,
  kJpegSecondFrame = 3,
  kJpegSecondStart = 4,
  kJpegSecondEnd = 5,
  kJpegBadMarker = 6,
  kJpegNoStart = 7,
  kJpegNoEnd = 8,
  kJpegNoScan = 9,
  kJpegNoHuffmanTable = 10,
  kJpegNoQuantTable = 11,
  kJpegNoFrame = 12,
  kJpegNotBaseline = 13,
  kJpegNoMemory = 14,
  kJpegOtherFrame = 15,
  kJpegRestartOutsideScan = 16,
  kJpegScanBeforeFrame = 17,
  kJpegAcTableId = 18,
  kJpegDcTableId = 19,
  kJpegHuffmanCounts = 20,
  kJpegEmptyImage = 21,
  kJpegQuantPrecision = 22,
  kJpegQuantLength = 23,
  kJpegPartialScan = 24,
  kJpegMarkerInData = 26,
  kJpegBadCode = 27,
  kJpegRestartMissing = 28,
  // Structure the decoder's tables cannot hold: sampling factors outside 1-4,
  // more than 4 components or 10 blocks per MCU, quantisation ids above 3,
  // segments shorter than their length field or running past the data.
  kJpegMalformed = 29,
  kJpegComponentCount = 30,
  kJpegFileMemory = 100,
  kJpegCannotOpen = 101,
  kJpegEmptyFile = 102,
  kJpegNullData = 106,
  kJpegNoData = 107,
};

// The results of CJpegImage::SaveBmp and CJpegImage::Draw.
enum JpegSaveResult : int { kJpegSaved = 0, kJpegSaveNoImage = 1, kJpegSaveFailed = 2 };
enum JpegDrawResult : int { kJpegDrawn = 0, kJpegDrawNoImage = 1, kJpegDrawSourceTooLarge = 2, kJpegDrawFailed = 3 };
