#pragma once
// The outlook page of a text box's property sheet: the fill (colour, hatch,
// picture), the border (colour, style, width and the four sides) and the
// ruled lines. A box with a frame shape has no sides to switch.

#include <memory>
#include <string>

#include "dialogs/ObjAttribPage.h"
#include "platform/Types.h"

class CTextObjOutLookPage : public CObjAttribPage {
 public:
  static constexpr int kNoFillCheck = 1301;
  static constexpr int kFillColorEdit = 1302;
  static constexpr int kHatchStyleEdit = 1303;
  static constexpr int kHatchColorEdit = 1304;
  static constexpr int kBorderColorEdit = 1305;
  static constexpr int kBorderStyleEdit = 1306;
  static constexpr int kBorderWidthEdit = 1307;
  static constexpr int kLeftSideCheck = 1308;
  static constexpr int kTopSideCheck = 1309;
  static constexpr int kRightSideCheck = 1310;
  static constexpr int kBottomSideCheck = 1311;
  static constexpr int kRuledLinesCheck = 1312;
  static constexpr int kRuledColorEdit = 1313;

  CTextObjOutLookPage();
  ~CTextObjOutLookPage() override;

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {200, 150}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // Fill, picture, border colour, style and width, sides and ruled lines.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_bNoFill = 1;
  int m_nFillColor = 0;
  int m_nHatchStyle = 99;
  int m_nHatchColor = 0;
  std::unique_ptr<CBasicObj> m_pFillImage;  // a copy of the object's
  int m_nBorderColor = 0;
  int m_nBorderStyle = 5;
  int m_nBorderWidth = 2;
  int m_bSides[4] = {1, 1, 1, 1};
  int m_bRuledLines = 0;
  int m_nRuledColor = 0;
  // Set up for a circle, an ellipse or no frame: the sides are not shown.
  bool m_bShapedFrame = false;
};
