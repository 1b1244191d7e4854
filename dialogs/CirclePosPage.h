#pragma once
// The position page of a circle's property sheet: centre and radius in
// millimetres, the start and end angles and the kind of partial circle.

#include "dialogs/ObjAttribPage.h"

class CCirclePosPage : public CObjAttribPage {
 public:
  static constexpr int kCentreXEdit = 1317;
  static constexpr int kCentreYEdit = 1318;
  static constexpr int kRadiusEdit = 1319;
  static constexpr int kCentreXSpin = 1320;
  static constexpr int kCentreYSpin = 1321;
  static constexpr int kRadiusSpin = 1322;
  static constexpr int kStartAngleSpin = 1446;
  static constexpr int kEndAngleSpin = 1447;
  static constexpr int kArcRadio = 1448;
  static constexpr int kPieRadio = 1449;
  static constexpr int kChordRadio = 1450;
  static constexpr int kStartAngleEdit = 1018;
  static constexpr int kEndAngleEdit = 1019;
  static constexpr int kMaxAngle = 360;

  std::string GetCaption() const override { return "位置尺寸"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The spins' ranges: lengths from 0 to 999999 mm, angles from 0 to 359.
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nCentreX = 0;
  int m_nCentreY = 0;
  int m_nRadius = 0;
  int m_nArcKind = 0;
  int m_nStartAngle = 0;
  int m_nEndAngle = 0;
};
