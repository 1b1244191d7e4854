/*
 * Decides whether a format change is allowed and carries it to the text selection, the selected
 * objects or both. FormatSelection asks RefusesFormat first, opens one undo step, runs the text
 * callback if the text tool is current, and then picks objects by the requested reach.
 * CaretOrPressPoint uses the same test for the text tool to find where new content goes.
 */
#include "view/SelectionFormat.h"

#include <vector>

#include "model/BasicObj.h"
#include "model/DrawTool.h"
#include "model/UndoManager.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {
constexpr int kReadOnly = 1;
constexpr int kFormFill = 2;

// Only text objects are recorded here, and before the change, so that the record holds the old
// state. Other objects go straight to the callback.
void RecordAndChange(CTableView& view, CBasicObj& obj, const std::function<void(CBasicObj&)>& change) {
  if (dynamic_cast<CTextObj*>(&obj) != nullptr) view.UndoManager().RecordTextObj(UndoMode::NewEdit, &obj);
  change(obj);
}
}  // namespace

bool RefusesFormat(const CTableView& view) {
  const int protect = view.GetProtectMode();
  if (protect == kReadOnly) return true;
  const CBasicObj* first = view.GetFirstSelected();
  // Under form fill an empty selection is refused as well.
  return protect == kFormFill && (first == nullptr || first->IsActive() == 0);
}

CTextTool* CurrentTextTool(CTableView& view) {
  return view.IsTextMode() ? static_cast<CTextTool*>(view.GetTextTool()) : nullptr;
}

bool FormatSelection(CTableView& view, const SFormatChange& change) {
  if (RefusesFormat(view)) return false;
  // Lives until the function returns, so the records of text and objects alike fall into one step.
  CUndoStepScope step(view.UndoManager());
  CTextTool* tool = CurrentTextTool(view);
  if (tool != nullptr) {
    if (change.textUndo == TextUndo::kCharFormat && tool->HasNonEmptySelection(&view))
      view.UndoManager().RecordCharFormat(UndoMode::NewEdit, tool->GetCaretIndex(&view), tool->GetAnchorIndex(&view));
    // Runs without a text selection too; then no character format is recorded first.
    change.onText(*tool);
  }
  // kTextAndFirstObject gets here even after the text was changed; kTextOrFirstObject only without
  // the text tool.
  const bool firstOnly = change.reach == FormatReach::kTextAndFirstObject ||
                         (change.reach == FormatReach::kTextOrFirstObject && tool == nullptr);
  if (firstOnly) {
    if (CBasicObj* first = view.GetFirstSelected()) RecordAndChange(view, *first, change.onObject);
  } else if (tool == nullptr && change.reach == FormatReach::kTextOrObjects) {
    // A copy: a setter may change the selection it walks.
    for (CBasicObj* obj : std::vector<CBasicObj*>(view.Selection())) RecordAndChange(view, *obj, change.onObject);
  }
  return true;
}

CPoint CaretOrPressPoint(CTableView& view) {
  if (CTextTool* tool = CurrentTextTool(view)) {
    CTextObj* column = tool->GetCaretTextObj(&view);
    if (column == nullptr) return {0, 0};
    const CPoint caret = column->PosToPoint(&view, tool->GetToolCaret());
    // PosToPoint answers relative to the text object, so its left and top are added.
    return {caret.x + column->GetLeft(), caret.y + column->GetTop()};
  }
  return CDrawTool::s_ptDown;
}
