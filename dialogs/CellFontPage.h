#pragma once
// The "字体" page of the cell sheet: face, size, colour, effects, script
// and character scale of the current cell, written to every selected cell
// through the table's character operations.

#include <string>

#include "dialogs/ObjAttribPage.h"

class CCellFontPage final : public CObjAttribPage {
 public:
  static constexpr int kFaceEdit = 1018;
  static constexpr int kColorEdit = 1019;
  static constexpr int kStrikeOutCheck = 1040;
  static constexpr int kUnderlineCheck = 1041;
  static constexpr int kEffectsList = 1056;
  static constexpr int kSizeEdit = 1057;
  static constexpr int kScaleEdit = 1068;
  static constexpr int kSuperscriptCheck = 1075;
  static constexpr int kSubscriptCheck = 1076;
  static constexpr int kMinScale = 30;
  static constexpr int kMaxScale = 300;
  static constexpr int kBoldWeight = 700;
  static constexpr int kNormalWeight = 400;
  enum Script { kNoScript = 0, kSuperscript = 1, kSubscript = 2 };

  CCellFontPage();

  std::string GetCaption() const override { return "字体"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  std::string m_strFaceName;  // code page 936
  int m_bBold = 0;
  int m_bItalic = 0;
  int m_nSize = -9;
  int m_bStrikeOut = 0;
  int m_bUnderline = 0;
  int m_nScript = kNoScript;
  int m_nColor = 0;
  int m_nScale = 100;
};
