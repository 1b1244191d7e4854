// Find and replace in the body text: the search window of one column, the
// search over the chain with its wrap rule, and the replacements, each of
// which files an undo record.

#include <algorithm>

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

bool CTextTool::FindInTextObj(CViewServices* view, int id, const std::string& text, bool matchCase) {
  CWorkForm* form = WorkFormOf(view);
  CTextObj* column = ColumnOf(view, id);
  if (form == nullptr || column == nullptr || text.empty()) return false;
  int base = GetLinearIndex(view, ChainPos{id, kTextStart});
  if (base < 0) return false;
  std::string window;
  if (const CTextObj* previous = id > 0 ? ColumnOf(view, id - 1) : nullptr; previous != nullptr && previous->HoldsRows()) {
    window = previous->GetLastRow()->GetCellText();
    base -= int(window.size());
  }
  window += column->GetCellText();
  if (const CTextObj* next = id < form->GetMaxColumnId() ? ColumnOf(view, id + 1) : nullptr;
      next != nullptr && next->HoldsRows()) {
    window += next->GetFirstRow()->GetCellText();
  }
  if (window.empty()) return false;
  std::string pattern = text;
  TextToCells(pattern);
  const int caret = GetLinearIndex(view, Caret());
  const int from = caret - base >= 0 && caret - base <= int(window.size()) ? caret - base : 0;
  const size_t at = FindAtCellBoundary(CellSearchForm(std::move(window), matchCase),
                                       CellSearchForm(pattern, matchCase), size_t(from));
  if (at == std::string::npos) return false;
  CancelSelection(view, true);
  SetAnchorIndex(view, base + int(at));
  SetCaretIndex(view, base + int(at) + int(pattern.size()));
  SetExtent(Caret());
  CTextObj* caretColumn = GetCaretTextObj(view);
  ShowColumnPage(view, caretColumn);
  if (view != nullptr) {
    if (caretColumn != nullptr) view->InvalidateObject(caretColumn, 0);
    view->EnsureVisible(nullptr);
  }
  return true;
}

bool CTextTool::FindFromCaret(CViewServices* view, const std::string& text, bool matchCase, Wrap wrap) {
  CWorkForm* form = WorkFormOf(view);
  if (form == nullptr || text.empty()) return false;
  const int caretId = std::max(0, m_nCaretId);
  for (int id = caretId; id <= form->GetMaxColumnId(); ++id) {
    if (FindInTextObj(view, id, text, matchCase)) return true;
  }
  // The part of the caret's column before the caret is not searched again.
  if (wrap == Wrap::kNo || caretId == 0) return false;
  CancelSelection(view, true);
  SetCaret(view, ChainPos{0, kTextStart});
  for (int id = 0; id < caretId; ++id) {
    if (FindInTextObj(view, id, text, matchCase)) return true;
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
