#pragma once
// The view's text tool: it edits a work sheet's body text, the one text that
// flows through the column text objects of all pages (chain ids 0, 1, ...),
// as one text. It keeps the caret, the selection anchor and the extent (the
// caret as the highlight last saw it) as (chain id, TextPos), converts them
// to linear indexes over the chain (byte offsets from the start of column 0)
// and back, and leaves what happens inside one column to the column.
//
// The tool is not entered in the tool registry; the view owns it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BodyTextTool.h"
#include "model/DrawTool.h"
#include "text/BodyTextRows.h"
#include "text/SenAttrib.h"
#include "text/TextPos.h"
#include "text/TextToolCaret.h"

class CBasicObj;
class CDC;
class CTablePage;
class CTextObj;
class CWorkForm;


// A body-text position: the chain id of a column and a place in it.
struct ChainPos {
  int id = -1;
  TextPos pos;
  bool IsNone() const { return id == -1 || pos.row == -1 || pos.run == -1 || pos.offset == -1; }
  friend auto operator<=>(const ChainPos&, const ChainPos&) = default;
};

class CTextTool : public CDrawTool, public ITextToolCaret, public ITextEditSwitches, public IBodyTextTool {
 public:
  static constexpr UINT kKeyBack = 8;
  static constexpr UINT kKeyTab = 9;
  static constexpr UINT kKeyEnter = 13;
  static constexpr UINT kKeyShift = 16;
  static constexpr UINT kKeyEnd = 35;
  static constexpr UINT kKeyHome = 36;
  static constexpr UINT kKeyLeft = 37;
  static constexpr UINT kKeyUp = 38;
  static constexpr UINT kKeyRight = 39;
  static constexpr UINT kKeyDown = 40;
  static constexpr UINT kKeyDelete = 46;
  // Key flags of mouse messages.
  static constexpr UINT kFlagLeftButton = 1;
  static constexpr UINT kFlagCtrl = 8;

  CTextTool() = default;

  // ---- what chained text and the model ask of the tool ----
  TextPos GetToolCaret() const override { return m_caret; }
  void SetToolCaret(int chainId, const TextPos& caret) override;
  bool IsOverwrite() const override;
  SIndexes SaveIndexes(CViewServices* view) override;
  void RestoreIndexes(CViewServices* view, const SIndexes& saved) override;
  void LeaveTextEdit(CViewServices* view) override;

  // ---- positions and indexes ----
  static CWorkForm* WorkFormOf(CViewServices* view);
  static CTextObj* ColumnOf(CViewServices* view, int id);
  // -1 when a component is unset or the id lies beyond the chain.
  int GetLinearIndex(CViewServices* view, const ChainPos& at) const;
  // A negative index gives none, one at or past the end the document end;
  // an index at a column's end stays in that column.
  ChainPos LinearIndexToPos(CViewServices* view, int index) const;
  ChainPos GetDocEndPos(CViewServices* view) const;
  bool IsValidPos(CViewServices* view, const ChainPos& at) const;
  // A position on a run boundary moves onto the run after it (forward) or
  // the run before it (backward).
  void NormalizePos(CViewServices* view, ChainPos& at, bool forward) const;
  // Unordered: (anchor, caret).
  void GetSelectionRange(ChainPos& first, ChainPos& last, bool ordered) const;
  bool HasSelection(CViewServices* view) const;
  // Anchor and caret differ.
  bool HasNonEmptySelection(CViewServices* view) const { return HasSelection(view) && Anchor() != Caret(); }
  int GetCaretIndex(CViewServices* view) const;
  int GetAnchorIndex(CViewServices* view) const;
  int GetExtentIndex(CViewServices* view) const;
  void SetCaretIndex(CViewServices* view, int index);
  void SetAnchorIndex(CViewServices* view, int index);
  void SetExtentIndex(CViewServices* view, int index);
  void SetCaret(CViewServices* view, const ChainPos& at);
  void SetCaretToDocStart(CViewServices* view) { SetCaret(view, ChainPos{0, TextPos{0, 0, 0}}); }
  void SetCaretToDocEnd(CViewServices* view) { SetCaret(view, GetDocEndPos(view)); }
  CTextObj* GetCaretTextObj(CViewServices* view) const { return ColumnOf(view, m_nCaretId); }
  ChainPos Caret() const { return ChainPos{m_nCaretId, m_caret}; }
  ChainPos Anchor() const { return ChainPos{m_nAnchorId, m_anchor}; }
  ChainPos Extent() const { return ChainPos{m_nExtentId, m_extent}; }
  void SetAnchor(const ChainPos& at);
  void SetExtent(const ChainPos& at);
  const SenAttrib& GetTypingFormat() const { return m_typingFormat; }
  // The characters the user sees, over the whole chain.
  static int GetDocCharCount(CViewServices* view);

