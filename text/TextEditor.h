#pragma once
// The editing operations of one text object: copies of runs, rows built from
// text and inserted at a position, deletion of ranges, and typing with its
// keys. Inserted text is first built as rows, the row at the insertion point
// is split there and the new rows go between the halves; the reflow that
// follows packs everything into lines again.

#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "text/TextHandle.h"
#include "text/TextPos.h"

class CTextObj;
class CTextRow;
class CViewServices;
class RowAttrib;
class SenAttrib;

// The first-line indent, in characters, of every paragraph a break starts in
// any text of the process; 2 at load.
int16_t GetParagraphBreakIndent();
void SetParagraphBreakIndent(int16_t indent);

class CTextEditor : private CTextHandle {
 public:
  explicit CTextEditor(CTextObj& text) : CTextHandle(text) {}
  static const CTextEditor Of(const CTextObj& text) { return CTextHandle::Of<CTextEditor>(text); }

  // ---- copies and insertion ----
  // Appends rows holding copies of the runs between two positions.
  void CopyRangeRuns(CViewServices* view, const TextPos& start, const TextPos& end,
                     std::vector<std::unique_ptr<CTextRow>>& rows) const;
  void CopyAllRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const;
  // Takes the rows (the array is emptied) and answers the bytes inserted.
  // Nothing is laid out.
  int InsertObjectsAt(CViewServices* view, const TextPos& pos, std::vector<std::unique_ptr<CTextRow>>& rows);
  // Null formats: those at the position.
  int InsertString(CViewServices* view, const TextPos& pos, const std::string& cells, const RowAttrib* para,
                   const SenAttrib* format);
  int InsertFormattedText(CViewServices* view, const TextPos& pos, const std::string& plain, const RowAttrib& para,
                          const SenAttrib& format);
  int InsertTextAt(CViewServices* view, const TextPos& pos, const std::string& plain);
  int PrependText(CViewServices* view, const std::string& plain);
  int AppendText(CViewServices* view, const std::string& plain);
  int InsertTextAtIndex(CViewServices* view, int index, const std::string& plain);
  void SetText(CViewServices* view, const std::string& plain);
  // The formats that text inserted at the position takes.
  RowAttrib ParaFormatAt(const TextPos& pos) const;
  SenAttrib CharFormatAt(const TextPos& pos) const;
  // Marks new runs inserted by the document's reviewer while revisions are
  // tracked in chained text.
  void MarkInsertedRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const;

  // ---- the rows handed out and back whole ----
  // As ClearText, but the rows come back to the caller instead of being
  // deleted, without a parent, so that they may outlive the object.
  std::vector<std::unique_ptr<CTextRow>> TakeText(CViewServices* view);
  // The rows become the whole text as they stand (no reflow); the rows held
  // before come back as TakeText gives them.
  std::vector<std::unique_ptr<CTextRow>> SwapRows(std::vector<std::unique_ptr<CTextRow>> rows);

  // ---- deletion ----
  void DeleteInRow(CViewServices* view, const TextPos& start, const TextPos& end,
                   std::vector<std::unique_ptr<CTextRow>>* removed);
  void DeleteRange(CViewServices* view, const TextPos& start, const TextPos& end,
                   std::vector<std::unique_ptr<CTextRow>>* removed);
  void DeleteIndexRange(CViewServices* view, int from, int to);
  void DeleteSelectedText(CViewServices* view);
  // Counted in characters; the last two count from after a leading paragraph mark.
  void DeleteCharRange(CViewServices* view, int fromChar, int toChar);
  void DeleteLeadingChars(CViewServices* view, int count);
  void DeleteCharsToEnd(CViewServices* view, int fromChar);
  void DeleteCharsAt(CViewServices* view, int fromChar, int count);

  // ---- typing and keys ----
  void InsertText(CViewServices* view, std::string cells, UINT repeat, UINT flags);
  void InsertTab(CViewServices* view);
  void BreakParagraph(CViewServices* view);
  void DeleteNextChar(CViewServices* view);
  void DeletePrevChar(CViewServices* view);
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags);

  // ---- the caret and undo around an edit ----
  // The caret at a character index, keeping its row at a row boundary.
  void PlaceCaretAtIndex(int index);
  void TakeTypingFormatAtCaret();
  // A snapshot of a free object for undo, before it changes.
  void RecordUndoSnapshot(CViewServices* view);
  // A whole-object undo record of free text; in body text, which only the
  // text tool records, both undo lists are emptied instead.
  void RecordEditOrForget(CViewServices* view);

 private:
  // Rows built from cell text in the formats given.
  static std::vector<std::unique_ptr<CTextRow>> BuildRows(CViewServices* view, const std::string& cells,
                                                          const RowAttrib& para, const SenAttrib& format);
  // The common start of Delete and Backspace: -1 nothing to delete, 1 the
  // selection went, 0 a character is to go.
  int BeginCharDeletion(CViewServices* view);
};
