#pragma once
// The document object that holds formatted text: rows of runs in cell form,
// the text-box attributes, the caret and selection positions, and, for a
// column of a work sheet's body text, its place in the chain (chain id 0 and
// up; -1 is free text). Reflow lays the rows out again; for a chain link it
// pushes rows that do not fit into the next link and pulls rows back.
//
// The object owns its rows and its attribute list's entries.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/AttributeList.h"
#include "model/ColumnText.h"
#include "model/FilledObj.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"
#include "text/TextBoxAttrib.h"
#include "text/TextEditState.h"
#include "text/TextPos.h"
#include "text/TextRow.h"

class CVexelData;
class CWorkForm;
class CXmlDocument;
struct CLentRows;
class CChainFlowScope;

class CTextObj : public CFilledObj, public IColumnText {
  DECLARE_SERIAL(CTextObj)
 public:
  // A row starts this high (0.1 mm); a row blocked by page objects moves down by it.
  static constexpr int kStartRowHeight = 63;

  CTextObj();
  CTextObj(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CTextObj() override;

  // The CFilledObj part, the rows, the text-box attribute list.
  void Serialize(CArchive& ar) override;
  // A free-text copy with the same rows and attributes.
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  // ---- rows ----
  CTextRow* GetRow(int index) const;
  int GetRowCount() const { return int(m_rows.size()); }
  CTextRow* GetFirstRow() const { return GetRow(0); }
  CTextRow* GetLastRow() const { return GetRow(GetRowCount() - 1); }
  CTextRow* GetPrevRow(const CTextRow* row) const;
  CTextRow* GetNextRow(const CTextRow* row) const;
  int FindRowIndex(const CTextRow* row) const;
  void InsertRowAt(int index, std::unique_ptr<CTextRow> row);
  // Below the last row (or at the top margin), keeping its height.
  void AppendRow(std::unique_ptr<CTextRow> row);
  // The rows held last to first go in at the front; the first row moves to y 0.
  void AddRows(std::vector<std::unique_ptr<CTextRow>> rowsLastFirst);
  // The former index, negative when the row is not here. `taken` receives
  // the row when it is not deleted.
  int RemoveRow(CTextRow* row, bool destroy, std::unique_ptr<CTextRow>* taken = nullptr);
  void RemoveRowAt(int index, bool destroy);
  int GetTextWidth() const;
  int GetMaxRowWidth() const;
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;
  // The text of all rows, cell form.
  std::string GetCellText() const;

  // ---- text-box attributes ----
  TextBoxAttrib& TextBox() { return m_textBox; }
  const TextBoxAttrib& TextBox() const { return m_textBox; }
  const CAttribList& GetAttribList() const { return m_attribList; }
  void SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom) override;
  CRect GetInnerMargins() const override;
  void SetFieldName(std::string name) override { m_textBox.m_strFieldName = std::move(name); }
  std::string GetFieldName() const override { return m_textBox.m_strFieldName; }

  // ---- editing life cycle ----
  void SetActive(CViewServices* view, int flag) override;
  void EndEdit(CViewServices* view) override;
  void UpdateCaret(CViewServices* view) override;
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  void EvaluateFormulas(CViewServices*) override {}
  void AddMenuItems(CMenuData& menu) override;
  void Draw(CViewServices* view, CDC* dc) override;

  // ---- positions and formats ----
  const TextPos& GetCaret() const { return m_caret; }
  void SetCaret(const TextPos& caret) { m_caret = caret; }
  const TextPos& GetAnchor() const { return Edit().anchor; }
  void SetAnchor(const TextPos& anchor) { EditState().anchor = anchor; }
  const TextPos& GetLastPaintedCaret() const { return Edit().lastPainted; }
  void SetWordSelecting(bool on) { EditState().wordSelecting = on ? 1 : 0; }
  int IsWordSelecting() const { return Edit().wordSelecting; }
  int IsDragPending() const { return Edit().dragPending; }
  // While active, the row at the caret's row index; null when inactive.
  CTextRow* GetCurrentRow();
  // Stores the row and, unless null, the caret's row index.
  void SetCurrentRow(CTextRow* row);
  const SenAttrib& GetTypingFormat() const { return TypingFormat(); }
  void SetTypingFormat(const SenAttrib& format);
  const RowAttrib& GetDefaultParaFormat() const { return m_defaultPara; }
  void SetDefaultParaFormat(const RowAttrib& format) { m_defaultPara = format; }