  // ---- caret, selection and painting ----
  void UpdateCaret(CViewServices* view, CaretScroll scroll = CaretScroll::kIntoView);
  void RefreshCaret(CViewServices* view);
  void CancelSelection(CViewServices* view, bool repaint);
  // With a dc: the whole selection; without: only what changed since the extent.
  void InvalidateSelection(CViewServices* view, CDC* dc);
  void InvalidateRange(CViewServices* view, const ChainPos& from, const ChainPos& to, CDC* dc);
  void PickUpCaretFormat(CViewServices* view);
  void ReflowTexts(CViewServices* view, bool all);
  // A column of the body text waits for its reflow.
  bool HasDirtyColumns(CViewServices* view) const;

  // ---- mouse and keys (TextToolInput.cpp) ----
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnRButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  // Typed text in cell form (BodyTextEditing.cpp).
  void OnChar(CViewServices* view, std::string cells) override;
  // None where the page holds no column with rows there.
  ChainPos PosFromPoint(CViewServices* view, CTablePage* page, CPoint point) const;
  bool IsPointInSelection(CViewServices* view, CTablePage* page, CPoint point) const;

  // ---- navigation ----
  void MoveCaretLeft(CViewServices* view);
  void MoveCaretRight(CViewServices* view);
  void MoveCaretUp(CViewServices* view);
  void MoveCaretDown(CViewServices* view);
  void MoveToLineStart(CViewServices* view);
  void MoveToLineEnd(CViewServices* view);
  void MoveToDocStart(CViewServices* view);
  void MoveToDocEnd(CViewServices* view);
  void SelectToDocStart(CViewServices* view);
  void SelectToDocEnd(CViewServices* view);
  void SelectAll(CViewServices* view);
  void BeginKeySelection(CViewServices* view);
  void InsertTab(CViewServices* view);

  // ---- editing (BodyTextEditing.cpp) ----
  void InsertParagraph(CViewServices* view);
  void DeleteForward(CViewServices* view);
  void DeleteBackward(CViewServices* view);
  void DeleteSelection(CViewServices* view, TextRows* removed);
  void DeleteTextRange(CViewServices* view, const ChainPos& from, const ChainPos& to, TextRows* removed);
  void DeleteIndexRange(CViewServices* view, int from, int to, TextRows* removed);
  // Inserts rows at the position; answers the bytes inserted.
  int InsertRowsAt(CViewServices* view, const ChainPos& at, TextRows& rows);
  int InsertTextAtPos(CViewServices* view, ChainPos at, const std::string& cells, const RowAttrib* para,
                      const SenAttrib* format);
  int InsertTextAtDocStart(CViewServices* view, const std::string& cells, const RowAttrib* para,
                           const SenAttrib* format);
  int InsertTextAtDocEnd(CViewServices* view, const std::string& cells, const RowAttrib* para,
                         const SenAttrib* format);
  int PrependDocText(CViewServices* view, const std::string& plain, const RowAttrib* para, const SenAttrib* format);
  int AppendDocText(CViewServices* view, const std::string& plain, const RowAttrib* para, const SenAttrib* format);
  // Makes the object follow the text at the caret; 0 when it cannot.
  int InsertInlineObject(CViewServices* view, CBasicObj* obj, bool placed);

