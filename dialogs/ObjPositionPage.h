#pragma once
// The position page of an object's property sheet: the rectangle as left,
// top, width and height, shown in millimetres and kept in document units,
// and the object's name. The rotation and the aspect lock are carried but
// no sheet offers them.

#include <string>

#include "dialogs/ObjAttribPage.h"

class CObjPositionPage : public CObjAttribPage {
 public:
  static constexpr int kLeftEdit = 1018;
  static constexpr int kLeftSpin = 1185;
  static constexpr int kTopEdit = 1186;
  static constexpr int kTopSpin = 1187;
  static constexpr int kWidthEdit = 1188;
  static constexpr int kWidthSpin = 1191;
  static constexpr int kHeightEdit = 1189;
  static constexpr int kHeightSpin = 1192;
  static constexpr int kRotationEdit = 1190;
  static constexpr int kKeepAspectCheck = 1314;
  static constexpr int kFieldNameEdit = 1489;
  // Millimetres the spins reach.
  static constexpr float kMaxMillimetres = 999999.0f;

  std::string GetCaption() const override { return "位置尺寸"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  // The rectangle, the text laid out in it again, then the field name.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  // Degrees, -360 .. 360.
  int m_nRotation = 0;
  int m_bKeepAspect = 0;
  std::string m_strFieldName;
  // Whether the width and height, and the aspect lock, may be edited.
  bool m_bSizeEnabled = true;
  bool m_bAspectEnabled = false;
};
