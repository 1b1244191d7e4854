#pragma once
// The position page of a line's property sheet: the start and end points,
// shown in millimetres, written back in their order.

#include "dialogs/ObjAttribPage.h"

class CLinePosPage : public CObjAttribPage {
 public:
  static constexpr int kStartXEdit = 1326;
  static constexpr int kStartYEdit = 1325;
  static constexpr int kEndXEdit = 1323;
  static constexpr int kEndYEdit = 1324;
  static constexpr int kStartXSpin = 1327;
  static constexpr int kStartYSpin = 1330;
  static constexpr int kEndXSpin = 1328;
  static constexpr int kEndYSpin = 1329;

  std::string GetCaption() const override { return "位置尺寸"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The spins go from 0 to 999999 mm.
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nStartX = 0;
  int m_nStartY = 0;
  int m_nEndX = 0;
  int m_nEndY = 0;
};
