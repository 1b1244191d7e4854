#pragma once
// The base of every object with an inside: a no-fill flag, a solid colour, a
// hatch with its own colour and an optional fill picture, and the painters
// that subclasses call before they draw their outline and contents.

#include <memory>

#include "model/BasicObj.h"

class CFilledObj : public CBasicObj {
  DECLARE_SERIAL(CFilledObj)
 public:
  static constexpr int kNoHatch = 99;

  CFilledObj() = default;
  explicit CFilledObj(const CRect& rect, CBasicObj* parent = nullptr) : CBasicObj(rect, parent) {}
  // Destroys the fill picture, then the object.
  ~CFilledObj() override;

  // The base record, the no-fill flag, and only while that is 0 the picture
  // reference, the colour, the hatch style and the hatch colour.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // Also takes a copy of the source's fill picture.
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;

  // Drops the picture.
  void SetFillColor(CViewServices* view, COLORREF color) override;
  bool CanFill() const override { return true; }
  COLORREF GetFillColor() const override { return m_crFill; }
  // Sizes the picture to the object and makes the object opaque; null drops it.
  void SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture) override;
  CBasicObj* GetFillImage() const override { return m_pFillImage.get(); }
  void SetHatchStyle(CViewServices* view, int style) override;
  int GetHatchStyle() const override { return m_nHatchStyle; }
  void SetHatchColor(CViewServices* view, COLORREF color) override;
  COLORREF GetHatchColor() const override { return m_crHatch; }
  void SetNoFill(CViewServices* view, int flag) override;
  int IsNoFill() const override { return m_bNoFill; }

  void DeleteFillImage() { m_pFillImage.reset(); }

  // The stored rectangle; a picture replaces colour and hatch.
  void FillRectangle(CViewServices* view, CDC& dc);
  // The ellipse inscribed in the bounds; nothing with a picture.
  void FillEllipse(CViewServices* view, CDC& dc);
  // Device coordinates; nothing with a picture.
  void FillRoundRect(CViewServices* view, CDC& dc, int left, int top, int right, int bottom, int cornerWidthPx,
                     int cornerHeightPx);
  // Points in document units, left as they are; nothing with a picture or
  // without points.
  void FillPolygon(CViewServices* view, CDC& dc, const CPoint* points, int count);

 protected:
  int m_bNoFill = 1;
  std::unique_ptr<CBasicObj> m_pFillImage;
  COLORREF m_crFill = kNoColor;
  int m_nHatchStyle = kNoHatch;
  COLORREF m_crHatch = 0;

 private:
  // Paints a shape with the fill colour and then the hatch, without outline.
  template <class Paint>
  void PaintFill(CDC& dc, Paint&& paint) const;
};
