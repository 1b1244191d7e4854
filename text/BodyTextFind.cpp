// Find and replace in the body text: the search window of one column, the
// search over the chain with its wrap rule, and the replacements, each of
// which files an undo record.

#include <algorithm>
#include <string_view>

#include "base/CellText.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/MessageBox.h"
#include "text/CellSearch.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/TextTool.h"

namespace {
constexpr int kReplaceDoneMessage = 41544;  // 替换完毕!
const TextPos kTextStart{0, 0, 0};
}  // namespace

// ---- finding ----

const CTextTool::SColumnCells& CTextTool::ColumnCells(const CTextObj& column) const {
  const size_t id = size_t(std::max(0, column.GetChainId()));
  if (m_columnCells.size() <= id) m_columnCells.resize(id + 1);
  SColumnCells& kept = m_columnCells[id];
  if (kept.column != &column || kept.stamp != column.GetTextStamp()) {
    kept.column = &column;
    kept.stamp = column.GetTextStamp();
    kept.cells.clear();
    kept.cells.reserve(size_t(column.GetLength()));
    kept.rowStarts.clear();
    kept.runStarts.clear();
    kept.rowFirstRun.clear();
    for (int r = 0; r < column.GetRowCount(); ++r) {
      kept.rowStarts.push_back(int(kept.cells.size()));
      kept.rowFirstRun.push_back(int(kept.runStarts.size()));
      for (const auto& run : column.GetRow(r)->Runs()) {
        kept.runStarts.push_back(int(kept.cells.size()));
        kept.cells += run->GetSenText();
      }
    }
    kept.rowFirstRun.push_back(int(kept.runStarts.size()));
  }
  return kept;
}

namespace {
// Where run k of the kept cells starts; past the last run, the cells' end.
int RunStart(const std::vector<int>& runStarts, const std::string& cells, int k) {
  return size_t(k) < runStarts.size() ? runStarts[size_t(k)] : int(cells.size());
}
}  // namespace

// The column's IndexToPos over the kept starts: a boundary between runs or
// rows is the end of the earlier one.
TextPos CTextTool::KeptPosAtIndex(const SColumnCells& kept, int index) {
  if (kept.rowStarts.empty()) return TextPos{0, 0, 0};
  const auto after = std::lower_bound(kept.rowStarts.begin(), kept.rowStarts.end(), index);
  const int r = std::max(0, int(after - kept.rowStarts.begin()) - 1);
  const int first = kept.rowFirstRun[size_t(r)];
  const int end = kept.rowFirstRun[size_t(r) + 1];
  if (first == end) return TextPos{r, 0, 0};
  // The first run that ends at or after the index.
  const auto next = std::lower_bound(kept.runStarts.begin() + first + 1, kept.runStarts.begin() + end, index);
  const int k = int(next - kept.runStarts.begin()) - 1;
  const int length = RunStart(kept.runStarts, kept.cells, k + 1) - kept.runStarts[size_t(k)];
  return TextPos{r, k - first, std::min(index - kept.runStarts[size_t(k)], length)};
}

// The column's PosToIndex over the kept starts.
int CTextTool::KeptIndexAtPos(const CTextObj& column, const SColumnCells& kept, const TextPos& pos) {
  if (pos.row < 0 || size_t(pos.row) >= kept.rowStarts.size()) return column.PosToIndex(pos);
  const int first = kept.rowFirstRun[size_t(pos.row)];
  const int count = kept.rowFirstRun[size_t(pos.row) + 1] - first;
  return RunStart(kept.runStarts, kept.cells, first + std::clamp(pos.run, 0, count)) + pos.offset;
}

TextPos CTextTool::KeptEndPos(const CTextObj& column) const {
  const size_t id = size_t(column.GetChainId());
  if (id < m_columnCells.size()) {
    const SColumnCells& kept = m_columnCells[id];
    if (kept.column == &column && kept.stamp == column.GetTextStamp() && !kept.rowStarts.empty()) {
      const int lastRow = int(kept.rowStarts.size()) - 1;
      const int runs = kept.rowFirstRun[size_t(lastRow) + 1] - kept.rowFirstRun[size_t(lastRow)];
      if (runs == 0) return TextPos{lastRow, 0, 0};
      return TextPos{lastRow, runs - 1, int(kept.cells.size()) - kept.runStarts.back()};
    }
  }
  return column.GetEndPos();
}

bool CTextTool::FindInTextObj(CViewServices* view, int id, const std::string& text, bool matchCase) {
  return FindInColumn(view, Spans(view), id, text, matchCase);
}