  // ---- copies and the clipboard (BodyTextClipboard.cpp) ----
  // The ends in order.
  void CopyRangeRuns(CViewServices* view, const ChainPos& first, const ChainPos& last, TextRows& rows) const;
  std::string GetRangeText(CViewServices* view, const ChainPos& first, const ChainPos& last) const;
  std::string GetSelectedText(CViewServices* view) const;
  std::string GetDocText(CViewServices* view) const;
  void Copy(CViewServices* view);
  void Cut(CViewServices* view);
  void Paste(CViewServices* view, int flag);
  // Drops the selection at the position: copied when `copy`, else moved.
  void DropSelection(CViewServices* view, const ChainPos& at, bool copy);

  // ---- formats over a range of the chain (TextToolRangeFormat.cpp) ----
  // The paragraph that holds the position; false for no position or no column.
  bool GetParagraphRange(CViewServices* view, const ChainPos& at, ChainPos& start, ChainPos& end) const;
  // The whole format over the range; nothing is reflowed.
  void ApplySenAttribToRange(CViewServices* view, const SenAttrib& format, const ChainPos& first,
                             const ChainPos& last);
  // The paragraph format to every row from (first id, first row) to (last
  // id, last row); the columns are marked dirty, nothing is reflowed.
  void ApplyRowAttribToRange(CViewServices* view, const RowAttrib& format, int firstId, int firstRow, int lastId,
                             int lastRow);

 private:
  enum class CaretAfterKept { kAfter, kBefore };
  enum class PutBack { kOriginals, kCopies };
  enum class Untracked { kRecordRemoval, kLeaveToCaller };
  // After the selection was taken out (the caret at its former start s):
  // with tracking, puts the removed rows (or their copies) back marked
  // deleted, the caret after them (or at s), and records that; without,
  // records the removal or leaves the rows to the caller's own record.
  // Answers the length put back.
  int KeepRemovedAsDeleted(CViewServices* view, TextRows& removed, CaretAfterKept caret, PutBack putBack,
                           Untracked untracked);
  // The removal of one character next to the caret, as a selection.
  void DeleteOneChar(CViewServices* view, CaretAfterKept caret);
  void ReapplyZoomIfPagesChanged(CViewServices* view, int pageCountBefore);
  // What showing the caret needs: the dirty columns up to the caret's laid
  // out; those after it wait until they are shown or the chain is reflowed.
  void ReflowDirtyThroughCaret(CViewServices* view);
  static int PageCount(CViewServices* view);
  // The column's page made current and the view told.
  void ShowColumnPage(CViewServices* view, const CTextObj* column) const;
  void HideCaret(CViewServices* view) const;
  // Hands a press on an object to the selection tool.
  bool HandToSelectTool(CViewServices* view, UINT flags, CPoint point, bool right);
  template <class Move>
  void MoveInColumn(CViewServices* view, Move move, bool copyBack);

  // Where each column of the chain starts in the linear indexes and how long
  // it is, kept while the chain keeps its shape and each column its text
  // stamp: a keystroke in a long text then costs no walk over every column.
  struct SColumnSpan {
    const CTextObj* column = nullptr;
    uint64_t stamp = 0;
    int start = 0;
    int length = 0;
  };
  const std::vector<SColumnSpan>& Spans(CViewServices* view) const;
  mutable std::vector<SColumnSpan> m_spans;
  mutable const CWorkForm* m_pSpanForm = nullptr;
  mutable uint64_t m_nSpanEpoch = 0;

  SenAttrib m_typingFormat;
  TextPos m_anchor;
  TextPos m_extent;
  TextPos m_caret{0, 0, 0};
  int m_nCaretId = 0;
  int m_nAnchorId = -1;
  int m_nExtentId = -1;
  int m_bDragPending = 0;
  int m_bSelecting = 0;
  int m_bWordSelecting = 0;
  int m_nSavedCaretIndex = 0;
  int m_bSearchForward = 1;

