#pragma once
// The plain rectangle: a frame and the fill of a filled object, with a field
// name for named-field data. Chart bars derive from it and store its oldest
// record as their base part.

#include <memory>
#include <string>

#include "model/FieldName.h"
#include "model/FilledObj.h"

class CVexelData;

class CRectangle : public CFilledObj {
  DECLARE_SERIAL(CRectangle)
 public:
  static constexpr int kSchema = 2002;
  // Without the wrap block, and without the field name.
  static constexpr int kSchemaWithoutWrap = 2000;
  static constexpr int kSchemaWithoutField = 2001;
  static constexpr int kDefaultWidth = 1;
  // What the fill shows once it is switched on.
  static constexpr COLORREF kDefaultFill = 0xFFFFFF;

  CRectangle();
  CRectangle(CVexelData* document, int left, int top, int right, int bottom, CBasicObj* parent = nullptr);

  void Serialize(CArchive& ar) override;
  // The oldest layout: the fill part and the pen.
  void SerializeV2000(CArchive& ar);
  std::unique_ptr<CBasicObj> Clone() const override;
  // Not the field name.
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;

  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int) const override { return m_nLineStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int) const override { return m_crLineColor; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int) const override { return m_nLineWidth; }
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;
  std::string GetFieldName() const override { return m_strFieldName; }
  void SetFieldName(std::string name) override { m_strFieldName = std::move(name); }

 protected:
  void Repaint(CViewServices* view);

  int m_nLineStyle = 0;
  COLORREF m_crLineColor = 0;
  int m_nLineWidth = kDefaultWidth;
  CFieldName m_strFieldName;
};
