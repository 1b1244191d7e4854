#pragma once
// A run: a stretch of text inside one row whose characters share one
// character format, or a run that carries one embedded object in the text
// flow. Its rectangle is relative to its row. The text is in cell form, two
// bytes per character; a paragraph opens with the mark cell (13, 0) at the
// front of its first run, and a run's text is all single-byte or all
// double-byte characters apart from that mark.
//
// Ownership: the run owns its text, its attribute list's entries, the object
// embedded in it (it is the object's parent; its format only refers to it)
// and the revision info of its format.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/AttributeList.h"
#include "model/BasicObj.h"
#include "text/RunData.h"
#include "text/SenAttrib.h"

class CSentenceHost;

class CSentence : public CBasicObj {
  DECLARE_SERIAL(CSentence)
 public:
  // The paragraph-mark cell.
  static constexpr std::string_view kParagraphMarkCell{"\r\0", 2};
  // The first of the quick-input command ids (30 of them).
  static constexpr UINT kFastInputFirstId = 33190;
  static constexpr int kFastInputMaxItems = 30;

  CSentence();
  CSentence(CViewServices* view, CBasicObj* parent, const CRect& rect);
  // Takes the text; the run gets its own copy of the format's revision info
  // and no embedded object.
  CSentence(CViewServices* view, CBasicObj* parent, const CRect& rect, std::string text, const SenAttrib& format);
  explicit CSentence(const CSentence& source);
  CSentence& operator=(const CSentence&) = delete;
  ~CSentence() override;

  // rectangle (one 16-byte block), the format as an attribute list of its
  // non-default values (the embedded object and the revision info travel
  // inside it), then the text. No base part.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // From another run: the rectangle, the text, the format, the text class and
  // a clone of its embedded object. A source of another class changes nothing.
  void CopyFrom(const CBasicObj& source) override;
  bool IsTextRun() const override { return true; }
  // Releases the attribute list, the embedded object and the revision info.
  void ClearExtras();

  // ---- the run's own operations ----
  virtual const std::string& GetSenText() const { return m_strText; }
  virtual void SetSenText(std::string text);
  virtual int GetSenLength() const { return int(m_strText.size()); }
  // One full-width cell in 0.1 mm: the size's height plus the spacing.
  virtual int GetCellWidth() const;
  // The byte offset of the character boundary nearest to x (0.1 mm, run coordinates).
  virtual int OffsetAtX(CViewServices* view, int x, int y);
  // The point (x, run top) of a byte offset.
  virtual CPoint OffsetToPoint(CViewServices* view, int offset);
  virtual void RefreshOwnerCaret(CViewServices* view);
  // Pops up the items of a "MENU(...)" instruction.
  virtual void ShowFastInputMenu(CViewServices* view);

  // ---- format ----
  SenAttrib GetCharFormat() const { return m_attrib; }
  const SenAttrib& Format() const { return m_attrib; }
  // Assigns the format; the run keeps its embedded object.
  void SetCharFormat(const SenAttrib& format);
  void AddEmend(const std::string& user, uint16_t kind, double date) { m_attrib.AddEmend(user, kind, date); }
  // The stored form, filled just before storing and by loading; emptied when
  // the object or the format it refers to is replaced.
  const CAttribList& GetAttribList() const { return m_attribList; }

  // The embedded object, owned by the run; the format refers to it.
  CBasicObj* GetInlineObject() const { return m_pInlineObj.get(); }
  void SetInlineObject(std::unique_ptr<CBasicObj> object);
  std::unique_ptr<CBasicObj> TakeInlineObject();

  int GetSingleByteFlag() const { return m_bSingleByte; }
  void SetSingleByteFlag(int flag) { m_bSingleByte = flag; }
  const CRect& GetClipRect() const { return m_rcClip; }
  void SetClipRect(const CRect& rect) { m_rcClip = rect; }

