#pragma once
// The page setup dialog: paper from the table or typed in millimetres
// (to a tenth, with spins), orientation, margins, background colour (a sheet's picture kept as it
// is), header and footer distances, text columns with their spacing, and
// the body text's ruled lines. A paper the sheet could not take (margins
// that would leave less than 1 mm of the page) is refused here, before
// anything changes. The preview shows the paper's proportions, its colour
// and its columns.

#include "model/PageSettings.h"
#include "platform/Dialog.h"

class CDC;

class CPageSetupDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_PAGE_SETUP_DLG";
  static constexpr int kWidthEdit = 1018;
  static constexpr int kHeightEdit = 1019;
  // Colour pickers.
  static constexpr int kBackgroundColorButton = 1020;
  static constexpr int kPaperList = 1079;
  static constexpr int kPortraitRadio = 1082;
  static constexpr int kLandscapeRadio = 1083;
  static constexpr int kColorRadio = 1085;
  static constexpr int kPictureRadio = 1090;
  static constexpr int kPreviewGroup = 1091;
  static constexpr int kTopMarginEdit = 1094;
  static constexpr int kBottomMarginEdit = 1095;
  static constexpr int kLeftMarginEdit = 1096;
  static constexpr int kRightMarginEdit = 1097;
  static constexpr int kHeaderEdit = 1102;
  static constexpr int kFooterEdit = 1103;
  static constexpr int kColumnCountEdit = 1231;
  static constexpr int kRuledLinesCheck = 1425;
  static constexpr int kLineColorButton = 1426;
  static constexpr int kColumnSpacingEdit = 1444;
  static constexpr int kWidthSpin = 1080;
  static constexpr int kHeightSpin = 1081;
  static constexpr int kTopMarginSpin = 1098;
  static constexpr int kBottomMarginSpin = 1099;
  static constexpr int kLeftMarginSpin = 1100;
  static constexpr int kRightMarginSpin = 1101;
  static constexpr int kHeaderSpin = 1104;
  static constexpr int kFooterSpin = 1105;
  static constexpr int kColumnCountSpin = 1313;
  static constexpr int kColumnSpacingSpin = 1445;
  // The picker's notification that a colour was chosen.
  static constexpr int kColorPicked = 2028;

  static constexpr int kMinPaperMm = 10;
  static constexpr int kMaxPaperMm = 9999;
  static constexpr int kMaxMarginMm = 50;
  static constexpr int kMaxBandDistanceMm = 100;
  // The margin spins reach past what a margin may be; OK says so.
  static constexpr int kMaxMarginSpinMm = 100;
  static constexpr int kMaxColumnSpacingSpinMm = 50;
  static constexpr int kMaxColumns = kMaxColumnCount;
  static SDialogTemplate Template();

  explicit CPageSetupDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  // A colour chosen in one of the colour pickers: the background colour
  // also chooses colour over a picture.
  void PickColor(int buttonId, COLORREF color);
  // The preview of the paper inside the rectangle, in the DC's pixels.
  void DrawPreview(CDC& dc, const CRect& area) const;
  // The preview is the group box less its insets.
  bool OwnerDraws(int id) const override { return id == kPreviewGroup; }
  CRect OwnerDrawArea(int id, const CRect& controlPx) const override;
  // The pickers' choices.
  int64_t OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawItem(int id, CDC& dc, const CRect& areaPx) const override;

  // The paper, margins and band distances between the sheet's lengths and
  // the fields' millimetres in portrait dimensions.
  void ShowPageSetup(const SPageSetup& setup);
  SPageSetup ChosenPageSetup() const;

  // Portrait dimensions; the lengths in 0.1 mm, shown in millimetres.
  int m_nWidth = 2100;
  int m_nHeight = 2970;
  int m_nOrientation = 1;
  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nRight = 0;
  int m_nBottom = 0;
  COLORREF m_crBackground = 0xFFFFFF;
  int m_bColorChosen = 1;
  // The sheet has a background picture, which this dialog keeps while the
  // picture stays chosen.
  int m_bHasPicture = 0;
  COLORREF m_crLine = 0;
  int m_nHeaderDistance = 0;
  int m_nFooterDistance = 0;
  int m_nColumns = 1;
  int m_bRuledLines = 0;
  int m_nColumnSpacingMm = 0;

 private:
  void OnPaperChosen();
  void OnSizeTyped();
  void OnColumnsTyped();
  void OnOrientation();
  void SelectPaperOfSize();
  void ShowLength(int editId, int tenths);
};
