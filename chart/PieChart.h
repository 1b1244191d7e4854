#pragma once
// The plot part of a pie chart: one slice per value, clockwise from a start
// angle, each labelled outside the pie with its value, its share or both.
// Angles are in 0.1 degree, 0 straight up.

#include <memory>
#include <string>
#include <vector>

#include "chart/PieCell.h"
#include "model/BasicObj.h"

class CVexelData;
class CFont;

// The point at an angle on the circle of the pie's height, moved outward by
// two thirds of the offset.
CPoint PiePolarPoint(int left, int top, int right, int bottom, int angle, int offset = 0);

class CPieChart : public CBasicObj {
  DECLARE_SERIAL(CPieChart)
 public:
  static constexpr int kSchema = 2001;
  static constexpr int kSchemaWithoutWrap = 2000;
  enum LabelMode { kNoLabels = 0, kValue = 1, kPercent = 2, kValueAndPercent = 3 };

  CPieChart();
  CPieChart(CVexelData* document, const CRect& rect, CBasicObj* parent);
  ~CPieChart() override;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  void MoveBy(CViewServices* view, int dx, int dy) override;
  // Without a cell nothing is read.
  int RefreshData(CViewServices* view, int flag) override;
  // The page's pass that carries the changed cell: slices bound to it read
  // it again.
  void Recalc(CViewServices* view, CBasicObj* changedCell) override;
  void AddMenuItems(CMenuData& menu) override;
  // The chart property sheet, not in a protected document; OK is one undo step.
  void ShowProperties(CViewServices* view) override;

  void AddSlice(CViewServices* view, std::string source);
  CFont CreateLabelFont(CViewServices* view) const;
  void DeleteSlices();
  // The label of a slice of b tenths of a degree; empty in mode 0.
  std::string LabelText(const CPieCell& slice, int tenths) const;

  const std::vector<std::unique_ptr<CPieCell>>& Slices() const { return m_slices; }
  int GetStartAngle() const { return m_nStartAngle; }
  void SetStartAngle(int angle) { m_nStartAngle = angle; }
  int GetLabelMode() const { return m_nLabelMode; }
  void SetLabelMode(int mode) { m_nLabelMode = mode; }

 private:
  void Repaint(CViewServices* view);

  std::vector<std::unique_ptr<CPieCell>> m_slices;
  int m_nStartAngle = 0;
  int m_nLabelMode = kValue;
};
