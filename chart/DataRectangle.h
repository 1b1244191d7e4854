#pragma once
// One value of an axis chart: a bar, a 3-D solid or a point marker, with the
// source its value is read from ("#" for a constant) and the shape the axis
// last laid it out with.

#include <memory>
#include <string>

#include "graphics/Rectangle.h"

class CVexelData;

class CDataRectangle : public CRectangle {
  DECLARE_SERIAL(CDataRectangle)
 public:
  static constexpr int kSchema = 2000;
  // The source of a value that no cell supplies.
  static constexpr const char* kConstantSource = "#";

  CDataRectangle();
  CDataRectangle(CVexelData* document, const CRect& rect, CBasicObj* parent);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;
  // Without a cell nothing is read.
  int RefreshData(CViewServices* view, int flag) override;
  double GetNumber() const override { return m_dValue; }
  void SetNumber(double value) override { m_dValue = value; }

  virtual void SetShowDataMark(int flag) { m_nShowValue = flag; }
  virtual int GetShowDataMark() const { return m_nShowValue; }

  // Reads the value again when the source names the changed cell (by its
  // full reference), whatever the case of its letters; 1 when it did.
  int RefreshFromCell(CViewServices* view, const std::string& cellName);
  // The value above the bar, in the current font and text colour.
  void DrawDataMark(CViewServices* view, CDC* dc);

  const std::string& GetSource() const { return m_strSource; }
  void SetSource(std::string source) { m_strSource = std::move(source); }
  int GetBarShape() const { return m_nBarShape; }
  void SetBarShape(int shape) { m_nBarShape = shape; }
  int GetMarker() const { return m_nMarker; }
  void SetMarker(int marker) { m_nMarker = marker; }
  // Line and scatter shapes store their marker.
  static bool IsPointShape(int shape);

 private:
  void DrawMarker(CViewServices* view, CDC& dc, const CRect& px);
  void DrawSolid(CViewServices* view, CDC& dc, const CRect& px);

  double m_dValue = 0.0;
  int m_nShowValue = 1;
  std::string m_strSource;
  int m_nBarShape = 1;
  int m_nMarker = 1;
};
