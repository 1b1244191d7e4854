// Find and replace inside one text object, as the table's find and replace
// step through their cells: the search from the caret, the replacement of the
// selection or of a range, the replacement of the whole text, and the move of
// leading rows to another object.

#include <algorithm>
#include <string>

#include "base/CellText.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "text/CellSearch.h"
#include "text/TextObj.h"

namespace {
const TextPos kTextStart{0, 0, 0};
}  // namespace

void CTextObj::RecordEditOrForget(CViewServices* view) {
  if (view == nullptr) return;
  if (IsChained()) {
    // Body text is recorded only by the text tool, by indexes over the
    // chain; an edit it did not record would leave those records wrong.
    view->UndoManager().ClearUndo();
    view->UndoManager().ClearRedo();
  } else {
    view->UndoManager().RecordTextObj(UndoMode::NewEdit, this);
  }
}

int CTextObj::FindText(CViewServices* view, const std::string& text, bool matchCase) {
  if (m_rows.empty()) return 0;
  if (!IsActive()) {
    Activate(view);
    SetCaretPosition(kTextStart);
    ForgetSelection();
  }
  std::string pattern = text;
  TextToCells(pattern);
  // From the end of the highlight, so that repeated searches step on.
  const TextPos& painted = Edit().lastPainted;
  const int from = std::max(0, PosToIndex(HasSelection() && !painted.IsNone() ? painted : m_caret));
  const size_t at = FindAtCellBoundary(CellSearchForm(GetCellText(), matchCase), CellSearchForm(pattern, matchCase),
                                       size_t(from));
  if (at == std::string::npos) {
    EndEdit(view);
    SetActive(view, 0);
    return 0;
  }
  ClearSelectionMarks(view, true);
  const TextPos end = IndexToPos(int(at + pattern.size()));
  SetCaretPosition(end);
  EditState().anchor = IndexToPos(int(at));
  EditState().lastPainted = end;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->EnsureVisible(nullptr);
  }
  return 1;
}

int CTextObj::ReplaceRange(CViewServices* view, const TextPos& start, const TextPos& end, const std::string& cells,
                           const RowAttrib* para, const SenAttrib* format) {
  // Inserting at a range that is not there would put text where nobody asked.
  if (!IsValidPos(start) || !IsValidPos(end)) return 0;
  const TextPos first = std::min(start, end);
  DeleteRange(view, start, end, nullptr);
  return InsertString(view, first, cells, para, format);
}

int CTextObj::ReplaceSelection(CViewServices* view, const std::string& text) {
  if (!IsActive() || !HasSelection()) return 0;
  RecordEditOrForget(view);
  std::string cells = text;
  TextToCells(cells);
  const TextPos end = Edit().lastPainted.IsNone() ? m_caret : Edit().lastPainted;
  const TextPos first = std::min(Edit().anchor, end);
  const int index = PosToIndex(first);
  const int inserted = ReplaceRange(view, Edit().anchor, end, cells, nullptr, nullptr);
  Reflow(view, 0, false);
  // The replacement stays selected, the caret at its end, so that typing
  // replaces it again and the next search starts after it.
  EditState().anchor = IndexToPos(index);
  PlaceCaretAtIndex(index + inserted);
  EditState().lastPainted = m_caret;
  if (view != nullptr) view->InvalidateObject(this, 0);
  return 1;
}

int CTextObj::ReplaceWholeTextIf(CViewServices* view, const std::string& find, const std::string& replacement,
                                 bool matchCase, bool wholeText) {
  if (m_rows.empty()) return 1;
  if (!wholeText) return ReplaceAllInObject(view, find, replacement, matchCase).replaced > 0 ? 1 : 0;
  const std::string current = GetText();
  const bool same = matchCase ? current == find : UpperCased(current) == UpperCased(find);
  if (!same) return 0;
  RecordEditOrForget(view);
  // Setting an empty text changes nothing; the whole text is to go.
  if (replacement.empty()) {
    ClearText(view);
  } else {
    SetText(view, replacement);
  }
  return 1;
}

void CTextObj::MoveLeadingRowsTo(CTextObj& target, int count) {
  if (&target == this) return;
  for (int moved = std::min(count, GetRowCount()); moved > 0; --moved) {
    std::unique_ptr<CTextRow> taken;
    RemoveRow(GetRow(0), false, &taken);
    target.AppendRow(std::move(taken));
  }
}
