/*
 * Moves text between a text object and the clipboard, as formatted rows with plain text beside
 * them. Copying builds the rows and leaves the text alone; cutting adds a deletion, and pasting
 * deletes a selection and then inserts. Both of these changes take an undo snapshot first and end
 * with a reflow, a repaint and a new caret.
 */
#include "text/TextClipboard.h"

#include "base/ClipboardText.h"
#include "model/ViewServices.h"
#include "platform/ArchiveException.h"
#include "text/FormatTextClipboard.h"
#include "text/TextEditor.h"
#include "text/TextObj.h"

namespace {

// Pasted plain paragraphs open with the new-paragraph indent.
constexpr int kPastedParagraphIndent = 2;

}  // namespace

void CTextClipboard::Copy(CViewServices* view) {
  if (Text().LaidRows().empty()) return;
  TextPos start{0, 0, 0};
  TextPos end = Text().GetEndPos();
  // An active object without a selection copies nothing, so the clipboard keeps what it held.
  if (Text().IsActive()) {
    if (!Text().HasNonEmptySelection()) return;
    Text().GetSelection(start, end, true);
    if (!Text().IsValidPos(start) || !Text().IsValidPos(end)) return;
  }
  std::vector<std::unique_ptr<CTextRow>> rows;
  Text().CopyRangeRuns(view, start, end, rows);
  PutFormatTextOnClipboard(rows, Text().GetRangeText(start, end));
}

void CTextClipboard::CopyAll(CViewServices* view) {
  if (Text().LaidRows().empty()) return;
  std::vector<std::unique_ptr<CTextRow>> rows;
  Text().CopyAllRuns(view, rows);
  PutFormatTextOnClipboard(rows, Text().GetText());
}

void CTextClipboard::Cut(CViewServices* view) {
  CTextEditor(Text()).RecordUndoSnapshot(view);
  // Copy must run before the deletion, as both work on the selection.
  Text().Copy(view);
  Text().DeleteSelectedText(view);
  Text().Reflow(view, 0, false);
  Text().InvalidateSelf(view);
  Text().RefreshCaret(view);
}

void CTextClipboard::Paste(CViewServices* view, int flag) {
  if (!Text().IsActive() ||
      !(Text().LaidRows().empty() ? Text().CaretPos() == TextPos{0, 0, 0} : Text().IsValidPos(Text().CaretPos())))
    return;
  // The clipboard is read before anything changes: a block that cannot be
  // read leaves the text, the selection and the undo history as they were.
  std::vector<std::unique_ptr<CTextRow>> rows;
  bool formatted = false;
  try {
    if (auto read = flag == kPastePlainText ? std::nullopt : GetFormatTextFromClipboard(view)) {
      rows = std::move(*read);
      formatted = true;
    }
  } catch (const CArchiveException&) {
    return;
  }
  std::string plain;
  // With nothing to insert, the method stops before the snapshot and the deletion, so the
  // selection stays.
  if (!formatted && GetClipboardText(plain) == 0) return;

  CTextEditor(Text()).RecordUndoSnapshot(view);
  if (Text().HasNonEmptySelection()) {
    Text().DeleteSelectedText(view);
  } else {
    Text().ClearSelectionMarks(view, false);
  }
  // Reflow moves text between rows, so the caret is remembered as a byte index: 10 before the
  // insertion and 6 bytes inserted put it at 16.
  const int index = std::max(0, Text().PosToIndex(Text().CaretPos()));
  int inserted = 0;
  if (formatted) {
    // Formatted rows are marked as revisions here; InsertFormattedText marks plain ones itself.
    CTextEditor(Text()).MarkInsertedRuns(view, rows);
    if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
    inserted = Text().InsertObjectsAt(view, Text().CaretPos(), rows);
  } else {
    RowAttrib para = CTextEditor(Text()).ParaFormatAt(Text().CaretPos());
    para.m_nFirstIndent = kPastedParagraphIndent;
    inserted =
        Text().InsertFormattedText(view, Text().CaretPos(), plain, para, CTextEditor(Text()).CharFormatAt(Text().CaretPos()));
  }
  Text().Reflow(view, 0, false);
  Text().InvalidateSelf(view);
  CTextEditor(Text()).PlaceCaretAtIndex(index + inserted);
  Text().CaretMoved(view);
  if (formatted && view != nullptr) view->SetCursor(CCursorId::System(IDC_IBEAM));
}
