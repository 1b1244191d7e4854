#pragma once
// The cell sheet's pages for lines, fill, alignment and the other settings.
// Each reads the table's current cell (the lines: the selection's edges)
// and writes every selected cell; the sheet's caller records the cells and
// keeps the table's own undo records out meanwhile.

#include <memory>
#include <string>

#include "dialogs/ObjAttribPage.h"
#include "dialogs/OtherAttriPage.h"
#include "model/DocumentUi.h"
#include "platform/Types.h"

class CCellOutLookPage final : public CObjAttribPage {
 public:
  // Style and colour edits of the left, bottom, right and top edges and of
  // the lines inside the selection.
  static constexpr int kLeftStyleEdit = 1150;
  static constexpr int kRightStyleEdit = 1151;
  static constexpr int kTopStyleEdit = 1152;
  static constexpr int kBottomStyleEdit = 1153;
  static constexpr int kInsideStyleEdit = 1162;
  static constexpr int kColorOffset = 100;  // each colour edit: its style's id plus this
  enum Edge { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3, kInside = 4, kEdgeCount = 5 };

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // Top, right, left and bottom edges, then the inside lines.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  // The inside lines are not read: they start solid and black.
  int m_nStyle[kEdgeCount] = {5, 5, 5, 5, 0};
  int m_nColor[kEdgeCount] = {0, 0, 0, 0, 0};
  // One cell selected: it has no inside lines.
  int m_bSingleCell = 1;
};

class CCellFillPage final : public CObjAttribPage {
 public:
  static constexpr int kHatchStyleEdit = 1161;
  static constexpr int kFillColorEdit = 1167;
  static constexpr int kHatchColorEdit = 1170;
  static constexpr int kNoFillCheck = 1174;

  CCellFillPage();
  ~CCellFillPage() override;
  std::string GetCaption() const override { return "填充"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // Colour, picture, no-fill (off whenever there is a picture), hatch.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nFillColor = 0xFFFFFF;
  int m_nHatchColor = 0;
  int m_nHatchStyle = 99;
  std::unique_ptr<CBasicObj> m_pFillImage;  // the current cell's copy, or one chosen
  int m_bNoFill = 1;
};

class CCellTxtStylePage final : public CObjAttribPage {
 public:
  static constexpr int kLineSpaceEdit = 1018;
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
  // In 0.1 mm.
  static constexpr int kMaxLineSpace = 1500;
  static constexpr int kMaxMargin = 1000;

  std::string GetCaption() const override { return "对齐"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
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
