#pragma once
// The seal dialog "定制印章": every change of a field is applied to the seal
// at once, so the user sees the stamp take shape; closing keeps what was
// applied and records nothing for undo. Collapsed it shows the upper text,
// the ring and the star; "其它>>" adds the lower text, the bottom texts and
// the number.
//
// A field whose value fails its range check is not applied: the range
// message is shown and the field returns to its last valid value.

#include <string>

#include "graphics/SealDialogValues.h"
#include "platform/Dialog.h"

class CSeal;
class CViewServices;

class CSealDlg : public CDialog {
 public:
  // Controls, as the resource numbers them.
  enum : int {
    kUpperText = 1231, kUpperFace = 1394, kUpperSize = 1395, kUpperBold = 1402, kUpperScale = 1451,
    kUpperSpacing = 1390, kUpperRadius = 1392,
    kRingRadius = 1018, kRingStyle = 1380, kStarRadius = 1019, kShowStar = 1382, kSetPassword = 1423,
    kExpand = 3, kDivider = 1034,
    kLowerText = 1232, kLowerFace = 1401, kLowerSize = 1403, kLowerBold = 1405, kLowerScale = 1455,
    kLowerSpacing = 1397, kLowerRadius = 1399,
    kBottom1Text = 1233, kBottom1Face = 1410, kBottom1Size = 1411, kBottom1Bold = 1414, kBottom1Top = 1407,
    kBottom1Long = 1412,
    kBottom2Text = 1234, kBottom2Face = 1413, kBottom2Size = 1415, kBottom2Bold = 1416, kBottom2Top = 1408,
    kBottom2Long = 1417,
    kNumber = 1424,
  };
  static constexpr int kMaxTextBytes = 100;
  static SDialogTemplate Template();

  CSealDlg(CViewServices* view, CSeal& seal, const SSealDialogValues& values);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  const SSealDialogValues& Values() const { return m_values; }
  bool IsExpanded() const { return m_bExpanded; }

  // The size combos' entries: the 15 named sizes, then point sizes.
  static std::vector<std::string> SizeEntries();
  // The entry a size code selects, -1 for none.
  static int SizeEntryOf(const std::vector<std::string>& entries, int sizeCode);
  // The size code of an entry; 0 when its text is no size.
  static int SizeCodeOf(int index, const std::string& text);

 private:
  // Takes the fields; a value out of range is not applied and its field
  // shows its last valid value again.
  bool TakeFields();
  void MapEdit(int id, void (CSealDlg::*apply)());
  void ApplyUpperText();
  void ApplyLowerText();
  void ApplyBottomText(int which);
  void ApplyBottomTop(int which);
  void ApplyRingRadius();
  void ApplyStarRadius();
  void ApplyArcRadius(bool upper);
  void ApplySpacing(bool upper);
  void ApplyScale(bool upper);
  void ApplyFace(int comboId);
  void ApplySize(int comboId);
  void ToggleBold(int checkId);
  void ToggleLong(int which);
  void ToggleStar();
  void ApplyRingStyle();
  void OnSetPassword();
  void OnExpand();
  void EnableBySide();
  void FillFaces(int comboId, const std::string& current);
  void FillSizes(int comboId, int sizeCode);

  CViewServices* m_pView;
  CSeal& m_seal;
  SSealDialogValues m_values;
  bool m_bExpanded = false;
};