bool CTextTool::FindInColumn(CViewServices* view, const std::vector<SColumnSpan>& spans, int id,
                             const std::string& text, bool matchCase) {
  // The kept spans name the columns without a walk over the pages.
  auto columnAt = [&spans](int i) {
    return i >= 0 && size_t(i) < spans.size() ? const_cast<CTextObj*>(spans[size_t(i)].column) : nullptr;
  };
  CTextObj* column = columnAt(id);
  if (column == nullptr || text.empty()) return false;
  // Positions are worked out inside the window's three columns: a find
  // then costs no conversion over the whole chain.
  const CTextObj* previous = columnAt(id - 1);
  if (previous != nullptr && !previous->HoldsRows()) previous = nullptr;
  const CTextObj* next = columnAt(id + 1);
  if (next != nullptr && !next->HoldsRows()) next = nullptr;
  // Sized first: the references below must survive the next column's entry.
  if (m_columnCells.size() < spans.size()) m_columnCells.resize(spans.size());
  const SColumnCells& own = ColumnCells(*column);
  const SColumnCells* before = previous != nullptr ? &ColumnCells(*previous) : nullptr;
  const SColumnCells* after = next != nullptr ? &ColumnCells(*next) : nullptr;
  // The previous column's last row and the next column's first row.
  const std::string_view head =
      before != nullptr ? std::string_view(before->cells).substr(size_t(before->rowStarts.back())) : std::string_view();
  const std::string_view tail =
      after != nullptr ? std::string_view(after->cells)
                             .substr(0, after->rowStarts.size() > 1 ? size_t(after->rowStarts[1]) : std::string::npos)
                       : std::string_view();
  const int headLength = int(head.size());
  const int headStart = before != nullptr ? int(before->cells.size()) - headLength : 0;
  const int ownEnd = headLength + int(own.cells.size());
  const int windowLength = ownEnd + int(tail.size());
  if (windowLength == 0) return false;

  int from = -1;
  const ChainPos caret = Caret();
  if (caret.id == id) {
    from = headLength + KeptIndexAtPos(*column, own, caret.pos);
  } else if (previous != nullptr && caret.id == id - 1) {
    from = KeptIndexAtPos(*previous, *before, caret.pos) - headStart;
  } else if (next != nullptr && caret.id == id + 1) {
    from = ownEnd + KeptIndexAtPos(*next, *after, caret.pos);
  }
  if (from < 0 || from > windowLength) from = 0;

  std::string pattern = text;
  TextToCells(pattern);
  // The search form changes only single-byte letters; a pattern without
  // any matches the same in the text as it stands, which spares copying it.
  size_t at = std::string::npos;
  if (!matchCase && CellsHoldLetters(pattern)) {
    at = FindAcrossSeams(CellSearchForm(std::string(head), false), CellSearchForm(own.cells, false),
                         CellSearchForm(std::string(tail), false),
                         CellSearchForm(pattern, false), size_t(from));
  } else {
    at = FindAcrossSeams(head, own.cells, tail, pattern, size_t(from));
  }
  if (at == std::string::npos) return false;
  // An offset at a column's end stays in that column, as linear indexes do.
  auto positionAt = [&](int offset) {
    if (previous != nullptr && offset <= headLength) return ChainPos{id - 1, KeptPosAtIndex(*before, headStart + offset)};
    if (next == nullptr || offset <= ownEnd) return ChainPos{id, KeptPosAtIndex(own, offset - headLength)};
    return ChainPos{id + 1, KeptPosAtIndex(*after, offset - ownEnd)};
  };
  CancelSelection(view, true);
  SetAnchor(positionAt(int(at)));
  const ChainPos end = positionAt(int(at + pattern.size()));
  m_nCaretId = end.id;
  m_caret = end.pos;
  SetExtent(end);
  CTextObj* caretColumn = columnAt(end.id);
  ShowColumnPage(view, caretColumn);
  if (view != nullptr) {
    if (caretColumn != nullptr) view->InvalidateObject(caretColumn, 0);
    view->EnsureVisible(nullptr);
  }
  return true;
}

