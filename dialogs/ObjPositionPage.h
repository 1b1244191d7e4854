#pragma once
// The position page of a text box's property sheet: the rectangle as left,
// top, width and height in document units, and the field name.

#include <string>

#include "dialogs/ObjAttribPage.h"

class CObjPositionPage : public CObjAttribPage {
 public:
  static constexpr int kLeftEdit = 1201;
  static constexpr int kTopEdit = 1202;
  static constexpr int kWidthEdit = 1203;
  static constexpr int kHeightEdit = 1204;
  static constexpr int kFieldNameEdit = 1205;

  std::string GetCaption() const override { return "位置"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {180, 96}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // The rectangle, the text laid out in it again, then the field name.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::string m_strFieldName;
};
