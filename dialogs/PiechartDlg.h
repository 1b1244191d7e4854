#pragma once
// The label page of a pie's property sheet: no labels, the values, the
// shares, or both, one radio button each.

#include "dialogs/ObjPropertyPage.h"

class CPiechartDlg : public CObjPropertyPage {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_PIECHART_DLG";
  // The buttons of label modes 0 to 3, in this order.
  static constexpr int kNoLabelsRadio = 1415;
  static constexpr int kValueRadio = 1416;
  static constexpr int kPercentRadio = 1417;
  static constexpr int kValueAndPercentRadio = 1418;
  static constexpr int kDefaultLabelMode = 3;

  std::string GetCaption() const override { return "饼图"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {150, 76}; }
  // Opens with the button of the mode checked, none for a mode without one;
  // the mode changes only when a button is checked, so such a mode survives OK.
  void DoDataExchange(CDataExchange& dx) override;

  int m_nLabelMode = kDefaultLabelMode;
};