bool CTextTool::FindFromCaret(CViewServices* view, const std::string& text, bool matchCase, Wrap wrap) {
  if (WorkFormOf(view) == nullptr || text.empty()) return false;
  const int caretId = std::max(0, m_nCaretId);
  // The kept spans know the chain's columns without a walk over its pages.
  const std::vector<SColumnSpan>& spans = Spans(view);
  const int lastId = int(spans.size()) - 1;
  for (int id = caretId; id <= lastId; ++id) {
    if (FindInColumn(view, spans, id, text, matchCase)) return true;
  }
  // The part of the caret's column before the caret is not searched again.
  if (wrap == Wrap::kNo || caretId == 0) return false;
  CancelSelection(view, true);
  SetCaret(view, ChainPos{0, kTextStart});
  const std::vector<SColumnSpan>& wrapped = Spans(view);
  for (int id = 0; id < caretId; ++id) {
    if (FindInColumn(view, wrapped, id, text, matchCase)) return true;
  }
  return false;
}

bool CTextTool::FindText(CViewServices* view, const std::string& text, bool matchCase) {
  return FindFromCaret(view, text, matchCase, Wrap::kYes);
}

// ---- replacing ----

int CTextTool::ReplaceRange(CViewServices* view, const std::string& cells, const ChainPos& from, const ChainPos& to) {
  const ChainPos first = std::min(from, to);
  const ChainPos last = std::max(from, to);
  // Inserting at a range that is not there would put text where nobody asked.
  if (!IsValidPos(view, first) || !IsValidPos(view, last)) return 0;
  ChainPos formatAt = first;
  NormalizePos(view, formatAt, true);
  SenAttrib format = m_typingFormat;
  if (const CTextObj* column = ColumnOf(view, formatAt.id)) {
    const CTextRow* row = column->GetRow(formatAt.pos.row);
    if (const CSentence* run = row != nullptr ? row->GetSentence(formatAt.pos.run) : nullptr)
      format = run->GetCharFormat();
  }
  // New text is nobody's revision until the insertion marks it.
  format.SetEmendInfo(nullptr);
  const int start = GetLinearIndex(view, first);
  const int end = GetLinearIndex(view, last);
  TextRows removed;
  DeleteTextRange(view, first, last, &removed);
  const int inserted = InsertTextAtPos(view, first, cells, nullptr, &format);
  if (view == nullptr) return inserted;
  CUndoManager& undo = view->UndoManager();
  if (RowsLength(removed) == end - start) {
    undo.RecordTextEdit(UndoMode::NewEdit, start, start + inserted, start, RowsToObjects(removed));
  } else {
    // Index-based records must never apply to text that changed under them.
    undo.ClearUndo();
    undo.ClearRedo();
  }
  return inserted;
}

bool CTextTool::ReplaceSelectionAndFind(CViewServices* view, const std::string& find, const std::string& cells,
                                        bool matchCase, Wrap wrap) {
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  const int start = GetLinearIndex(view, first);
  const int inserted = ReplaceRange(view, cells, first, last);
  if (CTextObj* column = ColumnOf(view, first.id)) column->Reflow(view, std::max(0, first.pos.row), false);
  CancelSelection(view, false);
  SetCaretIndex(view, start + inserted);
  SetAnchorIndex(view, start);
  SetExtent(Caret());
  CTextObj* head = ColumnOf(view, Anchor().id);
  ShowColumnPage(view, head);
  if (view != nullptr) {
    if (head != nullptr) view->InvalidateObject(head, 0);
    view->EnsureVisible(nullptr);
  }
  return FindFromCaret(view, find, matchCase, wrap);
}

bool CTextTool::ReplaceNext(CViewServices* view, const std::string& find, const std::string& replacement,
                            bool matchCase, DoneMessage message) {
  if (!HasNonEmptySelection(view) && !FindText(view, find, matchCase)) return false;
  std::string cells = replacement;
  TextToCells(cells);
  if (ReplaceSelectionAndFind(view, find, cells, matchCase, Wrap::kYes)) return true;
  if (message == DoneMessage::kShow) AfxMessageBox(kReplaceDoneMessage, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  return false;
}

int CTextTool::ReplaceAll(CViewServices* view, const std::string& find, const std::string& replacement,
                          bool matchCase, DoneMessage message) {
  CancelSelection(view, true);
  SetCaretToDocStart(view);
  // Without wrapping the search only ever runs on after the text it has
  // just inserted, so a replacement holding the text to find still ends.
  if (!FindFromCaret(view, find, matchCase, Wrap::kNo)) return 0;
  std::string cells = replacement;
  TextToCells(cells);
  int replaced = 1;
  while (ReplaceSelectionAndFind(view, find, cells, matchCase, Wrap::kNo)) ++replaced;
  if (message == DoneMessage::kShow) AfxMessageBox(kReplaceDoneMessage, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  return replaced;
}
