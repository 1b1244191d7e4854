#pragma once
// Quick input in a text object: the hover side of auto instructions, setting
// an instruction on the selection, the choice from a quick-input menu, and
// the conversion of a "MENU" instruction into its editable brace text and back.

#include <string>

#include "text/TextHandle.h"
#include "platform/Types.h"
#include "text/TextPos.h"

class CTextObj;
class CViewServices;

class CTextQuickInput : private CTextHandle {
 public:
  explicit CTextQuickInput(CTextObj& text) : CTextHandle(text) {}

  // Over a run with an instruction: the hand cursor and its tip (mode 1), or
  // the instruction run (mode 0); over a revised run its tip. 0 elsewhere, so
  // that plain text keeps the I-beam.
  int OnHover(CViewServices* view, int mode, CPoint point);
  // Applies the instruction to the selection of an active object.
  void SetAutoCommand(CViewServices* view, std::string command);
  // At a "MENU" run: the item replaces the runs of that instruction and
  // keeps it. Otherwise the item of the drop-down list replaces or extends
  // the text.
  void OnMacroMenu(CViewServices* view, int item);
  // Converts between a "MENU" instruction and its editable "{a,b}" text.
  void ShowMacroMenu(CViewServices* view);
  // An undo record, then the item replaces the text or is appended.
  void ApplyQuickInputItem(CViewServices* view, const std::string& item);

 private:
  // The runs around `pos` carrying the instruction of the run there.
  int FindInstructionExtent(const TextPos& pos, TextPos& start, TextPos& end) const;
  // From the "{" before the position to just after the "}" after it.
  int FindBraceExtent(int row, int run, int offset, TextPos& start, TextPos& end) const;
  // The caret after a text change made at a menu: the text tool follows,
  // then one cell forward.
  void FinishMenuReplace(CViewServices* view, const TextPos& start);
};
