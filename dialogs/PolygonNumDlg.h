#pragma once
// The side-count dialog of the regular-polygon tool: 3 to 100 sides, opened
// with 5 each time; it has only an OK button.

#include "platform/Dialog.h"

class CPolygonNumDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_POLYGON_NUM_DLG";
  static constexpr int kSidesEdit = 1018;
  static constexpr int kMinSides = 3;
  static constexpr int kMaxSides = 100;
  static constexpr int kDefaultSides = 5;
  static SDialogTemplate Template();

  explicit CPolygonNumDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  int m_nSides = kDefaultSides;
};