 public:
  // ---- format commands over the selection (BodyTextFormat.cpp) ----
  // With a selection the value goes to the selected text, which is reflowed
  // and stays selected from its first to its last end; without one it goes
  // to the typing format. The view's command files the undo record first.
  void SetTypingFormat(const SenAttrib& format) { m_typingFormat = format; }
  void SetFontName(CViewServices* view, const std::string& face);
  void SetFontSize(CViewServices* view, int sizeCode);
  void SetFontColor(CViewServices* view, COLORREF color);
  void SetFontWeight(CViewServices* view, int weight);
  void SetItalic(CViewServices* view, int flag);
  void SetCharSpacing(CViewServices* view, int spacing);
  void SetUnderline(CViewServices* view, int flag);
  void SetStrikeOut(CViewServices* view, int flag);
  void SetCharScale(CViewServices* view, int percent);
  void SetScript(CViewServices* view, int script);
  void SetMacro(CViewServices* view, const std::string& instruction);
  void SetTextEffect(CViewServices* view, int effect);
  void SetBackColor(CViewServices* view, COLORREF color);
  // The run after the anchor with a selection, else the typing format.
  std::string GetFontName(CViewServices* view) const;
  int GetFontSize(CViewServices* view) const;
  COLORREF GetFontColor(CViewServices* view) const;
  int GetFontWeight(CViewServices* view) const;
  int GetItalic(CViewServices* view) const;
  int GetCharSpacing(CViewServices* view) const;
  int GetUnderline(CViewServices* view) const;
  int GetStrikeOut(CViewServices* view) const;
  int GetCharScale(CViewServices* view) const;
  int GetScript(CViewServices* view) const;
  std::string GetMacro(CViewServices* view) const;
  int GetTextEffect(CViewServices* view) const;
  COLORREF GetBackColor(CViewServices* view) const;
  // One attribute over the range, the chain reflowed after it; the typing
  // format takes it in any case.
  void ApplyAttributeToRange(CViewServices* view, int attribId, const CAttribValue& value, const ChainPos& first,
                             const ChainPos& last);
  // Over the paragraphs the selection touches, else the caret's; with
  // `record` the paragraph-format undo record is filed first.
  enum class ParaUndo { kLeaveToCaller, kRecord };
  void SetLineSpace(CViewServices* view, int value, ParaUndo undo);
  void SetAlignment(CViewServices* view, int value, ParaUndo undo);
  void SetVertAlign(CViewServices* view, int value, ParaUndo undo);
  void SetFirstIndent(CViewServices* view, int value, ParaUndo undo);
  int GetAlignment(CViewServices* view) const;
  int GetVertAlign(CViewServices* view) const;
  int GetLineSpace(CViewServices* view) const;
  int GetFirstIndent(CViewServices* view) const;
  // One named size up (kSizeGrow) or down over the selection or the typing format.
  void StepFontSize(CViewServices* view, int grow);
  void SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom);
  // Zeros without a caret column.
  CRect GetInnerMargins(CViewServices* view) const;

 private:
  // Changes the selected text; the selection then runs from its first to
  // its last index and the document is marked modified.
  void ChangeSelectedText(CViewServices* view, const std::function<void(const ChainPos&, const ChainPos&)>& change);
  void ApplyCharCommand(CViewServices* view, int attribId, const CAttribValue& value);
  // The format the character getters read.
  SenAttrib FormatForGetters(CViewServices* view) const;
  // The row the paragraph getters read: at the anchor, else at the caret.
  const CTextRow* ParagraphGetterRow(CViewServices* view) const;
  void ApplyParagraphCommand(CViewServices* view, int attribId, int value, ParaUndo undo);
  // The selection from its first to its last index, both moved off run boundaries inwards.
  void SelectInwards(CViewServices* view, int firstIndex, int lastIndex);

 public:
  // ---- find and replace in the body text (BodyTextFind.cpp) ----
  // The occurrence becomes the selection, the caret at its end. The search
  // runs from the caret to the chain's end, then, unless it started in
  // column 0, from the start up to the caret's former column.
  bool FindText(CViewServices* view, const std::string& text, bool matchCase);
  // The column together with the last row of the one before and the first
  // row of the one after, so that an occurrence across a boundary is found.
  bool FindInTextObj(CViewServices* view, int id, const std::string& text, bool matchCase);
  // The range replaced by cell text in the format after its first end, with
  // an undo record; a range that is not valid is left alone. Answers the
  // bytes inserted.
  int ReplaceRange(CViewServices* view, const std::string& cells, const ChainPos& first, const ChainPos& last);
  // The selection, or else the next occurrence, replaced; true when a next
  // occurrence was then found and selected.
  enum class DoneMessage { kSilent, kShow };
  bool ReplaceNext(CViewServices* view, const std::string& find, const std::string& replacement, bool matchCase,
                   DoneMessage message);
  // Every occurrence from the document start on, never inside text it has
  // just inserted; answers how many were replaced.
  int ReplaceAll(CViewServices* view, const std::string& find, const std::string& replacement, bool matchCase,
                 DoneMessage message);

 private:
  enum class Wrap { kNo, kYes };
  bool FindFromCaret(CViewServices* view, const std::string& text, bool matchCase, Wrap wrap);
  bool FindInColumn(CViewServices* view, const std::vector<SColumnSpan>& spans, int id, const std::string& text,
                    bool matchCase);
  // Replaces the selection and looks for the next occurrence.
  bool ReplaceSelectionAndFind(CViewServices* view, const std::string& find, const std::string& cells,
                               bool matchCase, Wrap wrap);
  // A column's cell text, kept while its text stamp holds, so that repeated
  // searches do not gather its runs again.
  struct SColumnCells {
    const CTextObj* column = nullptr;
    uint64_t stamp = 0;
    std::string cells;
    // Where each row starts in the cells.
    std::vector<int> rowStarts;
    // Where each run starts, all rows' runs in order, and the first run of
    // each row (one more entry: the run count): positions then come from
    // these alone, without visiting the rows.
    std::vector<int> runStarts;
    std::vector<int> rowFirstRun;
  };
  const SColumnCells& ColumnCells(const CTextObj& column) const;
  mutable std::vector<SColumnCells> m_columnCells;

 private:
  // A column's IndexToPos and PosToIndex over its kept cells.
  static TextPos KeptPosAtIndex(const SColumnCells& kept, int index);
  static int KeptIndexAtPos(const CTextObj& column, const SColumnCells& kept, const TextPos& pos);
  // The column's end from its kept cells while they hold, else from its rows.
  TextPos KeptEndPos(const CTextObj& column) const;

 public:
  // ---- revision review (RevisionReview.cpp) ----
  // The next or previous run carrying revision marks becomes the selection;
  // at the chain's end the user is asked whether to go on from the other end.
  void FindNextEmend(CViewServices* view);
  void FindPrevEmend(CViewServices* view);
  // Settles the revision at the selection's start with its own undo record,
  // then finds the next one in the direction of the last search.
  void AcceptEmend(CViewServices* view);
  void RejectEmend(CViewServices* view);
  // Settles every revision of the body text under one undo record, which
  // puts every mark back whatever the view's undo depth.
  void AcceptAllEmends(CViewServices* view);
  void RejectAllEmends(CViewServices* view);

 private:
  enum class Verdict { kAccept, kReject };
  // False when the selection names no row, so that the search does not move on.
  bool SettleSelectedRevision(CViewServices* view, Verdict verdict);
  void SettleAllRevisions(CViewServices* view, Verdict verdict);
  // Whether any column of the chain holds a marked run.
  bool ChainHasRevisions(CViewServices* view) const;
  // The wrap question at the chain's end; without any revision it says so instead.
  bool AgreesToWrap(CViewServices* view, const char* question) const;
  void SelectRun(CViewServices* view, int id, int row, int run);

 private:
  // The column of a chain id from the kept spans: no walk over the pages.
  CTextObj* KeptColumnOf(CViewServices* view, int id) const;
  // The latest text stamp when the spans were last brought up to date.
  mutable uint64_t m_nSpanTextStamp = 0;
};
