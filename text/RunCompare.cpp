/*
 * Decides from the format record and the text class whether typed text or a neighbouring run fits
 * a run.
 */
#include "text/RunCompare.h"

#include "base/CellText.h"
#include "text/Sentence.h"

namespace {

bool HoldsObject(const CSentence& run) {
  return run.GetInlineObject() != nullptr || run.Format().m_pFollowObj != nullptr;
}

// A mark alone takes the class of whatever text joins it.
bool IsBareParagraphMark(const CSentence& run) {
  const std::string& text = run.GetSenText();
  // A cell takes two bytes, so a size of 2 means that no text follows the mark.
  return text.size() == 2 && text[0] == '\r';
}

}  // namespace

bool SameFormatRecords(const SenAttrib& a, bool aSingleByte, const SenAttrib& b, bool bSingleByte) {
  return a == b && aSingleByte == bSingleByte;
}

bool CanJoinRun(const CSentence& run, const SenAttrib& format, bool singleByte) {
  return run.Format() == format && IsSingleByteChar(run.GetSenText()) == singleByte;
}

bool SameRunFormat(const CSentence& a, const CSentence& b) {
  // Tested before the formats, because two runs that follow the same object can have equal
  // formats.
  if (HoldsObject(a) || HoldsObject(b)) return false;
  if (!(a.Format() == b.Format())) return false;
  if (IsBareParagraphMark(a) || IsBareParagraphMark(b)) return true;
  return IsSingleByteChar(a.GetSenText()) == IsSingleByteChar(b.GetSenText());
}