  // ---- character attribute slots: they store, without repainting ----
  int GetFontWeight() const override { return m_attrib.m_nWeight; }
  void SetFontWeight(CViewServices*, int weight) override { m_attrib.m_nWeight = weight; }
  int GetCharSpacing() const override { return m_attrib.m_nCharSpacing; }
  void SetCharSpacing(CViewServices*, int value) override { m_attrib.m_nCharSpacing = value; }
  int GetCharScale() const override { return m_attrib.m_nCharScale; }
  void SetCharScale(CViewServices*, int percent) override { m_attrib.m_nCharScale = percent; }
  std::string GetMacro() const override { return m_attrib.m_strMacro; }
  int GetItalic() const override { return m_attrib.m_nItalic; }
  void SetItalic(CViewServices*, int flag) override { m_attrib.m_nItalic = flag; }
  COLORREF GetFontColor() const override { return m_attrib.m_crTextColor; }
  void SetFontColor(CViewServices*, COLORREF color) override { m_attrib.m_crTextColor = color; }
  int GetUnderline() const override { return m_attrib.m_nUnderline; }
  void SetUnderline(CViewServices*, int style) override { m_attrib.m_nUnderline = style; }
  int GetStrikeOut() const override { return m_attrib.m_nStrikeOut; }
  void SetStrikeOut(CViewServices*, int flag) override { m_attrib.m_nStrikeOut = flag; }
  int GetScript() const override { return m_attrib.m_nScript; }
  void SetScript(CViewServices*, int value) override { m_attrib.m_nScript = value; }
  int GetTextEffect() const override { return m_attrib.m_nTextEffect; }
  void SetTextEffect(CViewServices*, int effect) override { m_attrib.m_nTextEffect = effect; }
  COLORREF GetBackColor() const override { return m_attrib.m_crBackColor; }
  void SetBackColor(CViewServices*, COLORREF color) override { m_attrib.m_crBackColor = color; }
  int GetFontSize() const override { return m_attrib.m_nFontSize; }
  void SetFontSize(CViewServices*, int sizeCode) override { m_attrib.m_nFontSize = sizeCode; }

  std::string GetFontName() const override { return m_attrib.m_strFaceName; }
  // The face, and the text class: 0 for an empty text, the single-byte flag
  // for the line-feed cell, else whether the text is single-byte.
  std::string GetFontName(int* textClass) const;
  // A Latin face is ignored on a run of double-byte text, so that a Chinese
  // run keeps its Chinese face under a mixed selection.
  void SetFontName(CViewServices* view, std::string face) override;
  // "CHECKBOX()" needs the text to be the single "□" (blanks aside); any
  // instruction makes the text blue, none makes it black and not underlined.
  void SetMacro(CViewServices* view, std::string instruction) override;
  // Numeric ids only: ids 1 and 19 need a text, which the overload below takes.
  int SetCharAttrib(CViewServices* view, int attribId, int value) override;
  // Answers 1 for the character ids 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 19, 31,
  // 32 and 0 (nothing done) for any other.
  int SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value);

  // In 0.01 mm: the embedded object's height, else the size's height (3/4
  // of it for super- and subscript).
  int GetLineHeight() const override;
  int GetFontHeight() const override;

  // ---- caret and editing ----
  // The offset part of the owning text object's caret, through the row.
  int GetCaretOffset() const;
  void SetCaretOffset(int offset);
  bool IsParagraphMark() const { return !m_strText.empty() && m_strText[0] == '\r'; }
  // The text is exactly the paragraph-mark cell.
  bool IsOnlyParagraphMark() const;

  // Cell-form text at the caret; into an empty run or one holding only the
  // paragraph mark it goes behind the mark.
  void InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags) override;
  // 8 Backspace, 37 left, 39 right, 46 Delete.
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  void DeleteBeforeCaret(CViewServices* view);
  void DeleteAfterCaret(CViewServices* view);
  void CaretLeft();
  void CaretRight();

  // ---- geometry and repaint ----
  int IsActive() const override { return 1; }
  // Draws the run at the row's origin, then forgets the clip rectangle the
  // row set for this drawing.
  void Draw(CViewServices* view, CDC* dc) override;
  // Moves the rectangle up the parent chain into page coordinates, widened
  // by 2 mm to the left and right.
  void InvalidateRect(CViewServices* view, const CRect& rect) override;
  bool IsVisibleIn(CViewServices* view, CDC& dc) override;

  // ---- mouse ----
  // Places the caret; toggles a check box, pops up a quick-input menu or runs
  // the auto instruction; or hands the click to the embedded object.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  // Selects the run (double-byte text) or the word under the caret.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // The text object writes the chosen item; the run itself changes nothing.
  void OnMacroMenu(CViewServices*, int) override {}

 private:
  CSentenceHost* Host() const;
  // Owns the object, refers to it from the format and parents it.
  void AdoptInlineObject(std::unique_ptr<CBasicObj> object);
  // Where the run stands in its row, for justification.
  CRunRowPlace RowPlace() const;
  void MarkModified(CViewServices* view) const;
  // Switches "□" and its checked mark, then the face, then repaints.
  void ToggleCheckBox(CViewServices* view);
  // The caret offset limited to the text.
  int ClampedCaret() const;

  CRect m_rcClip;
  std::string m_strText;
  SenAttrib m_attrib;
  CAttribList m_attribList;
  int m_bSingleByte = 1;
  std::unique_ptr<CBasicObj> m_pInlineObj;

  // The passes that fetch a run's text ahead of reading it.
  friend class CTextFetchAhead;
};
