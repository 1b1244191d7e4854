#pragma once
// One laid-out line of a text object: its runs from left to right and the
// paragraph format of the paragraph it belongs to. The row's rectangle is
// relative to the text object, its runs' rectangles relative to the row.
// While reflow fills a row its runs are placeholder segments describing the
// row's free space; a row whose space page objects cut is clipped and keeps
// its runs' x positions.
//
// The row owns its runs and its attribute list's entries. It answers its
// runs' questions about the caret on behalf of the owning text object.

#include <memory>
#include <string>
#include <vector>

#include "model/AttributeList.h"
#include "model/BasicObj.h"
#include "text/RowAttrib.h"
#include "text/Sentence.h"
#include "text/SentenceHost.h"

class CTextObj;

class CTextRow : public CBasicObj, public CSentenceHost {
  DECLARE_SERIAL(CTextRow)
 public:
  CTextRow();
  CTextRow(CViewServices* view, const CRect& rect);
  CTextRow(CViewServices* view, CBasicObj* parent, const CRect& rect);
  ~CTextRow() override;

  // rectangle, the paragraph format as an attribute list, the runs. No base part.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  // ---- runs ----
  CSentence* GetSentence(int index) const;
  int GetRunCount() const { return int(m_runs.size()); }
  int FindSentenceIndex(const CSentence* run) const;
  CSentence* NextRun(const CSentence* run) const;
  CSentence* PrevRun(const CSentence* run) const;
  void AppendRun(std::unique_ptr<CSentence> run);
  void InsertRunAt(int index, std::unique_ptr<CSentence> run);
  void PrependRun(std::unique_ptr<CSentence> run) { InsertRunAt(0, std::move(run)); }
  // Handed back unless deleted; null when the run is not in the row.
  std::unique_ptr<CSentence> RemoveRun(CSentence* run, bool destroy);
  std::unique_ptr<CSentence> RemoveRunAt(int index, bool destroy);
  void DeleteAllRuns();
  // The runs from the index to the end, taken out in order.
  std::vector<std::unique_ptr<CSentence>> TakeRunsFrom(int index);
  void InsertRunAfterCurrent(CViewServices* view, std::string text, const SenAttrib& format);
  void InsertRunBeforeCurrent(CViewServices* view, std::string text, const SenAttrib& format);
  // The run at the caret while the owning text object is active, else null.
  CSentence* GetCurrentRun() const;
  void SetCurrentRun(CSentence* run);
  int GetCaretOffset() const;
  void SetCaretOffset(int offset);

  // ---- text ----
  std::string GetCellText() const;
  std::string GetRowText() const override { return GetCellText(); }
  int GetTextLength() const;
  // A row without runs, or one whose first run begins with the paragraph mark.
  bool StartsParagraph() const;
  std::string GetFirstCell() const;

  // ---- measures ----
  // 0.1 mm: the largest (line height + 5) / 10 of the runs.
  int GetMaxRunHeight(CViewServices* view = nullptr) const;
  int GetMaxCellWidth() const;
  // The union of the runs' rectangles, row coordinates.
  CRect GetBoundRect() const override;
  bool IsVisibleIn(CViewServices* view, CDC& dc) override;

  // ---- layout and justification ----
  void LayoutRuns(CViewServices* view, bool recomputeWidths);
  bool IsRowJustified(CViewServices* view = nullptr) const;
  void JustifyRunWidths(CViewServices* view);
  int GetJustifiableWidth(int& totalWidth) const;
  int GetJustifiableWidthInRange(int first, int last, int& totalWidth) const;
  int IsClipped() const { return m_bClipped; }
  void SetClipped(int clipped) { m_bClipped = clipped; }
  const CRect& GetClipRect() const { return m_clipRect; }
  void SetClipRect(const CRect& rect) { m_clipRect = rect; }

  // ---- caret and mouse ----
  // Point in row coordinates.
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;
  // Point in text-object coordinates; the row of the answer is this row's index.
  TextPos PosAtPoint(CViewServices* view, UINT flags, int x, int y);
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices*, UINT, CPoint) override {}
  void OnMouseMove(CViewServices*, UINT, CPoint) override {}
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  void EndEdit(CViewServices* view) override;
  void CaretLeft(CViewServices* view);
  void CaretRight(CViewServices* view);

  // ---- editing ----
  // Typed text in cell form, in the owner's typing format.
  void InsertText(CViewServices* view, std::string text, UINT repeat = 1, UINT flags = 0) override;
  void Cut(CViewServices*) override {}

  // ---- drawing ----
  void Draw(CViewServices* view, CDC* dc) override;
  // A rectangle in text-object coordinates, inverted where it covers runs.
  void InvertRect(CViewServices* view, const CRect& rect, CDC* dc) override;

  // ---- paragraph format ----
  const RowAttrib& GetParaFormat() const { return m_paraFormat; }
  void SetParaFormat(const RowAttrib& format) { m_paraFormat = format; }
  int GetItalic() const override { return 0; }
  int GetVertAlign() const override { return m_paraFormat.m_nVertAlign; }
  int GetAlignment() const override { return m_paraFormat.m_nAlignment; }
  int GetLineSpace() const override { return m_paraFormat.m_nLineSpace; }
  int GetFirstIndent() const override { return m_paraFormat.m_nFirstIndent; }
  virtual void RefreshOwnerCaret(CViewServices* view) override;
  virtual void SetRowLineSpace(int value) { m_paraFormat.m_nLineSpace = value; }
  virtual void SetRowAlignment(int value) { m_paraFormat.m_nAlignment = value; }
  virtual void SetRowVertAlign(int value) { m_paraFormat.m_nVertAlign = value; }
  virtual void SetRowFirstIndent(int value) { m_paraFormat.m_nFirstIndent = value; }
  virtual void Reserved193() {}

  CTextObj* GetOwner() const;
  // Steps the size of each run between two places of this row (the rows
  // must be equal) and applies it to its part through the owner.
  void StepFontSizeInRange(CViewServices* view, int startRow, int startRun, int startOffset, int endRow, int endRun,
                           int endOffset, int grow);

  // ---- CSentenceHost ----
  TextPos GetOwnerCaret() const override;
  void SetOwnerCaretOffset(int offset) override;
  void SetOwnerAnchor(const TextPos& anchor) override;
  void SetOwnerCaretPosition(CViewServices* view, const TextPos& caret) override;
  void HighlightOwnerSelection(CViewServices* view) override;
  void SetOwnerWordSelecting(bool on) override;
  void OnOwnerMacroMenu(CViewServices* view, int itemIndex) override;
  CRunRowPlace GetRunPlace(const CSentence& run) const override;

  // The runs, for the text object's layout.
  std::vector<std::unique_ptr<CSentence>>& Runs() { return m_runs; }
  const std::vector<std::unique_ptr<CSentence>>& Runs() const { return m_runs; }

 public:
  // The paragraph format's stored list, as the last save or load left it.
  const CAttribList& GetParaFormatList() const { return m_paraFormatList; }

 private:
  CRunRowPlace PlaceOf(int index) const;
  bool IsJustifiableAt(int index) const;
  // Fits the runs of one stretch to their text and spreads the slack.
  void JustifyStretch(CViewServices* view, int first, int last);

  CRect m_clipRect;
  std::vector<std::unique_ptr<CSentence>> m_runs;
  CSentence* m_pCurrentRun = nullptr;
  CAttribList m_paraFormatList;
  RowAttrib m_paraFormat;
  int m_bClipped = 0;
  // A caret for a row that has no text object, so that runs always have one.
  TextPos m_ownCaret{0, 0, 0};
};
