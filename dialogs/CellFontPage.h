#pragma once
// The "字体" page of the cell sheet: face, size, colour, effects, script
// and character scale of the current cell, written to every selected cell
// through the table's character operations; the view's font sheet applies
// the character spacing too. Face and size change by a choice in their
// lists, or by typing an entry of a list exactly; their edits show the
// choice. The preview shows each change at once.

#include <memory>
#include <string>

#include "dialogs/ObjAttribPage.h"
#include "platform/Types.h"

class CDibmap;
class CWorkForm;

class CCellFontPage final : public CObjAttribPage {
 public:
  static constexpr int kFaceEdit = 1018;
  static constexpr int kColorEdit = 1019;
  static constexpr int kFaceList = 1027;
  static constexpr int kStrikeOutCheck = 1040;
  static constexpr int kUnderlineCheck = 1041;
  static constexpr int kEffectsEdit = 1055;
  static constexpr int kEffectsList = 1056;
  static constexpr int kSizeEdit = 1057;
  static constexpr int kSizeList = 1058;
  static constexpr int kStandardRadio = 1063;
  static constexpr int kTallRadio = 1064;
  static constexpr int kWideRadio = 1065;
  static constexpr int kCustomRadio = 1067;
  static constexpr int kScaleEdit = 1068;
  static constexpr int kScaleSpin = 1070;
  static constexpr int kPreviewGroup = 1073;
  static constexpr int kSuperscriptCheck = 1075;
  static constexpr int kSubscriptCheck = 1076;
  static constexpr int kSpacingEdit = 1468;  // in millimetres
  static constexpr int kSpacingSpin = 1469;
  // The colour picker's notification that a colour was chosen.
  static constexpr unsigned kColorPicked = 2028;
  // The size list: the Chinese sizes (index = -code), then points.
  static constexpr int kNamedSizeCount = 15;
  static constexpr int kSizeCount = 41;
  static constexpr int kStandardScale = 100;
  static constexpr int kTallScale = 75;
  static constexpr int kWideScale = 133;
  static constexpr int kMinScale = 30;
  static constexpr int kMaxScale = 300;
  static constexpr int kBoldWeight = 700;
  static constexpr int kNormalWeight = 400;
  enum Script { kNoScript = 0, kSuperscript = 1, kSubscript = 2 };

  CCellFontPage();
  ~CCellFontPage() override;

  std::string GetCaption() const override { return "字体"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 215}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // The sheet's background under the preview.
  void TakeBackgroundOf(const CWorkForm* sheet);
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  void OnInitPage() override;
  bool OnPageCommand(int id, int code) override;
  bool OnPageMessage(unsigned message, uint64_t wParam, int id) override;
  bool OwnerDraws(int id) const override { return id == kPreviewGroup; }
  // The group box less its frame and caption.
  CRect OwnerDrawArea(int id, const CRect& controlPx) const override;
  void DrawItem(int id, CDC& dc, const CRect& areaPx) const override;

  // The size list's entries, GB2312.
  static std::vector<std::string> SizeEntries();
  // The faces the list offers: the scalable ones, sorted, without the
  // "711" faces.
  static std::vector<std::string> FaceEntries();

  std::string m_strFaceName;  // code page 936
  int m_bBold = 0;
  int m_bItalic = 0;
  int m_nSize = -9;
  int m_bStrikeOut = 0;
  int m_bUnderline = 0;
  int m_nScript = kNoScript;
  int m_nColor = 0;
  int m_nScale = 100;
  int m_nCharSpacing = 0;  // 0.1 mm
  // The cell sheet leaves the cells' spacing as it is.
  enum class Spacing { kIgnored, kApplied };
  Spacing m_spacing = Spacing::kIgnored;
  // The work sheet's background under the preview: its colour and a copy
  // of its picture's bitmap, if it has one.
  COLORREF m_crBackground = 0xFFFFFF;
  std::unique_ptr<CDibmap> m_pBackground;

 private:
  void OnFaceChosen();
  int SelectTypedEntry(int editId, int listId);
  void OnFaceTyped();
  void OnSizeTyped();
  // The size of the size list's entry; false for an entry that is no size.
  bool TakeSizeEntry(int index);
  void OnEffectsChosen();
  void OnSizeChosen();
  void OnScaleChosen(int scale);
  void OnScaleTyped();
  void OnScriptBox(int id);
  void ShowEffects();
  void RedrawPreview();
};