  // ---- positions and the caret (TextCaret.cpp) ----
  // The byte offset of a position from the start of the object's text; -1
  // for a position with an unset component.
  int PosToIndex(const TextPos& pos) const;
  // A boundary between runs or rows resolves to the end of the earlier one,
  // unless `pos` already names the following row: then it stays there, so
  // that the caret keeps its visual row.
  void IndexToPos(int index, TextPos& pos) const;
  TextPos IndexToPos(int index) const;
  // (last row, its last run, that run's length); (0,0,0) without rows.
  TextPos GetEndPos() const;
  bool IsValidPos(const TextPos& pos) const;
  // One row past the end and one run past a row's runs become the ends they name.
  void NormalizePos(TextPos& pos) const;
  // The first caret position of a row: behind a leading paragraph mark.
  TextPos RowStartPos(int rowIndex) const;
  TextPos RowEndPos(int rowIndex) const;
  // Object-local points (0.1 mm).
  CPoint PosToPoint(CViewServices* view, const TextPos& pos);
  TextPos PointToPos(CViewServices* view, UINT flags, int x, int y);
  // The client point (pixels) of a position and the caret height in pixels.
  CPoint GetCaretPoint(CViewServices* view, const TextPos& pos, int& heightPx);
  void ShowCaretAt(CViewServices* view, const TextPos& pos);
  CRect GetViewRect(CViewServices* view) override;
  // 1 when the position names an existing place, which becomes the caret.
  int SetCaretPosition(const TextPos& pos);
  bool IsCaretAtTextStart();
  bool IsCaretInFirstRow() const;
  bool IsCaretAtTextEnd() const;
  bool IsCaretInLastRow() const;
  void MoveCaretLeft(CViewServices* view);
  void MoveCaretRight(CViewServices* view);
  void MoveCaretUp(CViewServices* view);
  void MoveCaretDown(CViewServices* view);
  void MoveToRowStart(CViewServices* view);
  void MoveToRowEnd(CViewServices* view);
  void MoveToBegin(CViewServices* view) override;
  void MoveToEnd(CViewServices* view) override;

  // ---- selection and the mouse (TextSelection.cpp) ----
  bool HasSelection() const override { return m_pEdit != nullptr && !m_pEdit->anchor.IsNone(); }
  // Both (0,0,0) without rows or without a selection.
  void GetSelection(TextPos& start, TextPos& end, bool ordered) const;
  bool HasNonEmptySelection() const { return HasSelection() && m_pEdit->anchor != m_caret; }
  // Both ends included; the point is object-local.
  bool IsPointInSelection(CViewServices* view, UINT flags, int x, int y);
  void BeginShiftSelect();
  // Inverts the highlight away first when asked; answers -1.
  int ClearSelectionMarks(CViewServices* view, bool repaint);
  void InvertRange(CViewServices* view, const TextPos& start, const TextPos& end, CDC* dc);
  // With a dc (a repaint) the whole selection, else only its change since
  // the last painted caret.
  void DrawSelection(CViewServices* view, CDC* dc);
  void DrawSelection(CViewServices* view, int) override { DrawSelection(view, nullptr); }
  void PaintSelection(CViewServices* view, CDC& dc) override { DrawSelection(view, &dc); }
  void SelectAll(CViewServices* view) override;
  void ExtendSelLeft(CViewServices* view) override;
  void ExtendSelRight(CViewServices* view) override;
  void ExtendSelUp(CViewServices* view) override;
  void ExtendSelDown(CViewServices* view) override;
  void ExtendSelToLineStart(CViewServices* view) override;
  void ExtendSelToLineEnd(CViewServices* view) override;
  void ExtendSelToBegin(CViewServices* view) override;
  void ExtendSelToEnd(CViewServices* view) override;
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // The drop-down button in object coordinates; empty without an item list.
  CRect GetDropDownRect() const;
  // Pops up the drop-down items; the chosen one reaches OnMacroMenu.
  void ShowDropDownMenu(CViewServices* view);

  // ---- text access and insertion (TextEditing.cpp) ----
  // With strip, leading paragraph-mark cells are removed.
  std::string GetCellText(bool strip) const;
  // Plain text, leading paragraph marks removed, each mark a carriage return.
  std::string GetText() const;
  std::string GetRangeCellText(const TextPos& start, const TextPos& end) const;
  std::string GetRangeText(const TextPos& start, const TextPos& end) const;
  std::string GetSelText() const override;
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
  void InsertText(CViewServices* view, std::string cells, UINT repeat = 1, UINT flags = 0) override;
  void InsertTab(CViewServices* view);
  void BreakParagraph(CViewServices* view);
  void DeleteNextChar(CViewServices* view);
  void DeletePrevChar(CViewServices* view);
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;

