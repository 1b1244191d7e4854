#pragma once
// The cell sheet's pages for fill, alignment and the other settings (the
// lines' page has its own file).
// Each reads the table's current cell (the lines: the selection's edges)
// and writes every selected cell; the sheet's caller records the cells and
// keeps the table's own undo records out meanwhile.

#include <memory>
#include <string>

#include "dialogs/CellOutLookPage.h"
#include "dialogs/FillingPage.h"
#include "dialogs/ObjAttribPage.h"
#include "dialogs/OtherAttriPage.h"
#include "model/DocumentUi.h"
#include "platform/Types.h"

class CHatchCombo;

class CCellFillPage final : public CFillingPage {
 public:
  static constexpr int kHatchStyleList = 1161;

  CCellFillPage();
  ~CCellFillPage() override;
  std::string GetCaption() const override { return "填充"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // Colour, picture, no-fill (off whenever there is a picture), hatch.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  void OnInitPage() override { InitFill(); }
};

class CCellTxtStylePage final : public CObjAttribPage {
 public:
  static constexpr int kLineSpaceEdit = 1018;
  static constexpr int kLineSpaceSpin = 1122;
  static constexpr int kLeftRadio = 1116;
  static constexpr int kCentreRadio = 1117;
  static constexpr int kRightRadio = 1118;
  static constexpr int kBottomRadio = 1119;
  static constexpr int kTopRadio = 1120;
  static constexpr int kMiddleRadio = 1121;
  static constexpr int kJustifyRadio = 1123;
  static constexpr int kFullJustifyRadio = 1124;
  static constexpr int kLeftMarginEdit = 1206;
  static constexpr int kTopMarginEdit = 1208;
  static constexpr int kRightMarginEdit = 1210;
  static constexpr int kBottomMarginEdit = 1212;
  // In 0.1 mm. Each margin's spin is the id after its edit.
  static constexpr int kMaxLineSpace = 1500;
  static constexpr int kMaxMargin = 1000;

  std::string GetCaption() const override { return "对齐"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The spins: line spacing to 150 mm, margins to 100 mm.
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nAlignment = 0;
  int m_nVertAlign = 2;
  int m_nLineSpace = 0;
  int m_nMargins[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

// "其它" of the cells: the Enter box always, the quick-input menu with one
// cell selected.
class CCellOtherPage final : public COtherAttriPage {
 public:
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;
};

// The page of a cell sheet's id; null for the other ids.
std::unique_ptr<CObjAttribPage> MakeCellPage(ObjectPropertyPage id);
