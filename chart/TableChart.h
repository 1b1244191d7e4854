#pragma once
// The chart: one document object whose parts (a plot part, a title, a
// legend and whatever the user adds) are its children, in chart-relative
// 0.1 mm. Part 0 is the front-most: parts draw from the last index down and
// are hit from index 0 up.

#include <memory>
#include <string>

#include "model/FieldName.h"
#include "model/FilledObj.h"

class CVexelData;
class CInnerSelectTool;
class CTextFrame;

// Puts the legend text (one "\r"-led entry per row) into its box, colours the
// mark of entries 0 to lastEntry from the chart colour table and lays the
// box out with the legend's line spacing.
void FillLegendBox(CViewServices* view, CTextFrame& box, const std::string& text, int lastEntry);

class CTableChart : public CFilledObj {
  DECLARE_SERIAL(CTableChart)
 public:
  static constexpr int kSchema = 2002;
  static constexpr int kSchemaWithoutField = 2001;
  static constexpr int kSchemaWithoutWrap = 2000;
  // A border style that draws no frame.
  static constexpr int kNoFrame = 5;
  static constexpr COLORREF kDefaultFill = 0xFFFFFF;

  CTableChart();
  CTableChart(CVexelData* document, const CRect& rect, CBasicObj* parent);
  ~CTableChart() override;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;
  void SetActive(CViewServices* view, int flag) override;
  void EndEdit(CViewServices* view) override;
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  void InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags) override;
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;
  int RefreshData(CViewServices* view, int flag) override;
  // The page's pass with the changed cell goes on to every part.
  void Recalc(CViewServices* view, CBasicObj* changedCell) override;
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;
  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int) const override { return m_nBorderStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int) const override { return m_crBorder; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int) const override { return m_nBorderWidth; }
  std::string GetFieldName() const override { return m_strFieldName; }
  void SetFieldName(std::string name) override { m_strFieldName = std::move(name); }
  bool HasSelection() const override;
  void DrawSelection(CViewServices* view, int flag) override;
  void PaintSelection(CViewServices* view, CDC& dc) override;
  std::string GetSelText() const override;

  // The clipboard of the chart's parts; an active part does its own.
  void Cut(CViewServices* view) override;
  void Copy(CViewServices* view) override;
  void Paste(CViewServices* view, int flag) override;

  // Selection and caret moves reach the selected part only while it is active.
  void ExtendSelLeft(CViewServices* view) override;
  void ExtendSelRight(CViewServices* view) override;
  void ExtendSelUp(CViewServices* view) override;
  void ExtendSelDown(CViewServices* view) override;
  void ExtendSelToBegin(CViewServices* view) override;
  void ExtendSelToEnd(CViewServices* view) override;
  void ExtendSelToLineStart(CViewServices* view) override;
  void ExtendSelToLineEnd(CViewServices* view) override;
  void SelectAll(CViewServices* view) override;
  void MoveToBegin(CViewServices* view) override;
  void MoveToEnd(CViewServices* view) override;
  void StepFontSize(CViewServices* view, int grow) override;

  // Character and paragraph attributes are the selected part's: a setter
  // records a text part for undo first and does nothing without a part; a
  // getter gives the base default without one. The font colour is set on
  // the part but read as the chart's own.
  int GetFontWeight() const override;
  void SetFontWeight(CViewServices* view, int weight) override;
  int GetItalic() const override;
  void SetItalic(CViewServices* view, int flag) override;
  void SetFontColor(CViewServices* view, COLORREF color) override;
  int GetFontSize() const override;
  void SetFontSize(CViewServices* view, int sizeCode) override;
  int GetFontHeight() const override;
  std::string GetFontName() const override;
  void SetFontName(CViewServices* view, std::string face) override;
  std::string GetMacro() const override;
  void SetMacro(CViewServices* view, std::string instruction) override;
  int GetUnderline() const override;
  void SetUnderline(CViewServices* view, int style) override;
  int GetStrikeOut() const override;
  void SetStrikeOut(CViewServices* view, int flag) override;
  int GetScript() const override;
  void SetScript(CViewServices* view, int value) override;
  int GetVertAlign() const override;
  void SetVertAlign(CViewServices* view, int value) override;
  int GetAlignment() const override;
  void SetAlignment(CViewServices* view, int value) override;
  int GetFirstIndent() const override;
  void SetFirstIndent(CViewServices* view, int value) override;
  CRect GetInnerMargins() const override;
  int GetTextEffect() const override;
  void SetTextEffect(CViewServices* view, int effect) override;
  COLORREF GetBackColor() const override;
  void SetBackColor(CViewServices* view, COLORREF color) override;
  int GetCharScale() const override;
  void SetCharScale(CViewServices* view, int percent) override;
  int GetCharSpacing() const override;
  void SetCharSpacing(CViewServices* view, int value) override;

  // The Delete key inside the chart.
  virtual void DeleteSelectedPart(CViewServices* view);

  void AddTitle(CViewServices* view, const std::string& text);
  // count -1 takes the entries from the "|" list in text; otherwise count + 1
  // numbered entries named text.
  void AddLegend(CViewServices* view, int count, const std::string& text);

  bool HasInnerTool() const { return m_pInnerTool != nullptr; }

 private:
  void Repaint(CViewServices* view);
  // The selected part while it is being edited, else null.
  CBasicObj* ActivePart() const;
  // Moves the selected parts by the profile's step in the arrow's direction,
  // one undo record; other keys do nothing.
  void MoveSelectedParts(CViewServices* view, UINT key);
  void ForwardToActive(CViewServices* view, void (CBasicObj::*command)(CViewServices*));
  // Records the selected part for undo when it holds text, then hands it on.
  template <typename Setter>
  void SetOnPart(CViewServices* view, Setter&& set);
  CPoint ChartRelative(CPoint point) const { return CPoint(point.x - m_rect.left, point.y - m_rect.top); }

  int m_nReserved = 0;
  int m_nBorderStyle = 0;
  COLORREF m_crBorder = 0;
  int m_nBorderWidth = 1;
  std::unique_ptr<CInnerSelectTool> m_pInnerTool;
  CFieldName m_strFieldName;
};
