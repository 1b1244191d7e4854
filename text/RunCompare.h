#pragma once
// Whether typed text may go into a run, and whether two runs carry one format
// so that reflow may merge them. A run's text is single-byte or double-byte as
// a whole (IsSingleByteChar), and runs of the two classes never merge.

class CSentence;
class SenAttrib;

// Equal records (SenAttrib::operator==) and equal single-byte flags.
bool SameFormatRecords(const SenAttrib& a, bool aSingleByte, const SenAttrib& b, bool bSingleByte);
// Typed text of this format and class may go into the run.
bool CanJoinRun(const CSentence& run, const SenAttrib& format, bool singleByte);
// False when either run holds an embedded object; else equal formats and,
// unless one run is a bare paragraph mark, texts of the same class.
bool SameRunFormat(const CSentence& a, const CSentence& b);
