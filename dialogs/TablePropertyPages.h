#pragma once
// The pages of a table's own property sheet: the position page, which moves
// the table without resizing it, the appearance of its fill and border, and
// the lock and print mode. Each writes only into the table it was read from.

#include <memory>
#include <string>

#include "dialogs/ObjPositionPage.h"
#include "platform/Types.h"

class CTableFrame;

class CTblPositionPage final : public CObjPositionPage {
 public:
  std::string GetCaption() const override { return "位置尺寸"; }
  // A locked table keeps its place and its name; the size is the cells'.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;
};

class CTblOutLookPage final : public CObjAttribPage {
 public:
  static constexpr int kNoFillCheck = 1301;
  static constexpr int kFillColorEdit = 1167;
  static constexpr int kHatchColorEdit = 1170;
  static constexpr int kHatchStyleList = 1201;
  static constexpr int kBorderColorEdit = 1166;
  static constexpr int kBorderStyleList = 1195;
  static constexpr int kBorderWidthEdit = 1197;
  static constexpr int kLeftSideCheck = 1169;
  static constexpr int kTopSideCheck = 1173;
  static constexpr int kRightSideCheck = 1171;
  static constexpr int kBottomSideCheck = 1172;

  CTblOutLookPage();
  ~CTblOutLookPage() override;

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The fill colour's picker offers no fill as "透明"; the style lists show
  // the single and double lines and the hatches, the current ones chosen.
  void OnInitPage() override;
  // A picked hatch colour draws the hatch list.
  bool OnPageMessage(unsigned message, uint64_t wParam, int id) override;
  void ReadFrom(const CBasicObj& obj) override;
  // The table's own fill (a picture sized to the table), the border's colour
  // and style (its width stays) and the four sides.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_bNoFill = 1;
  int m_nFillColor = 0;
  int m_nHatchStyle = 99;
  int m_nHatchColor = 0;
  std::unique_ptr<CBasicObj> m_pFillImage;  // a copy of the table's
  int m_nBorderColor = 0;
  int m_nBorderStyle = 5;
  int m_nBorderWidth = 1;
  int m_bSides[4] = {1, 1, 1, 1};
};

class COtherTblAttribPage final : public CObjAttribPage {
 public:
  static constexpr int kTableNameEdit = 1018;
  static constexpr int kLockCheck = 1169;
  static constexpr int kNoPrintRadio = 1270;
  static constexpr int kOverlayPrintRadio = 1271;
  static constexpr int kPrintRadio = 1272;
  // The print modes, as the table's no-print value holds them.
  enum PrintMode { kPrint = 0, kNoPrint = 1, kOverlayPrint = 2 };

  std::string GetCaption() const override { return "其它"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // The lock and the print mode; the name shown is not applied.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nPrintMode = kPrint;
  int m_nLock = 0;
  std::string m_strTableName;
};
