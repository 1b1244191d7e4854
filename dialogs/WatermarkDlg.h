#pragma once
// The work sheet's watermark: its text, face, one of three sizes and whether
// it runs slanted or level. "删除" ends as OK with an empty text, which the
// opener takes as no watermark.

#include <string>

#include "platform/Dialog.h"

class CWatermarkDlg : public CDialog {
 public:
  static constexpr int kTextCombo = 1437;
  static constexpr int kFaceList = 1433;
  static constexpr int kSizeList = 1434;
  static constexpr int kSlantedRadio = 1435;
  static constexpr int kLevelRadio = 1436;
  static constexpr int kDeleteButton = 1430;
  // Character heights in 0.01 mm of the entries "大型", "标准" and "小型".
  static constexpr int kSizes[] = {6000, 5000, 4000};
  static SDialogTemplate Template();

  explicit CWatermarkDlg(CWnd* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  // Code page 936 texts.
  std::string m_strText;
  std::string m_strFont;
  int m_nSize = 5000;
  // 0 slanted, 1 level.
  int m_nOrientation = 0;

 private:
  void OnFaceChosen();
  void OnSizeChosen();
  void OnDelete();
};
