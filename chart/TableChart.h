#pragma once
// The chart: one document object whose parts (a plot part, a title, a
// legend and whatever the user adds) are its children, in chart-relative
// 0.1 mm. Part 0 is the front-most: parts draw from the last index down and
// are hit from index 0 up.

#include <memory>
#include <string>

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
  std::string GetSelText() const override;

  // The Delete key inside the chart.
  virtual void DeleteSelectedPart(CViewServices* view);

  void AddTitle(CViewServices* view, const std::string& text);
  // count -1 takes the entries from the "|" list in text; otherwise count + 1
  // numbered entries named text.
  void AddLegend(CViewServices* view, int count, const std::string& text);

  bool HasInnerTool() const { return m_pInnerTool != nullptr; }

 private:
  void Repaint(CViewServices* view);
  CPoint ChartRelative(CPoint point) const { return CPoint(point.x - m_rect.left, point.y - m_rect.top); }

  int m_nReserved = 0;
  int m_nBorderStyle = 0;
  COLORREF m_crBorder = 0;
  int m_nBorderWidth = 1;
  std::unique_ptr<CInnerSelectTool> m_pInnerTool;
  std::string m_strFieldName;
};
