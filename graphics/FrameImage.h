#pragma once
// The picture a user places on a page: a picture with a field name, a frame
// pen and a flag that keeps the bitmap's proportions while resizing.

#include <string>

#include "graphics/Image.h"
#include "model/FieldName.h"

class CFrameImage : public CImage {
  DECLARE_SERIAL(CFrameImage)
 public:
  // Record layouts, each adding to the one before.
  enum Schema : int {
    kSchemaFrame = 2000,
    kSchemaKeepProportions = 2001,
    kSchemaWrap = 2002,
    kSchemaFieldName = 2003,
    kSchemaExtraValue = 2004,
  };
  static constexpr int kMenuPictureProperties = 33158;

  CFrameImage() = default;
  explicit CFrameImage(const CRect& rect, CBasicObj* parent = nullptr) : CImage(rect, parent) {}
  CFrameImage(const CRect& rect, CBasicObj* parent, std::unique_ptr<CDibmap> dib) : CImage(rect, parent, std::move(dib)) {}

  // Written with the newest schema; every older one is read, any other is
  // refused as a bad schema.
  void Serialize(CArchive& ar) override;
  // Not the field name nor the keep-proportions flag.
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;
  // Keeps the bitmap's aspect ratio while the flag is set.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;

  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int which) const override { (void)which; return m_nFrameStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int which) const override { (void)which; return m_crFrameColor; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int which) const override { (void)which; return m_nFrameWidth; }
  void AddMenuItems(CMenuData& menu) override;
  // Nothing in a protected document.
  void ShowProperties(CViewServices* view) override;
  std::string GetFieldName() const override { return m_strFieldName; }
  void SetFieldName(std::string name) override { m_strFieldName = std::move(name); }

  int GetKeepProportions() const { return m_bKeepProportions; }
  void SetKeepProportions(int flag) { m_bKeepProportions = flag; }

 private:
  // The rectangle a handle drag proposes, corrected to the bitmap's
  // proportions when the flag is set.
  CRect ResizedRect(int handle, CPoint point, CViewServices* view);

  CFieldName m_strFieldName;
  int m_bKeepProportions = 0;
  int m_nFrameStyle = 5;
  COLORREF m_crFrameColor = 0;
  int m_nFrameWidth = 1;
};
