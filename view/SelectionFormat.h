#pragma once
// The format guard and the two paths that every format command and setter of
// the view goes through: nothing under read-only protection, under form fill
// only inside an active object; with the text tool the text selection (or the
// typing format) changes, otherwise the selected objects do, each change one
// undo step.

#include <functional>

#include "platform/Types.h"

class CBasicObj;
class CTableView;
class CTextTool;

// Read only, or form fill without an active first selected object.
bool RefusesFormat(const CTableView& view);

enum class FormatReach {
  kTextOrObjects,       // the text selection with the text tool, else every selected object
  kTextAndFirstObject,  // the text selection with the text tool, and the first selected object too
  kTextOrFirstObject,   // the text selection with the text tool, else the first selected object
};
enum class TextUndo {
  kCharFormat,  // the selected range's character format is recorded first
  kByTool,      // the tool's change records itself
};

struct SFormatChange {
  std::function<void(CTextTool&)> onText;
  std::function<void(CBasicObj&)> onObject;
  FormatReach reach = FormatReach::kTextOrObjects;
  TextUndo textUndo = TextUndo::kCharFormat;
};

// The guard, then the change to its targets, a text object after its own
// record, all as one undo step; false when the guard refused.
bool FormatSelection(CTableView& view, const SFormatChange& change);

// The text tool when it is current, else null.
CTextTool* CurrentTextTool(CTableView& view);

// Where a pasted or inserted thing goes: the caret's point with the text tool
// (0, 0 without a caret object), else the drawing tools' last press.
CPoint CaretOrPressPoint(CTableView& view);
