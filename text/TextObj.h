#pragma once
// The document object that holds formatted text: rows of runs in cell form,
// the text-box attributes, the caret and selection positions, and, for a
// column of a work sheet's body text, its place in the chain (chain id 0 and
// up; -1 is free text). Reflow lays the rows out again; for a chain link it
// pushes rows that do not fit into the next link and pulls rows back.
//
// The object owns its rows. Most of what it
// does is carried out by collaborators, handles it makes on demand; each
// section below names its own.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/AttributeList.h"
#include "model/ColumnText.h"
#include "model/FilledObj.h"
#include "platform/Gb2312.h"
#include "text/DeferredText.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"
#include "text/TextBoxAttrib.h"
#include "text/TextEditState.h"
#include "text/TextFind.h"
#include "text/TextPos.h"
#include "text/TextRow.h"

class CVexelData;
class CWorkForm;
class CXmlDocument;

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
  int GetRowCount() const { return int(LaidRows().size()); }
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
  // The first `count` rows go to the end of the target, one by one.
  void MoveLeadingRowsTo(CTextObj& target, int count);
  int GetTextWidth() const;
  int GetMaxRowWidth() const;
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;
  // The text of all rows, cell form.
  std::string GetCellText() const;

  // ---- text-box attributes ----
  const TextBoxAttrib& TextBox() const { return m_pFormat->box; }
  // Makes the object's own record first when it shares one.
  TextBoxAttrib& EditTextBox() { return OwnFormat().box; }
  // Keeps a shared record while the attributes are the same.
  void SetTextBox(const TextBoxAttrib& box);
  void SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom) override;
  CRect GetInnerMargins() const override;
  void SetFieldName(std::string name) override;
  std::string GetFieldName() const override { return TextBox().m_strFieldName; }
  // In line: a table's walk for a name asks every cell, and most have none.
  bool FieldNameEquals(std::string_view name) const final {
    const CFieldName& own = TextBox().m_strFieldName;
    return own.size() == name.size() && EqualsNoCase(own.str(), name);
  }

  // ---- editing life cycle ----
  void SetActive(CViewServices* view, int flag) override;
  void EndEdit(CViewServices* view) override;
  void UpdateCaret(CViewServices* view) override;
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  void EvaluateFormulas(CViewServices*) override {}
  void AddMenuItems(CMenuData& menu) override;
  void Draw(CViewServices* view, CDC* dc) override;

  // ---- positions and formats ----
  const TextPos& GetCaret() const { return CaretPos(); }
  void SetCaret(const TextPos& caret) { CaretPos() = caret; }
  const TextPos& GetAnchor() const { return Edit().anchor; }
  void SetAnchor(const TextPos& anchor) { EditState().anchor = anchor; }
  const TextPos& GetLastPaintedCaret() const { return Edit().lastPainted; }
  void SetWordSelecting(bool on) { EditState().wordSelecting = on ? 1 : 0; }
  int IsDragPending() const { return Edit().dragPending; }
  // While active, the row at the caret's row index; null when inactive.
  CTextRow* GetCurrentRow();
  // Stores the row and, unless null, the caret's row index.
  void SetCurrentRow(CTextRow* row);
  const SenAttrib& GetTypingFormat() const { return TypingFormat(); }
  // A default format given to an object without editing state makes none:
  // cells whose text is replaced mostly keep the default look.
  void SetTypingFormat(const SenAttrib& format);
  const RowAttrib& GetDefaultParaFormat() const { return m_pFormat->para; }
  void SetDefaultParaFormat(const RowAttrib& format);

  // ---- positions (TextObjText.cpp) ----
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
  // 1 when the position names an existing place, which becomes the caret.
  int SetCaretPosition(const TextPos& pos);
  bool IsCaretAtTextStart();
  bool IsCaretInFirstRow() const;
  bool IsCaretAtTextEnd() const;
  bool IsCaretInLastRow() const;

  // ---- the caret (CTextCaret) ----
  virtual void RefreshCaret(CViewServices* view);
  CPoint PosToPoint(CViewServices* view, const TextPos& pos);
  TextPos PointToPos(CViewServices* view, UINT flags, int x, int y);
  CPoint GetCaretPoint(CViewServices* view, const TextPos& pos, int& heightPx);
  void ShowCaretAt(CViewServices* view, const TextPos& pos, CaretScroll scroll = CaretScroll::kIntoView);
  CRect GetViewRect(CViewServices* view) override;
  void MoveCaretLeft(CViewServices* view);
  void MoveCaretRight(CViewServices* view);
  void MoveCaretUp(CViewServices* view);
  void MoveCaretDown(CViewServices* view);
  void MoveToRowStart(CViewServices* view);
  void MoveToRowEnd(CViewServices* view);
  void MoveToBegin(CViewServices* view) override;
  void MoveToEnd(CViewServices* view) override;

  // ---- selection and the mouse (CTextSelection) ----
  bool HasSelection() const override { return m_pEdit != nullptr && !m_pEdit->anchor.IsNone(); }
  void GetSelection(TextPos& start, TextPos& end, bool ordered) const;
  bool HasNonEmptySelection() const { return HasSelection() && m_pEdit->anchor != CaretPos(); }
  void BeginShiftSelect();
  int ClearSelectionMarks(CViewServices* view, bool repaint);
  void InvertRange(CViewServices* view, const TextPos& start, const TextPos& end, CDC* dc);
  virtual void InvalidateText(CViewServices* view, CDC* dc);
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

  // ---- the text (TextObjText.cpp) ----
  // With strip, leading paragraph-mark cells are removed.
  std::string GetCellText(bool strip) const;
  // Plain text, leading paragraph marks removed, each mark a carriage return.
  std::string GetText() const;
  // GetText's text written at `out`, never more than `room` bytes, which
  // GetLength() always gives; answers how many it wrote. A reader that
  // keeps the text elsewhere takes it from the runs with no string between.
  // Inline: a host reads a table's texts this way, cell by cell.
  size_t CopyText(char* out, size_t room) const {
    // A cell writes at most its own two bytes: reading no more cells than
    // the room holds keeps within it and ends the text at a character.
    const size_t cells = room - room % 2;
    // A waiting text holds no paragraph mark: nothing leads.
    return m_deferred.Holds() ? size_t(m_deferred.TextAt(out, cells) - out) : CopyLaidText(out, cells);
  }
  std::string GetRangeCellText(const TextPos& start, const TextPos& end) const;
  std::string GetRangeText(const TextPos& start, const TextPos& end) const;
  std::string GetSelText() const override;
  // Kept until the text changes: the text tool adds the lengths of every
  // column before a position to find its linear index.
  int GetLength() const { return m_nCachedLength >= 0 ? m_nCachedLength : MeasureLength(); }
  int GetCharCount() const;
  // A row or run of the object changed its text or was added or removed.
  void NoteTextChanged();
  // A text written again as it stands, where it waits deferred as those
  // cells with the geometry a layout would use: true, and the caret is where
  // ResetText would leave it; nothing else would change.
  bool KeepsDeferredText(const std::string& cells);
  // Changes whenever the text may have changed; unique across all objects,
  // so that a stamp kept elsewhere never matches another object's.
  uint64_t GetTextStamp() const { return m_nTextStamp; }
  // The stamp last given out to any object: while it stands, no text of any
  // object has changed.
  static uint64_t LatestTextStamp();

  // ---- insertion, deletion, typing and keys (CTextEditor) ----
  void CopyRangeRuns(CViewServices* view, const TextPos& start, const TextPos& end,
                     std::vector<std::unique_ptr<CTextRow>>& rows) const;
  void CopyAllRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const;
  int InsertObjectsAt(CViewServices* view, const TextPos& pos, std::vector<std::unique_ptr<CTextRow>>& rows);
  int InsertString(CViewServices* view, const TextPos& pos, const std::string& cells, const RowAttrib* para,
                   const SenAttrib* format);
  int InsertFormattedText(CViewServices* view, const TextPos& pos, const std::string& plain, const RowAttrib& para,
                          const SenAttrib& format);
  int InsertTextAt(CViewServices* view, const TextPos& pos, const std::string& plain);
  int PrependText(CViewServices* view, const std::string& plain);
  int AppendText(CViewServices* view, const std::string& plain);
  int InsertTextAtIndex(CViewServices* view, int index, const std::string& plain);
  void SetText(CViewServices* view, const std::string& plain);
  void DeleteRange(CViewServices* view, const TextPos& start, const TextPos& end,
                   std::vector<std::unique_ptr<CTextRow>>* removed);
  void DeleteIndexRange(CViewServices* view, int from, int to);
  void DeleteSelectedText(CViewServices* view);
  void InsertText(CViewServices* view, std::string cells, UINT repeat = 1, UINT flags = 0) override;
  void InsertTab(CViewServices* view);
  void BreakParagraph(CViewServices* view);
  void DeleteNextChar(CViewServices* view);
  void DeletePrevChar(CViewServices* view);
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;

  // ---- the clipboard (CTextClipboard) ----
  void Copy(CViewServices* view) override;
  void CopyAll(CViewServices* view) override;
  void Cut(CViewServices* view) override;
  void Paste(CViewServices* view, int flag) override;

  // ---- find and replace (CTextFind) ----
  int FindText(CViewServices* view, const std::string& text, bool matchCase);
  int ReplaceSelection(CViewServices* view, const std::string& text);
  int ReplaceRange(CViewServices* view, const TextPos& start, const TextPos& end, const std::string& cells,
                   const RowAttrib* para, const SenAttrib* format);
  int ReplaceWholeTextIf(CViewServices* view, const std::string& find, const std::string& replacement,
                         bool matchCase, bool wholeText);
  CTextFind::SReplaceResult ReplaceAllInObject(CViewServices* view, const std::string& find,
                                               const std::string& replace, bool matchCase);

  // ---- attributes over a range (CTextRangeFormat) ----
  int SetCharAttrib(CViewServices* view, int attribId, int value) override;
  int SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value);
  int ApplyAttributeToRange(CViewServices* view, int id, const CAttribValue& value, const TextPos& start,
                            const TextPos& end);
  int ApplyAttributeToRowRange(CViewServices* view, int id, const CAttribValue& value, int row, int firstRun,
                               int firstOffset, int lastRun, int lastOffset);
  void ApplyFormatToAll(SenAttrib format);
  void ApplyFormatToRange(CViewServices* view, const SenAttrib& format, const TextPos& start, const TextPos& end);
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
  void SetParagraphFormatRange(CViewServices* view, const RowAttrib& format, const TextPos& start, const TextPos& end);
  void StepFontSize(CViewServices* view, int grow) override;
  int StepFontSizeInRange(CViewServices* view, const TextPos& start, const TextPos& end, int grow);
  // 1 when the object became an inline run; a null object answers 0.
  int EmbedObjectAt(CViewServices* view, std::unique_ptr<CBasicObj>& object, int row, int run, int offset);

  // ---- quick input and auto instructions (CTextQuickInput) ----
  int OnHover(CViewServices* view, int mode, CPoint point) override;
  void SetAutoCommand(CViewServices* view, std::string command) override;
  // The drop-down item list as a menu at the mouse cursor.
  void ShowFastInputMenu(CViewServices* view);
  void OnMacroMenu(CViewServices* view, int item) override;
  void ShowMacroMenu(CViewServices* view) override;
  std::string GetDropString() const { return TextBox().m_strItemList; }
  void SetDropString(std::string list);

  // ---- named fields (CTextFields) ----
  bool SetFieldValue(CViewServices* view, std::string fieldName, std::string value) override;
  void RefreshFields(CViewServices* view) override;
  CBasicObj* FindField(const std::string& fieldName) override;
  std::string GetFieldValue(const std::string& fieldName) const override;
  void WriteToRecord(CFieldRecord& record) override;
  void SaveFieldValues(CViewServices* view) override;
  void LoadFieldValues(CViewServices* view) override;
  void ExportFieldsXml(CXmlDocument& xml) override;

  // ---- the XML form of the text (CTextXml) ----
  void ImportXml(CViewServices* view, CXmlDocument& xml);
  // One "Paragraph" element, the reader's current child, appended to the
  // text's end without a reflow.
  void ImportParagraphXml(CViewServices* view, CXmlDocument& xml);
  int AppendPlainText(CViewServices* view, const std::string& plain, const RowAttrib* para, const SenAttrib* format);

  // ---- layout (CTextLayout) ----
  virtual void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow);
  virtual void Reflow(CViewServices* view, int startRow, bool flowOn);
  int PullRowsFromNextColumn(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces = nullptr);

  // ---- whole text ----
  virtual void ResetText(CViewServices* view, const std::string& cells);
  virtual void ApplyAttributeToAll(CViewServices* view, int id, const CAttribValue& value);
  // Fills an empty object: one row of one-cell runs in the typing format, then reflow.
  void StartText(CViewServices* view, std::string cells);
  // Deletes every row; the first run's format and the first row's alignment
  // and line spacing become the defaults of the empty object.
  void ClearText(CViewServices* view);
  // The text is kept unlaid (see CDeferredText).
  bool IsTextDeferred() const { return m_deferred.Holds(); }

  // ---- the chain (its neighbours: CTextLayout) ----
  CWorkForm* GetWorkForm() const;
  int IsChained() const { return m_nChainId >= 0; }

  IColumnText* ColumnTextInterface() override { return this; }
  const IColumnText* ColumnTextInterface() const override { return this; }

  // ---- IColumnText ----
  int GetChainId() const override { return m_nChainId; }
  void SetChainId(int id) override;
  bool HoldsRows() const override { return !m_laidRows.empty() || m_deferred.Holds(); }
  void DeleteAllRows() override;
  int CountRevisedRuns() const override;
  bool IsColumnChanged() const override { return m_bColumnChanged; }
  void SetColumnChanged(bool changed) override { m_bColumnChanged = changed; }
  bool IsDirty() const override { return m_bDirty; }
  void SetDirty(bool dirty) override { m_bDirty = dirty; }
  void GetRuledLines(int& on, COLORREF& color) const override;
  void SetRuledLines(int on, COLORREF color) override;
  void PrepareAsColumn(CViewServices* view) override;
  void AddPushedRows(std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst) override;
  void ReflowColumn(CViewServices* view, int startRow, bool flowOn) override { Reflow(view, startRow, flowOn); }

  // Callers may change the rows: the kept length is dropped.
  std::vector<std::unique_ptr<CTextRow>>& Rows() {
    NoteTextChanged();
    return LaidRows();
  }
  // The rows as they stand, for a pass over many objects that fetches their
  // text ahead of reading it.
  // A text not laid out yet has none here.
  const std::vector<std::unique_ptr<CTextRow>>& RowList() const { return m_laidRows; }

 protected:
  // What the layout of a subclass reads besides the text object's own
  // fields, kept with a deferred text and given back while it is laid out.
  virtual int GetLayoutVariant() const { return 0; }
  virtual void SetLayoutVariant(int) {}

  // The text-box attributes and the default paragraph format. Most objects
  // of a kind never change them from their kind's defaults: those share one
  // record until their first change makes their own, so that the cells of
  // a large table do not carry one each.
  struct SBoxFormat {
    TextBoxAttrib box;
    RowAttrib para;
    // Made once and never destroyed (objects of documents still open when
    // the program ends may go after the statics); nobody changes it.
    bool shared = false;
  };
  // A shared record of these attributes.
  static SBoxFormat* MakeSharedBoxFormat(const TextBoxAttrib& box, const RowAttrib& para);
  // Gives up the object's own record, if any, for the shared one.
  void ShareBoxFormat(SBoxFormat* shared);

 private:
  friend class CReflowPass;
  friend class CTextCaret;
  friend class CTextClipboard;
  friend class CTextEditor;
  friend class CTextFields;
  friend class CTextFind;
  friend class CTextLayout;
  friend class CTextQuickInput;
  friend class CTextRangeFormat;
  friend class CTextSelection;
  friend class CTextXml;
  // CopyText of the laid rows, their leading paragraph marks left out, from
  // no more than `cellsLeft` bytes of cells; out of line, so that the way
  // for a waiting text stays small where it is inlined.
  size_t CopyLaidText(char* out, size_t cellsLeft) const;
  void InvalidateSelf(CViewServices* view);
  void CaretMoved(CViewServices* view);
  int MeasureLength() const;
  std::vector<std::unique_ptr<CTextRow>>& LaidRows() const {
    if (m_deferred.Holds()) LayOutDeferredText();
    return m_laidRows;
  }
  TextPos& CaretPos() const {
    if (m_deferred.Holds()) LayOutDeferredText();
    return m_caret;
  }
  // StartText's work: the rows of the text in the typing format, laid out.
  void BuildRows(CViewServices* view, std::string cells, bool asActive);
  // Whether the text may wait to be laid out (see CDeferredText).
  bool MayDeferText(const std::string& cells) const;
  // The invalidation is the layout's, which would have repainted the object.
  void DeferText(CViewServices* view, std::string cells);
  SDeferredGeometry CurrentGeometry() const;
  bool HoldsDeferredGeometry() const;
  // The rows the deferred text would have had when it was written; the text
  // stamp stays.
  void LayOutDeferredText() const;
  // The editing state, or its defaults while the object has none.
  const TextEditState& Edit() const { return m_pEdit != nullptr ? *m_pEdit : NoEditState(); }
  // Made on first use.
  TextEditState& EditState();
  static const TextEditState& NoEditState();
  const SenAttrib& TypingFormat() const { return Edit().typingFormat; }
  // The anchor and the painted end go; an object without editing state stays without.
  void ForgetSelection();

  // The rows and the caret are reached through LaidRows and CaretPos, which
  // lay a deferred text out first.
  SBoxFormat& OwnFormat();
  // The left, top and right inner margins, without the layout that follows.
  void SetMarginsOnly(const CRect& margins);
  // Without laying a deferred text out first.
  void SetDefaultParaOnly(const RowAttrib& format);
  static SBoxFormat* DefaultBoxFormat();

  // Never null.
  SBoxFormat* m_pFormat = DefaultBoxFormat();
  mutable std::vector<std::unique_ptr<CTextRow>> m_laidRows;
  CTextRow* m_pCurrentRow = nullptr;
  std::unique_ptr<TextEditState> m_pEdit;
  CDeferredText m_deferred;
  mutable TextPos m_caret{0, 0, 0};
  int m_nChainId = -1;
  mutable int m_nCachedLength = -1;
  bool m_bDirty = false;
  bool m_bColumnChanged = false;
  uint64_t m_nTextStamp = 0;

  // The passes that fetch the stamp ahead of reading it.
  friend class CTextFetchAhead;
};

// Tells the nearest text object at or above `obj` that its text changed.
void NoteTextChangedAbove(CBasicObj* obj);
