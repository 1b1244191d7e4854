#pragma once
// The document object that holds formatted text: rows of runs in cell form,
// the text-box attributes, the caret and selection positions, and, for a
// column of a work sheet's body text, its place in the chain (chain id 0 and
// up; -1 is free text). Reflow lays the rows out again; for a chain link it
// pushes rows that do not fit into the next link and pulls rows back.
//
// The object owns its rows and its attribute list's entries.

#include <memory>
#include <string>
#include <vector>

#include "model/AttributeList.h"
#include "model/ColumnText.h"
#include "model/FilledObj.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"
#include "text/TextBoxAttrib.h"
#include "text/TextPos.h"
#include "text/TextRow.h"

class CVexelData;
class CWorkForm;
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
  const TextPos& GetAnchor() const { return m_anchor; }
  void SetAnchor(const TextPos& anchor) { m_anchor = anchor; }
  const TextPos& GetLastPaintedCaret() const { return m_lastPainted; }
  void SetWordSelecting(bool on) { m_bWordSelecting = on ? 1 : 0; }
  int IsWordSelecting() const { return m_bWordSelecting; }
  CTextRow* GetCurrentRow() const { return m_pCurrentRow; }
  void SetCurrentRow(CTextRow* row) { m_pCurrentRow = row; }
  const SenAttrib& GetTypingFormat() const { return m_typingFormat; }
  void SetTypingFormat(const SenAttrib& format) { m_typingFormat = format; }
  const RowAttrib& GetDefaultParaFormat() const { return m_defaultPara; }
  void SetDefaultParaFormat(const RowAttrib& format) { m_defaultPara = format; }
  // The byte offset of a position from the start of the object's text, and back.
  int PosToIndex(const TextPos& pos) const;
  TextPos IndexToPos(int index) const;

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
  int GetBandBottom() const { return m_rect.Height() - m_textBox.m_nTopMargin; }
  CWorkForm* GetWorkForm() const;
  CTextObj* GetNextLink() const;
  CTextObj* GetPrevLink() const;
  int IsChained() const { return m_nChainId >= 0; }

  // ---- IColumnText ----
  int GetChainId() const override { return m_nChainId; }
  void SetChainId(int id) override { m_nChainId = id; }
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

  std::vector<std::unique_ptr<CTextRow>>& Rows() { return m_rows; }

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
  bool IsPageVisible(CViewServices* view) const;
  void InvalidateSelf(CViewServices* view);

  TextBoxAttrib m_textBox;
  CAttribList m_attribList;
  RowAttrib m_defaultPara;
  std::vector<std::unique_ptr<CTextRow>> m_rows;
  CTextRow* m_pCurrentRow = nullptr;
  SenAttrib m_typingFormat;
  int m_bDragPending = 0;
  int m_bSelecting = 0;
  int m_bWordSelecting = 0;
  TextPos m_anchor;
  TextPos m_lastPainted;
  TextPos m_caret{0, 0, 0};
  int m_nChainId = -1;
  int m_bDirty = 0;
  bool m_bColumnChanged = false;
};
