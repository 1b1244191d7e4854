/*
 * Holds the data side of four modal dialogs: each class pairs its control ids and limits with
 * public fields that start at usable defaults, and DoDataExchange is the override that moves
 * values between the two. The dialogs share no state, so a setting that appears in two of them has
 * to be copied across by whoever opens them. Control ids are unique only within one template: 1018
 * is an edit in three of these dialogs, with a different meaning in each.
 */
#pragma once
// The print settings a job asks for before the print dialog: mirror,
// selected objects only, monochrome, page background, the print scale or
// scaling to a paper type, tiled printing with its gaps, and big page
// printing over several sheets with its options.

#include "platform/Dialog.h"

class CTiledPrintDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_TILED_PRINT_DLG";
  static constexpr int kGapXEdit = 1018;
  static constexpr int kGapYEdit = 1019;
  static constexpr int kGapMarksCheck = 1359;
  // Upper limit for a gap in whole millimetres, the unit of m_nGapXMm and m_nGapYMm.
  static constexpr int kMaxGapMm = 100;
  static SDialogTemplate Template();

  explicit CTiledPrintDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  int m_nGapXMm = 0;
  int m_nGapYMm = 0;
  int m_bGapMarks = 1;
};

class CBigPrnOptionDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_BIG_PRN_OPTION";
  static constexpr int kPrinterPaperRadio = 1355;
  static constexpr int kScreenPageRadio = 1356;
  // The base the scale is measured on: the printer's paper, or the page as on screen.
  static constexpr int kBaseScreenPage = 0;
  // The values run opposite to the radio ids: the paper radio has the lower id, 1355, but the
  // higher value, 1. A base therefore cannot be computed as an offset from the first radio.
  static constexpr int kBasePrinterPaper = 1;
  static SDialogTemplate Template();

  explicit CBigPrnOptionDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  int m_nBase = kBasePrinterPaper;
};

class CBigPagePrnDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_BIG_PAGE_PRN_DLG";
  static constexpr int kAcrossRadio = 1347;
  static constexpr int kDownRadio = 1348;
  static constexpr int kScaleRadio = 1333;
  static constexpr int kAcrossEdit = 1018;
  static constexpr int kDownEdit = 1019;
  static constexpr int kScaleEdit = 1231;
  static constexpr int kOptionsButton = 3;
  // The mode radios have ids 1347, 1348 and 1333, which are not consecutive, so a mode needs an
  // explicit mapping to its radio.
  enum Mode { kModeAcross = 0, kModeDown = 1, kModeScale = 2 };
  static constexpr int kMaxSheets = 10;
  static constexpr int kMinScale = 10;
  // Wider than the 400 allowed by CMyPrintSetDlg, so a scale taken from here may be out of range
  // there.
  static constexpr int kMaxScale = 1000;
  static SDialogTemplate Template();

  explicit CBigPagePrnDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_nMode = kModeScale;
  int m_nAcross = 1;
  int m_nDown = 1;
  int m_nScale = 100;
  int m_nBase = CBigPrnOptionDlg::kBasePrinterPaper;

 private:
  void ChooseMode(int mode);
  void OnOptions();
};

class CMyPrintSetDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_MY_PRINT_SETING";
  static constexpr int kMirrorCheck = 1278;
  static constexpr int kSelectedOnlyCheck = 1279;
  static constexpr int kGutterCheck = 1280;
  static constexpr int kBackgroundCheck = 1281;
  static constexpr int kOddEvenCheck = 1282;
  static constexpr int kMonochromeCheck = 1284;
  static constexpr int kScaleRadio = 1333;
  static constexpr int kPaperRadio = 1334;
  static constexpr int kScaleEdit = 1018;
  static constexpr int kPaperList = 1335;
  static constexpr int kTiledCheck = 1358;
  static constexpr int kBigPageButton = 3;
  static constexpr int kPrinterButton = 1465;
  static constexpr int kMinScale = 10;
  static constexpr int kMaxScale = 400;
  static SDialogTemplate Template();

  explicit CMyPrintSetDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_bPaperScale = 0;
  int m_nPaperIndex = 0;
  int m_bTiled = 0;
  // Same names and defaults as in CTiledPrintDlg; keep both sets in step when one changes.
  int m_nGapXMm = 0;
  int m_nGapYMm = 0;
  int m_bGapMarks = 1;
  int m_bBigPage = 0;
  int m_bMirror = 0;
  int m_bBackground = 0;
  int m_nScale = 100;
  int m_bSelectedOnly = 0;
  int m_bMonochrome = 0;

 private:
  void OnTiled();
  void OnBigPage();
  void OnPrinter();
};
