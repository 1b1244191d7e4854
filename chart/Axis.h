#pragma once
// The plot part of column, line and scatter charts: a value axis, a category
// axis, a flat or 3-D plot area and one bar per value of every series. The
// axis rounds its value range, lays out every bar and re-reads bars from the
// cells they come from.

#include <memory>
#include <string>
#include <vector>

#include "chart/DataRectangle.h"
#include "model/BasicObj.h"

class CVexelData;
class CFont;

// The texts between the separators of a label list.
std::vector<std::string> SplitAxisLabels(const std::string& labels);

// The chart types of an axis, which are also its bars' shapes.
enum ChartType {
  kChart3DColumn = 0,
  kChartColumn = 1,
  kChartCylinder = 2,
  kChartPyramid = 3,
  kChartCone = 4,
  kChartLine = 5,
  kChartScatter = 6,
  kChartTypeCount = 7,
};

class CAxis : public CBasicObj {
  DECLARE_SERIAL(CAxis)
 public:
  static constexpr int kSchema = 2001;
  static constexpr int kSchemaWithoutWrap = 2000;
  static constexpr char kListSeparator = '|';
  static constexpr int kDefaultLabelSize = 370;
  enum GridMode { kGridNone = 0, kGridHorizontal = 1, kGridVertical = 2, kGridBoth = 3 };
  using Series = std::vector<std::unique_ptr<CDataRectangle>>;

  CAxis();
  CAxis(CVexelData* document, const CRect& rect, CBasicObj* parent);
  ~CAxis() override;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  void MoveBy(CViewServices* view, int dx, int dy) override;
  // Without a cell nothing is read.
  int RefreshData(CViewServices* view, int flag) override;
  // The page's pass that carries the changed cell: bars bound to it read it
  // again and the axis is laid out anew.
  void Recalc(CViewServices* view, CBasicObj* changedCell) override;
  void AddMenuItems(CMenuData& menu) override;
  // The chart property sheet, not in a protected document; OK is one undo step.
  void ShowProperties(CViewServices* view) override;

  void AddBar(CViewServices* view, int series, std::string source, double value);
  std::unique_ptr<CDataRectangle> CreateBar(CViewServices* view, int type, int series, std::string source,
                                            double value);
  void RecalcLayout(CViewServices* view);
  // False without any bar.
  bool FindValueRange(double& maximum, double& minimum) const;
  CFont CreateLabelFont(CViewServices* view, int heightDoc, const std::string& face, int escapement) const;
  void DrawPlotArea(CViewServices* view, CDC* dc);
  void SetAllShowDataMarks(int flag);
  int GetFirstShowDataMark() const;

  // The number of grid intervals of the value axis; 0 while the scale has none.
  int IntervalCount() const;

  const std::vector<Series>& GetSeries() const { return m_series; }
  int GetChartType() const { return m_nChartType; }
  void SetChartType(int type) { m_nChartType = type; }
  const std::string& GetCategoryLabels() const { return m_strCategoryLabels; }
  void SetCategoryLabels(std::string labels) { m_strCategoryLabels = std::move(labels); }
  void AppendCategoryLabel(const std::string& label);
  const std::string& GetValueLabels() const { return m_strValueLabels; }
  void SetValueLabels(std::string labels) { m_strValueLabels = std::move(labels); }
  double GetMaximum() const { return m_dMaximum; }
  double GetMinimum() const { return m_dMinimum; }
  double GetStep() const { return m_dStep; }
  int GetCategoryLabelAngle() const { return m_nCategoryAngle; }
  int GetLeftMargin() const { return m_nLeftMargin; }
  int GetPlotHeight() const { return m_nPlotHeight; }
  int GetGridMode() const { return m_nGridMode; }
  void SetGridMode(int mode) { m_nGridMode = mode; }

  // Label font heights in 0.1 mm, as the axis's size scales them.
  int ValueLabelHeight() const;
  int CategoryLabelHeight() const;
  int ValueTextHeight() const;

 private:
  void Repaint(CViewServices* view);
  void StoreSeries(CArchive& ar);
  void LoadSeries(CArchive& ar);
  bool IsThreeD() const;
  // Parts of the drawing, in pixels with the origin at the axis's top-left.
  void DrawValueLabels(CViewServices* view, CDC& dc, int lm, int ph, int rowHeight);
  void DrawBars(CViewServices* view, CDC& dc);
  void DrawCategoryLabels(CViewServices* view, CDC& dc, int lm, int ph, int plotWidthPx);
  void DrawFlatPlot(CViewServices* view, CDC& dc, int n);
  void Draw3DPlot(CViewServices* view, CDC& dc, int n);

  std::vector<Series> m_series;
  int m_nChartType = kChartColumn;
  std::string m_strCategoryLabels;
  std::string m_strValueLabels;
  double m_dMaximum = 0.0;
  double m_dMinimum = 0.0;
  double m_dStep = 1.0;
  int m_nCategoryAngle = 0;
  int m_nValueAngle = 0;
  COLORREF m_crWall = 0xC0C0C0;
  COLORREF m_crFloor = 0x808080;
  COLORREF m_crAxis = 0x808080;
  int m_nLeftMargin = 0;
  int m_nPlotHeight = 0;
  int m_nGridMode = kGridHorizontal;
  int m_nCategoryLabelSize = kDefaultLabelSize;
  int m_nValueLabelSize = kDefaultLabelSize;
  int m_nValueTextSize = kDefaultLabelSize;
  std::string m_strCategoryFace;
  std::string m_strValueFace;
  std::string m_strValueTextFace;
  int m_nReserved[3] = {0, 0, 0};
};
