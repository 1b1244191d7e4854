#pragma once
// The appearance page of a text box's property sheet: the border (colour and
// style; the width is carried through) and its four sides, the fill (colour,
// hatch, picture) and the ruled lines. A box with a frame shape offers no
// double lines, no picture and no sides to switch.

#include <string>

#include "dialogs/FillingPage.h"

struct SLookSettings;

class CTextObjOutLookPage : public CFillingPage {
 public:
  static constexpr int kBorderColorEdit = 1166;
  static constexpr int kBorderStyleEdit = 1195;
  static constexpr int kBorderWidthEdit = 1197;
  static constexpr int kBorderWidthSpin = 1198;
  static constexpr int kHatchStyleEdit = 1201;
  static constexpr int kLeftSideCheck = 1169;
  static constexpr int kTopSideCheck = 1173;
  static constexpr int kRightSideCheck = 1171;
  static constexpr int kBottomSideCheck = 1172;
  static constexpr int kRuledLinesCheck = 1425;
  static constexpr int kRuledColorEdit = 1426;

  CTextObjOutLookPage();
  ~CTextObjOutLookPage() override;

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The line styles (with the double ones when offered), the hatches and
  // the picture's mode.
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  void ApplyLook(const SLookSettings& look);
  // Fill, picture where offered, border colour and style, sides and ruled
  // lines; the width stays.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nBorderColor = 0;
  int m_nBorderStyle = 5;
  int m_nBorderWidth = 1;
  int m_bSides[4] = {1, 1, 1, 1};  // left, top, right, bottom
  int m_bRuledLines = 0;
  int m_nRuledColor = 0;
  bool m_bOfferDoubleLines = true;
  bool m_bDisablePicture = false;
  bool m_bDisableSides = false;
};
