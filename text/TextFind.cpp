/*
 * Searches and replaces in the cell text of one text object. Search and replacement strings pass
 * through TextToCells, matches are byte offsets into the cell text, and IndexToPos and PosToIndex
 * translate between these and row positions. FindText leaves its match in the anchor and
 * lastPainted, where ReplaceSelection picks it up and exchanges it through ReplaceRange.
 * ReplaceAllInObject works from offsets and needs no selection, and ReplaceWholeTextIf falls back
 * on it when the whole text is not asked for.
 */
#include "text/TextFind.h"

#include <algorithm>
#include <string>

#include "base/CellText.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "text/CellSearch.h"
#include "text/TextEditor.h"
#include "text/TextObj.h"

namespace {
const TextPos kTextStart{0, 0, 0};
}  // namespace

int CTextFind::FindText(CViewServices* view, const std::string& text, bool matchCase) {
  if (Text().LaidRows().empty()) return 0;
  // An inactive object is searched from its beginning, whatever caret or selection it had before.
  if (!Text().IsActive()) {
    Text().Activate(view);
    Text().SetCaretPosition(kTextStart);
    Text().ForgetSelection();
  }
  std::string pattern = text;
  TextToCells(pattern);
  // From the end of the highlight, so that repeated searches step on.
  const TextPos& painted = Text().Edit().lastPainted;
  // A negative index would turn into a huge size_t in the search below, so it is raised to 0.
  const int from =
      std::max(0, Text().PosToIndex(Text().HasSelection() && !painted.IsNone() ? painted : Text().CaretPos()));
  // The offset is found in the search form but used on the text itself, which holds only while the
  // form keeps the byte length.
  const size_t at = FindAtCellBoundary(CellSearchForm(Text().GetCellText(), matchCase),
                                       CellSearchForm(pattern, matchCase), size_t(from));
  if (at == std::string::npos) {
    Text().EndEdit(view);
    Text().SetActive(view, 0);
    return 0;
  }
  Text().ClearSelectionMarks(view, true);
  // A match at 4 of a pattern of 3 bytes is selected from 4 to 7, and the next search starts at 7.
  const TextPos end = Text().IndexToPos(int(at + pattern.size()));
  Text().SetCaretPosition(end);
  Text().EditState().anchor = Text().IndexToPos(int(at));
  Text().EditState().lastPainted = end;
  if (view != nullptr) {
    view->InvalidateObject(&Text(), 0);
    view->EnsureVisible(nullptr);
  }
  return 1;
}

int CTextFind::ReplaceRange(CViewServices* view, const TextPos& start, const TextPos& end, const std::string& cells,
                           const RowAttrib* para, const SenAttrib* format) {
  // Inserting at a range that is not there would put text where nobody asked.
  if (!Text().IsValidPos(start) || !Text().IsValidPos(end)) return 0;
  // The ends may come in either order; the lesser one still marks the gap after the deletion.
  const TextPos first = std::min(start, end);
  Text().DeleteRange(view, start, end, nullptr);
  return Text().InsertString(view, first, cells, para, format);
}

int CTextFind::ReplaceSelection(CViewServices* view, const std::string& text) {
  if (!Text().IsActive() || !Text().HasSelection()) return 0;
  CTextEditor(Text()).RecordEditOrForget(view);
  std::string cells = text;
  TextToCells(cells);
  const TextPos end = Text().Edit().lastPainted.IsNone() ? Text().CaretPos() : Text().Edit().lastPainted;
  const TextPos first = std::min(Text().Edit().anchor, end);
  // Kept as an offset because the edit and the reflow can change rows and runs. With index 10 and
  // 4 bytes inserted, the selection afterwards runs from 10 to 14.
  const int index = Text().PosToIndex(first);
  const int inserted = ReplaceRange(view, Text().Edit().anchor, end, cells, nullptr, nullptr);
  Text().Reflow(view, 0, false);
  // The replacement stays selected, the caret at its end, so that typing
  // replaces it again and the next search starts after it.
  Text().EditState().anchor = Text().IndexToPos(index);
  CTextEditor(Text()).PlaceCaretAtIndex(index + inserted);
  Text().EditState().lastPainted = Text().CaretPos();
  if (view != nullptr) view->InvalidateObject(&Text(), 0);
  return 1;
}

int CTextFind::ReplaceWholeTextIf(CViewServices* view, const std::string& find, const std::string& replacement,
                                 bool matchCase, bool wholeText) {
  if (Text().LaidRows().empty()) return 1;
  if (!wholeText) return ReplaceAllInObject(view, find, replacement, matchCase).replaced > 0 ? 1 : 0;
  const std::string current = Text().GetText();
  const bool same = matchCase ? current == find : UpperCased(current) == UpperCased(find);
  if (!same) return 0;
  CTextEditor(Text()).RecordEditOrForget(view);
  // Setting an empty text changes nothing; the whole text is to go.
  if (replacement.empty()) {
    Text().ClearText(view);
  } else {
    Text().SetText(view, replacement);
  }
  return 1;
}

CTextFind::SReplaceResult CTextFind::ReplaceAllInObject(CViewServices* view, const std::string& find,
                                                      const std::string& replace, bool matchCase) {
  SReplaceResult result;
  std::string findCells = find;
  TextToCells(findCells);
  std::string replaceCells = replace;
  TextToCells(replaceCells);
  if (findCells.empty()) return result;
  const std::string pattern = CellSearchForm(findCells, matchCase);
  size_t at = FindAtCellBoundary(CellSearchForm(Text().GetCellText(), matchCase), pattern, 0);
  // Leaves before the snapshot, so a search without a match records no undo step.
  if (at == std::string::npos) return result;
  CTextEditor(Text()).RecordUndoSnapshot(view);
  while (at != std::string::npos) {
    // Tested with a further match in hand: exactly 100 matches end with stoppedEarly false, a
    // 101st sets it.
    if (result.replaced == kMaxReplacements) {
      result.stoppedEarly = true;
      break;
    }
    const int index = int(at);
    Text().DeleteIndexRange(view, index, index + int(findCells.size()));
    const TextPos pos = Text().IndexToPos(index);
    const int inserted = Text().InsertString(view, pos, replaceCells, nullptr, nullptr);
    ++result.replaced;
    // Goes on behind the inserted text, so replacing "a" by "aa" does not find its own result and
    // loop. The text is read anew because the edit has shifted the offsets.
    at = FindAtCellBoundary(CellSearchForm(Text().GetCellText(), matchCase), pattern, size_t(index + inserted));
  }
  Text().Reflow(view, 0, false);
  return result;
}
