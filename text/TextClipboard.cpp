// Cut, copy and paste of a text object: formatted text as "Vexel FormatText"
// with its plain text beside it, and plain text from other programs.
#include "base/ClipboardText.h"
#include "model/ViewServices.h"
#include "platform/ArchiveException.h"
#include "text/FormatTextClipboard.h"
#include "text/TextObj.h"

namespace {

// Pasted plain paragraphs open with the new-paragraph indent.
constexpr int kPastedParagraphIndent = 2;

}  // namespace

void CTextObj::Copy(CViewServices* view) {
  if (m_rows.empty()) return;
  TextPos start{0, 0, 0};
  TextPos end = GetEndPos();
  if (IsActive()) {
    if (!HasNonEmptySelection()) return;
    GetSelection(start, end, true);
    if (!IsValidPos(start) || !IsValidPos(end)) return;
  }
  std::vector<std::unique_ptr<CTextRow>> rows;
  CopyRangeRuns(view, start, end, rows);
  PutFormatTextOnClipboard(rows, GetRangeText(start, end));
}

void CTextObj::CopyAll(CViewServices* view) {
  if (m_rows.empty()) return;
  std::vector<std::unique_ptr<CTextRow>> rows;
  CopyAllRuns(view, rows);
  PutFormatTextOnClipboard(rows, GetText());
}

void CTextObj::Cut(CViewServices* view) {
  RecordUndoSnapshot(view);
  Copy(view);
  DeleteSelectedText(view);
  Reflow(view, 0, false);
  InvalidateSelf(view);
  RefreshCaret(view);
}

void CTextObj::Paste(CViewServices* view, int) {
  if (!IsActive() || !(m_rows.empty() ? m_caret == TextPos{0, 0, 0} : IsValidPos(m_caret))) return;
  // The clipboard is read before anything changes: a block that cannot be
  // read leaves the text, the selection and the undo history as they were.
  std::vector<std::unique_ptr<CTextRow>> rows;
  bool formatted = false;
  try {
    if (auto read = GetFormatTextFromClipboard(view)) {
      rows = std::move(*read);
      formatted = true;
    }
  } catch (const CArchiveException&) {
    return;
  }
  std::string plain;
  if (!formatted && GetClipboardText(plain) == 0) return;

  RecordUndoSnapshot(view);
  if (HasNonEmptySelection()) {
    DeleteSelectedText(view);
  } else {
    ClearSelectionMarks(view, false);
  }
  const int index = std::max(0, PosToIndex(m_caret));
  int inserted = 0;
  if (formatted) {
    MarkInsertedRuns(view, rows);
    if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
    inserted = InsertObjectsAt(view, m_caret, rows);
  } else {
    RowAttrib para = ParaFormatAt(m_caret);
    para.m_nFirstIndent = kPastedParagraphIndent;
    inserted = InsertFormattedText(view, m_caret, plain, para, CharFormatAt(m_caret));
  }
  Reflow(view, 0, false);
  InvalidateSelf(view);
  PlaceCaretAtIndex(index + inserted);
  CaretMoved(view);
  if (formatted && view != nullptr) view->SetCursor(CCursorId::System(IDC_IBEAM));
}
