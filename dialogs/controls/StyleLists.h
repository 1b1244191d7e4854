#pragma once
// Owner-drawn lists of styles: the line-style and hatch combos, which report
// each choice to their dialog (2031 and 2030, wParam the code, lParam the
// control id), and the list of negative-number styles.

#include <cstdint>

#include "dialogs/controls/FlatComboBox.h"

class CDataExchange;

inline constexpr UINT LSCN_SELCHANGE = 2031;
inline constexpr UINT HCN_SELCHANGE = 2030;

class CLineStyleCombo : public CFlatComboBox {
  DECLARE_DIALOG_CONTROL(CLineStyleCombo)

 public:
  // The eight single lines, from no line to three pixels.
  void FillStyles();
  // The four double lines.
  void AddDoubleLineStyles();
  // Selects the first item of that code; nothing when none has it.
  void SelectStyle(int code);
  uint16_t GetStyle() const { return m_nStyle; }
  void SetStyle(uint16_t code) { m_nStyle = code; }
  void SetPenColour(COLORREF colour);

  bool DrawsListItems() const override { return true; }
  void DrawListItem(CDC& dc, const SDrawItem& item) override;
  bool OnReflectedCommand(int code) override;

 private:
  COLORREF m_penColour = 0;
  uint16_t m_nStyle = 0;
};

class CHatchCombo : public CPaintedComboBox {
  DECLARE_DIALOG_CONTROL(CHatchCombo)

 public:
  static constexpr int kNoHatch = 99;

  // No hatch and the six system hatches.
  void FillHatches();
  void SelectHatch(int code);
  uint16_t GetHatch() const { return m_nHatch; }
  void SetHatch(uint16_t code) { m_nHatch = code; }
  void SetPatternColour(COLORREF colour);

  bool DrawsListItems() const override { return true; }
  void DrawListItem(CDC& dc, const SDrawItem& item) override;
  bool OnReflectedCommand(int code) override;

 private:
  COLORREF m_patternColour = 0;
  uint16_t m_nHatch = 3;
};

// Item n shows the n-th of the negative-number styles, the second and fourth in red.
class CNegativeStyleListBox : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CNegativeStyleListBox)

 public:
  bool DrawsListItems() const override { return true; }
  void DrawListItem(CDC& dc, const SDrawItem& item) override;
};

// Loading stores the code and selects its item; saving stores the current style.
void DDX_LineStyleCombo(CDataExchange& dx, int id, int& style);
// Loading stores the code (no item is selected); saving stores the current hatch.
void DDX_HatchCombo(CDataExchange& dx, int id, int& hatch);
