#pragma once
// The two paragraph dialogs: alignment, vertical alignment, line spacing and
// first-line indent of the text being edited, and the same with the four
// inner margins for the selected objects. Lengths are 0.1 mm, shown in
// millimetres.
//
// The first-line indent is one signed number where it is stored: a value of
// 0 or more counts characters, a negative one is minus the indent in 0.1 mm.
// The dialogs show it as a value with a unit, characters or millimetres.

#include "platform/Dialog.h"

class CParagraphDlgBase : public CDialog {
 public:
  static constexpr int kLineSpaceEdit = 1018;
  static constexpr int kLineSpaceSpin = 1122;
  static constexpr int kAlignLeft = 1116;
  static constexpr int kAlignCenter = 1117;
  static constexpr int kAlignRight = 1118;
  static constexpr int kAlignJustify = 1123;
  static constexpr int kAlignDistribute = 1124;
  static constexpr int kVertTop = 1120;
  static constexpr int kVertMiddle = 1121;
  static constexpr int kVertBottom = 1119;
  static constexpr int kIndentEdit = 1231;
  static constexpr int kIndentUnitCombo = 1439;
  static constexpr int kIndentSpin = 1440;
  static constexpr int kMaxLineSpaceMm = 150;
  enum IndentUnit { kMillimetres = 0, kCharacters = 1 };
  static constexpr int kMaxIndentChars = 10;
  static constexpr int kMaxIndentMm = 50;
  // What a change of unit puts into the indent.
  static constexpr int kUnitStartChars = 2;
  static constexpr int kUnitStartMm = 20;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  // The stored indent split into value and unit, and joined again.
  void SetFirstIndent(int stored);
  int GetFirstIndent() const;

  int m_nAlign = 0;
  int m_nVertAlign = 2;
  int m_nLineSpace = 0;
  float m_fIndent = 2;
  int m_nIndentUnit = kCharacters;

 protected:
  CParagraphDlgBase(SDialogTemplate dialogTemplate, CWnd* parent);
  // The controls both dialogs share; the buttons stand below `bottom`.
  static std::vector<SDlgControl> SharedControls(int bottom);
  // The spin's float edit limited to 0 .. `maxMm`.
  void SetLengthRange(int spinId, int maxMm);

 private:
  void OnUnitChanged();
  void SetIndentRange();
};

// The text being edited.
class CPageTextParagraphDlg : public CParagraphDlgBase {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_PAGETEXT_PARAGRAPH";
  static SDialogTemplate Template();
  explicit CPageTextParagraphDlg(CWnd* parent = nullptr);
};

// The selected objects, with their inner margins.
class CParagraphDlg : public CParagraphDlgBase {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_PARAGRAPH_DLG";
  static constexpr int kMarginLeft = 1206;
  static constexpr int kMarginTop = 1208;
  static constexpr int kMarginRight = 1210;
  static constexpr int kMarginBottom = 1212;
  static constexpr int kMaxMarginMm = 100;
  static SDialogTemplate Template();
  explicit CParagraphDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_nLeftMargin = 0;
  int m_nTopMargin = 0;
  int m_nRightMargin = 0;
  int m_nBottomMargin = 0;
};
