#pragma once
// The "数字" page of the cell sheet: the number format's category and its
// settings. It reads the current cell's format and gives every selected
// cell a new format of the chosen category; "常规" removes the format. Only
// the settings of the chosen category show, with a line that describes it.

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/ObjAttribPage.h"

class CCell_Attrib;

class CCellValuePage final : public CObjAttribPage {
 public:
  static constexpr int kDecimalsEdit = 1018;
  static constexpr int kDecimalsSpin = 1171;
  static constexpr int kCategoryList = 1163;
  static constexpr int kThousandsCheck = 1169;
  static constexpr int kNegativeList = 1172;
  static constexpr int kCurrencyList = 1182;
  static constexpr int kSpecialList = 1190;
  static constexpr int kDescription = 1165;
  static constexpr int kMinDecimals = -1;
  static constexpr int kMaxDecimals = 15;

  std::string GetCaption() const override { return "数字"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The decimals' spin from -1 to 15, and the controls of the code.
  void OnInitPage() override;
  // A category chosen: its code, its controls and its description.
  bool OnPageCommand(int id, int code) override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  // The format of the page's values; null for "常规" and any other code.
  std::unique_ptr<CCell_Attrib> MakeFormat() const;

  int m_nCode = 100;
  int m_bThousands = 0;
  int m_nDecimals = 0;
  int m_nNegativeStyle = 0;
  int m_nCurrency = 0;
  int m_nSpecial = 0;

 private:
  void ShowControlsOf(int code, bool show);
};
