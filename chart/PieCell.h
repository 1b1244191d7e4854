#pragma once
// One value of a pie chart: the slice's colour, its label colour, the cell
// that supplies the value and the value itself.

#include <memory>
#include <string>

#include "model/BasicObj.h"


class CPieCell : public CBasicObj {
  DECLARE_SERIAL(CPieCell)
 public:
  static constexpr int kSchema = 2000;
  // The colour of a slice made on its own, outside a pie.
  static constexpr COLORREF kLoneSliceColor = 0xFF00FF;

  CPieCell() = default;
  explicit CPieCell(const CRect& rect, CBasicObj* parent = nullptr) : CBasicObj(rect, parent) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  // Without a cell nothing is read.
  int RefreshData(CViewServices* view, int flag) override;
  double GetNumber() const override { return m_dValue; }
  void SetNumber(double value) override { m_dValue = value; }

  // Reads the value again when the source names the changed cell (by its
  // full reference), whatever the case of its letters; 1 when it did.
  int RefreshFromCell(CViewServices* view, const std::string& cellName);

  COLORREF GetColor() const { return m_crColor; }
  void SetColor(COLORREF color) { m_crColor = color; }
  COLORREF GetLabelColor() const { return m_crLabel; }
  void SetLabelColor(COLORREF color) { m_crLabel = color; }
  const std::string& GetSource() const { return m_strSource; }
  void SetSource(std::string source) { m_strSource = std::move(source); }

 private:
  COLORREF m_crColor = kLoneSliceColor;
  COLORREF m_crLabel = 0;
  std::string m_strSource;
  double m_dValue = 0.0;
};