  // ---- the clipboard (TextClipboard.cpp) ----
  void Copy(CViewServices* view) override;
  void CopyAll(CViewServices* view) override;
  void Cut(CViewServices* view) override;
  void Paste(CViewServices* view, int flag) override;

  // ---- replacing (TextReplace.cpp) ----
  struct SReplaceResult {
    int replaced = 0;
    // The limit of replacements was reached before the text ran out of matches.
    bool stoppedEarly = false;
  };
  static constexpr int kMaxReplacements = 100;
  SReplaceResult ReplaceAllInObject(CViewServices* view, const std::string& find, const std::string& replace,
                                    bool matchCase);

  // ---- attributes over a range (TextRangeFormat.cpp) ----
  int SetCharAttrib(CViewServices* view, int attribId, int value) override;
  int SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value);
  int ApplyAttributeToRange(CViewServices* view, int id, const CAttribValue& value, const TextPos& start,
                            const TextPos& end);
  int ApplyAttributeToRowRange(CViewServices* view, int id, const CAttribValue& value, int row, int firstRun,
                               int firstOffset, int lastRun, int lastOffset);
  void ApplyFormatToAll(SenAttrib format);
  void ApplyFormatToRange(CViewServices* view, const SenAttrib& format, const TextPos& start, const TextPos& end);
  void ApplyFormatToRowRange(CViewServices* view, const SenAttrib& format, int row, int firstRun, int firstOffset,
                             int lastRun, int lastOffset);
  void SetFontName(CViewServices* view, std::string face) override;
  void SetFontSize(CViewServices* view, int sizeCode) override;
  void SetFontColor(CViewServices* view, COLORREF color) override;
  void SetFontWeight(CViewServices* view, int weight) override;
  void SetItalic(CViewServices* view, int flag) override;
  void SetCharSpacing(CViewServices* view, int value) override;
  void SetUnderline(CViewServices* view, int style) override;
  void SetStrikeOut(CViewServices* view, int flag) override;
  void SetCharScale(CViewServices* view, int percent) override;
  void SetScript(CViewServices* view, int value) override;
  void SetMacro(CViewServices* view, std::string instruction) override;
  void SetTextEffect(CViewServices* view, int effect) override;
  void SetBackColor(CViewServices* view, COLORREF color) override;
  std::string GetFontName() const override;
  int GetFontSize() const override;
  int GetFontHeight() const override;
  COLORREF GetFontColor() const override;
  int GetFontWeight() const override;
  int GetItalic() const override;
  int GetUnderline() const override;
  int GetCharScale() const override;
  std::string GetMacro() const override;
  int GetCharSpacing() const override;
  int GetStrikeOut() const override;
  int GetScript() const override;
  int GetTextEffect() const override;
  COLORREF GetBackColor() const override;
  void SetAlignment(CViewServices* view, int value) override;
  void SetVertAlign(CViewServices* view, int value) override;
  void SetLineSpace(CViewServices* view, int value) override;
  void SetFirstIndent(CViewServices* view, int value) override;
  int GetAlignment() const override;
  int GetVertAlign() const override;
  int GetLineSpace() const override;
  int GetFirstIndent() const override;
  int GetParagraphBounds(const TextPos& pos, TextPos& start, TextPos& end) const;
  void SetParagraphFormatRange(CViewServices* view, const RowAttrib& format, const TextPos& start, const TextPos& end);
  void StepFontSize(CViewServices* view, int grow) override;
  int StepFontSizeInRange(CViewServices* view, const TextPos& start, const TextPos& end, int grow);
  // 1 when the object became an inline run; a null object answers 0.
  int EmbedObjectAt(CViewServices* view, std::unique_ptr<CBasicObj>& object, int row, int run, int offset);
  // Kept until the text changes: the text tool adds the lengths of every
  // column before a position to find its linear index.
  int GetLength() const;
  int GetCharCount() const;
  // A row or run of the object changed its text or was added or removed.
  void NoteTextChanged();
  // Changes whenever the text may have changed; unique across all objects,
  // so that a stamp kept elsewhere never matches another object's.
  uint64_t GetTextStamp() const { return m_nTextStamp; }

  // ---- quick input and auto instructions (TextQuickInput.cpp) ----
  // Over a run with an instruction: the hand cursor and its tip (mode 1), or
  // the instruction run (mode 0); over a revised run its tip. 0 elsewhere, so
  // that plain text keeps the I-beam.
  int OnHover(CViewServices* view, int mode, CPoint point) override;
  // Applies the instruction to the selection of an active object.
  void SetAutoCommand(CViewServices* view, std::string command) override;
  // The drop-down item list as a menu at the mouse cursor.
  void ShowFastInputMenu(CViewServices* view) { ShowDropDownMenu(view); }
  // At a "MENU" run: the item replaces the runs of that instruction and
  // keeps it. Otherwise the item of the drop-down list replaces or extends
  // the text.
  void OnMacroMenu(CViewServices* view, int item) override;
  // Converts between a "MENU" instruction and its editable "{a,b}" text.
  void ShowMacroMenu(CViewServices* view) override;
  // The runs around `pos` carrying the instruction of the run there.
  int FindInstructionExtent(const TextPos& pos, TextPos& start, TextPos& end) const;
  // From the "{" before the position to just after the "}" after it.
  int FindBraceExtent(int row, int run, int offset, TextPos& start, TextPos& end) const;
  // An undo record, then the item replaces the text or is appended.
  void ApplyQuickInputItem(CViewServices* view, const std::string& item);
  std::string GetDropString() const { return m_textBox.m_strItemList; }
  void SetDropString(std::string list) { m_textBox.m_strItemList = std::move(list); }

  // ---- named fields (TextFields.cpp) ----
  // An object that is not the field hands each operation to the objects
  // embedded in its runs, in row and run order.
  void SetFieldValue(std::string fieldName, std::string value) override;
  void RefreshFields(CViewServices* view) override;
  CBasicObj* FindField(const std::string& fieldName) override;
  std::string GetFieldValue(const std::string& fieldName) const override;
  void WriteToRecord(CViewServices* view) override;
  void SaveFieldValues(CViewServices* view) override;
  void LoadFieldValues(CViewServices* view) override;
  // Field names compare without case, two-byte characters included.
  bool IsFieldNamed(const std::string& fieldName) const;

  // ---- the XML form of the text (TextXml.cpp) ----
  // The text element, the reader's current child: the common object keys and
  // the paragraphs. The object is left active.
  void ImportXml(CViewServices* view, CXmlDocument& xml);
  void ImportParagraphXml(CViewServices* view, CXmlDocument& xml);
  void ImportSentenceXml(CViewServices* view, CXmlDocument& xml, const RowAttrib& para);
  // Plain text inserted at the end or the start; null formats as InsertString has them.
  int AppendPlainText(CViewServices* view, const std::string& plain, const RowAttrib* para, const SenAttrib* format);
  int InsertPlainTextAtStart(CViewServices* view, const std::string& plain, const RowAttrib* para,
                             const SenAttrib* format);
  // The field element (a field name that is no XML name goes into the
  // "name" attribute of a "Field" element), or those of the embedded objects.
  void ExportFieldsXml(CXmlDocument& xml) override;

  // ---- layout ----
  virtual void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow);
  virtual void Reflow(CViewServices* view, int startRow, bool flowOn);

  // ---- caret and highlight ----
  virtual void RefreshCaret(CViewServices* view);
  virtual void InvalidateText(CViewServices* view, CDC* dc);

  // ---- whole text ----
  virtual void ResetText(CViewServices* view, const std::string& cells);
  virtual void ApplyAttributeToAll(CViewServices* view, int id, const CAttribValue& value);
  // Fills an empty object: one row of one-cell runs in the typing format, then reflow.
  void StartText(CViewServices* view, std::string cells);
  // Deletes every row; the first run's format and the first row's alignment
  // and line spacing become the defaults of the empty object.
  void ClearText(CViewServices* view);

  // ---- layout steps ----
  // 0 when the row does not fit into the usable band.
  int PlaceRow(CViewServices* view, int index, CTextRow* row);
  int ApplyLineBreakRules(CViewServices* view, int rowIndex);
  int KeepWordTogether(CViewServices* view, CTextRow& line, CTextRow& next);
  int AvoidLineStartPunct(CViewServices* view, CTextRow& line, CTextRow& next);
  int AvoidLineEndPunct(CViewServices* view, CTextRow& line, CTextRow& next);
  // Whether a line-break rule could move text from the end of a line ending
  // in `tail` to a next row beginning with `head`, were the line full.
  static bool LineBreakRulesMayMove(const CSentence& tail, const CSentence& head);
  void PushRowsToNextColumn(CViewServices* view, int rowIndex);
  // Answers how many rows came in. `takenPlaces` receives the rectangle
  // each row taken from the next link had there.
  int PullRowsFromNextColumn(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces = nullptr);
  int PullRowsToPrevious(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces = nullptr);
  // The lower limit of the usable band: height - top margin.
  // Held within int: a stored rectangle may span more than int can hold.
  int GetBandBottom() const {
    const int64_t bottom = int64_t(m_rect.bottom) - m_rect.top - m_textBox.m_nTopMargin;
    return int(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX));
  }
  CWorkForm* GetWorkForm() const;
  CTextObj* GetNextLink() const;
  // Whether the object's page shows in the view's client area.
  bool IsPageVisible(CViewServices* view) const;
  CTextObj* GetPrevLink() const;
  int IsChained() const { return m_nChainId >= 0; }
  // Moves the editing to another link of the chain with its caret at `pos`.
  void HandCaretTo(CViewServices* view, CTextObj* link, const TextPos& pos);

  // ---- IColumnText ----
  int GetChainId() const override { return m_nChainId; }
  void SetChainId(int id) override;
  bool HoldsRows() const override { return !m_rows.empty(); }
  void DeleteAllRows() override;
  int CountRevisedRuns() const override;
  bool IsColumnChanged() const override { return m_bColumnChanged; }
  void SetColumnChanged(bool changed) override { m_bColumnChanged = changed; }
  bool IsDirty() const override { return m_bDirty != 0; }
  void SetDirty(bool dirty) override { m_bDirty = dirty ? 1 : 0; }
  void GetRuledLines(int& on, COLORREF& color) const override;
  void SetRuledLines(int on, COLORREF color) override;
  void PrepareAsColumn(CViewServices* view) override;
  void AddPushedRows(std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst) override;
  void ReflowColumn(CViewServices* view, int startRow, bool flowOn) override { Reflow(view, startRow, flowOn); }

  // Callers may change the rows: the kept length is dropped.
  std::vector<std::unique_ptr<CTextRow>>& Rows() {
    NoteTextChanged();
    return m_rows;
  }

 private:
  friend class CReflowPass;
  // The first-line indent of a paragraph's first row (0.1 mm).
  int FirstLineIndent(const RowAttrib& format, const CSentence* firstRun) const;
  enum class PreviousLinkEnd { kRedo, kKeep };
  // Reflow from a row; a link reflowed from its first row also redoes the
  // previous link's last row (kRedo).
  void ReflowRows(CViewServices* view, int startRow, bool flowOn, PreviousLinkEnd previousEnd);
  // The rows from `start` on; the scope is the reflow's walk of the chain.
  void LayOutRows(CViewServices* view, int start, bool flowOn, CChainFlowScope& flow);
  // Reflows the previous link from its last row, so that it can take back
  // text from this link's first row.
  void RedoPreviousLinkEnd(CViewServices* view);
  void FinishReflow(CViewServices* view, int caretIndex, int anchorIndex);
  // `lent`: rows this reflow pulled from the next link, which go back as
  // they were when the same text is pushed back.
  void Overflow(CViewServices* view, int rowIndex, int start, bool flowOn, CLentRows* lent = nullptr);
  void DeleteEmptyRows();
  void InvalidateSelf(CViewServices* view);
  // The chained caret goes to the text tool; free text shows its own.
  void CaretMoved(CViewServices* view);
  // The drop of a dragged selection at an object-local point.
  void DropSelection(CViewServices* view, UINT flags, CPoint local);
  void TakeTypingFormatAtCaret();
  // The caret at a character index, keeping its row at a row boundary.
  void PlaceCaretAtIndex(int index);
  // A snapshot of a free object for undo, before it changes.
  void RecordUndoSnapshot(CViewServices* view);
  // Rows built from cell text in the formats given.
  static std::vector<std::unique_ptr<CTextRow>> BuildRows(CViewServices* view, const std::string& cells,
                                                          const RowAttrib& para, const SenAttrib& format);
  // The formats that text inserted at the position takes.
  RowAttrib ParaFormatAt(const TextPos& pos) const;
  SenAttrib CharFormatAt(const TextPos& pos) const;
  // Marks new runs inserted by the document's reviewer while revisions are
  // tracked in chained text.
  void MarkInsertedRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const;
  // The rows touched by a paragraph setter; false when there are none.
  bool ParagraphBand(int& first, int& last);
  template <class Apply>
  void SetParagraphValue(CViewServices* view, Apply apply, bool reflow, int id, int value);
  // The editing state, or its defaults while the object has none.
  const TextEditState& Edit() const { return m_pEdit != nullptr ? *m_pEdit : NoEditState(); }
  // Made on first use.
  TextEditState& EditState();
  static const TextEditState& NoEditState();
  const SenAttrib& TypingFormat() const { return Edit().typingFormat; }
  // A default format given to an object without editing state makes none:
  // cells whose text is replaced mostly keep the default look.
  void StoreTypingFormat(const SenAttrib& format);
  // The anchor and the painted end go; an object without editing state stays without.
  void ForgetSelection();
  // Whether the getters may answer from the typing format.
  bool AnswersFromTypingFormat() const;
  // A character setter: through the selection, or into the typing format of
  // an object without rows.
  void ApplyCharSetting(CViewServices* view, int id, const CAttribValue& value);
  // The common start of Delete and Backspace: -1 nothing to delete, 1 the
  // selection went, 0 a character is to go.
  int BeginCharDeletion(CViewServices* view);
  const CSentence* FirstRun() const;
  // Every object embedded in a run, in row and run order, until `visit` answers true.
  bool VisitEmbedded(const std::function<bool(CBasicObj&)>& visit) const;
  // The formats of the first row and run become those of new text.
  void KeepFirstFormats();
  // The caret after a text change made at a menu: the text tool follows,
  // then one cell forward.
  void FinishMenuReplace(CViewServices* view, const TextPos& start);

  TextBoxAttrib m_textBox;
  CAttribList m_attribList;
  RowAttrib m_defaultPara;
  std::vector<std::unique_ptr<CTextRow>> m_rows;
  CTextRow* m_pCurrentRow = nullptr;
  std::unique_ptr<TextEditState> m_pEdit;
  TextPos m_caret{0, 0, 0};
  int m_nChainId = -1;
  mutable int m_nCachedLength = -1;
  int m_bDirty = 0;
  uint64_t m_nTextStamp = 0;
  bool m_bColumnChanged = false;

 public:
  // ---- find and replace in one object (TextObjFind.cpp) ----
  // From the end of the highlight, else from the caret, to the end of the
  // text; the occurrence becomes the selection. 1 when found; otherwise the
  // object ends editing and 0.
  int FindText(CViewServices* view, const std::string& text, bool matchCase);
  // 1 when the active object's selection was replaced by the plain text,
  // which then stays selected.
  int ReplaceSelection(CViewServices* view, const std::string& text);
  // Cell text in place of the range; null formats take those at the start.
  // A range that is not valid is left alone. Answers the bytes inserted.
  int ReplaceRange(CViewServices* view, const TextPos& start, const TextPos& end, const std::string& cells,
                   const RowAttrib* para, const SenAttrib* format);
  // Without `wholeText` every occurrence; with it the whole text when it is
  // the text to find. 1 when it replaced (also for an object without rows).
  int ReplaceWholeTextIf(CViewServices* view, const std::string& find, const std::string& replacement,
                         bool matchCase, bool wholeText);
  // The first `count` rows go to the end of the target, one by one.
  void MoveLeadingRowsTo(CTextObj& target, int count);
  // The stamp last given out to any object: while it stands, no text of any
  // object has changed.
  static uint64_t LatestTextStamp();

 private:
  // A whole-object undo record of free text; in body text, which only the
  // text tool records, both undo lists are emptied instead.
  void RecordEditOrForget(CViewServices* view);

 public:
  // ---- rows handed out and back (TextObjRowsHandOver.cpp) ----
  // As ClearText, but the rows come back to the caller instead of being
  // deleted, without a parent, so that they may outlive this object.
  std::vector<std::unique_ptr<CTextRow>> TakeText(CViewServices* view);
  // The rows become the whole text as they stand (no reflow); the rows held
  // before come back as TakeText gives them.
  std::vector<std::unique_ptr<CTextRow>> SwapRows(std::vector<std::unique_ptr<CTextRow>> rows);

 public:
  // The rows as they stand, for a pass over many objects that fetches their
  // text ahead of reading it.
  const std::vector<std::unique_ptr<CTextRow>>& RowList() const { return m_rows; }

 private:
  // The passes that fetch the stamp ahead of reading it.
  friend class CTextFetchAhead;
};

// Tells the nearest text object at or above `obj` that its text changed.
void NoteTextChangedAbove(CBasicObj* obj);
