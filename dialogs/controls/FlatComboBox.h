#pragma once
// Drop-down lists that paint their closed box themselves: the field with the
// chosen item, the drop button and the edge; the flat kind shows a hover
// border instead of the sunken edge.

#include <string>

#include "platform/DialogControl.h"

class CPaintedComboBox : public CDialogControl {
  DECLARE_DYNAMIC(CPaintedComboBox)

 public:
  bool DrawsBox() const override { return true; }
  // The template gives the height of the open list; the box is as high as
  // twelve dialog units.
  void OnCreate() override;
  void OnPaint(CDC& dc) override;

  // The entries, as the dialog keeps them.
  int AddString(const std::string& text, uint64_t data = 0);
  int GetCount() const;
  int GetCurSel() const;
  void SetCurSel(int index);
  uint64_t GetItemData(int index) const;
  // The first entry carrying `data`, -1 when none does.
  int FindItemData(uint64_t data) const;
  // Selects the first entry carrying `data`; nothing when none does.
  void SelectItemData(uint64_t data);
  bool IsDroppedDown() const;

 protected:
  // A choice in the list: the chosen entry's data becomes `code` and goes to
  // the dialog as `message` (wParam the code, lParam the control id).
  bool ReportChoice(uint16_t& code, UINT message);
  // Pixels of the drop button at the right.
  static int DropButtonWidth();
  // The chosen item in the closed box's field.
  virtual void DrawBoxItem(CDC& dc, const CRect& field);
  // Over the painted box: the sunken edge of every combo box.
  virtual void DrawBorder(CDC& dc);
};

class CFlatComboBox : public CPaintedComboBox {
  DECLARE_DIALOG_CONTROL(CFlatComboBox)

 public:
  enum class EBorder { kFlat, kHot, kSunken };

  ~CFlatComboBox() override;
  EBorder GetBorder() const { return m_border; }
  // Whether some flat combo of the program shows its hot border: one flag
  // serves all, so the next lights up only once the last went flat.
  static bool IsAnyHot();

  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnDialogClosing() override;

 protected:
  void DrawBorder(CDC& dc) override;

 private:
  void SetBorder(EBorder border);
  void LetGoOfHot();

  EBorder m_border = EBorder::kFlat;
  bool m_bDown = false;
};
