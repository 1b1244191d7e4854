/*
 * Gathers from a run's format and cell text the values that width measuring needs, deriving line
 * height and text class on the way.
 */
#include "text/MeasureRun.h"

#include "model/BasicObj.h"
#include "base/CellText.h"
#include "base/FontSize.h"
#include "platform/Types.h"
#include "text/SenAttrib.h"

int RunLineHeight(const SenAttrib& format) {
  if (format.m_pFollowObj != nullptr) {
    CRect bound = format.m_pFollowObj->GetBoundRect();
    return (bound.bottom - bound.top) * 10;
  }
  int height = FontSizeToHeight(format.m_nFontSize);
  // The reduction applies after the size code is converted, so a height of 400 becomes 300.
  if (format.m_nScript == kScriptSuper || format.m_nScript == kScriptSub) height = MulDiv(height, 75, 100);
  return height;
}

int RunTextClass(const std::string& cells, int singleByteFlag) {
  if (cells.empty()) return 0;
  // A line feed takes two bytes here, the character and a zero, and its class comes from the
  // caller's flag instead of the text.
  if (cells.size() == 2 && cells[0] == '\n' && cells[1] == 0) return singleByteFlag;
  return IsSingleByteChar(cells) ? 1 : 0;
}

CMeasureRun MakeMeasureRun(const SenAttrib& format, const std::string& cells, int singleByteFlag) {
  CMeasureRun run;
  run.face = format.m_strFaceName;
  run.textClass = RunTextClass(cells, singleByteFlag);
  run.lineHeight = RunLineHeight(format);
  run.weight = format.m_nWeight;
  run.italic = format.m_nItalic != 0 ? 1 : 0;
  run.charScale = format.m_nCharScale;
  run.charSpacing = format.m_nCharSpacing;
  if (format.m_pFollowObj != nullptr) {
    CRect bound = format.m_pFollowObj->GetBoundRect();
    // The width stays in the rectangle's own unit, while RunLineHeight multiplies the height by
    // 10.
    run.followObjWidth = bound.right - bound.left;
  }
  return run;
}
