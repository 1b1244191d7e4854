#pragma once
// A stand-in for the picture class of the graphic objects, stored under its
// class name "CImage": a colour after the base record, drawn as a solid
// rectangle over its own rectangle. Counts the living instances.

#include "model/BasicObj.h"

class CImage : public CBasicObj {
  DECLARE_SERIAL(CImage)
 public:
  CImage() { ++s_nLiving; }
  explicit CImage(COLORREF color) : m_crColor(color) { ++s_nLiving; }
  ~CImage() override { --s_nLiving; }

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;

  COLORREF m_crColor = 0;
  static int s_nLiving;
};
