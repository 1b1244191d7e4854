/*
 * Measures in two steps: Prepare loads the tables for one run, then Width looks up a cell by its
 * first byte.
 */
#include "text/CellMeter.h"

#include <algorithm>

#include "platform/Gb2312.h"
#include "text/MeasureRun.h"
#include "text/Sentence.h"
#include "text/TextMetrics.h"

void CCellMeter::Prepare(CViewServices* view, const CSentence& run) {
  const CMeasureRun measure = MakeMeasureRun(run.Format(), run.GetSenText(), run.GetSingleByteFlag());
  // A width of 12 becomes 120, a negative one 0.
  m_nFollowObjWidth = std::max(0, measure.followObjWidth) * 10;
  // Constructed only to fill the static tables Width reads.
  CTextMetrics metrics(view, measure);
}

int CCellMeter::Width(const std::string& cells, size_t offset) const {
  const auto first = uint8_t(cells[offset]);
  if (IsLeadByte(first)) return std::max(1, CTextMetrics::GetCellWidth());
  if (first >= 32) return std::max(1, CTextMetrics::SingleByteWidth(first));
  if (first == 22) return m_nFollowObjWidth;
  return 0;
}
