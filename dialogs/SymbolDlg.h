#pragma once
// The symbol to insert: a painted grid of one set's two-byte symbols under
// four tabs (marks, numerals, Greek letters and "其它", which offers the
// system's character map). A press on a tab changes the set; releasing the
// button over a symbol chooses it; OK returns it.

#include <string>

#include "platform/Dialog.h"
#include "platform/DialogControl.h"

class CSymbolDlg;

// The painted part of the dialog: the grid of symbols and the four tabs,
// in the dialog's client pixels.
class CSymbolGrid final : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CSymbolGrid)

 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 10;
  static constexpr int kCellPx = 19;
  static constexpr int kGapPx = 1;
  static constexpr int kMarginPx = 7;
  static constexpr int kTabHeightPx = 18;

  static CRect CellRect(int index);
  // The tab of set -4, -3, -2 or -5 ("其它").
  static CRect TabRect(int set);
  // The whole painted area.
  static CSize Extent();
  // The cell index under a point, -1 outside the grid.
  static int CellAt(CPoint point);
  // The set whose tab holds the point, 0 for none.
  static int TabAt(CPoint point);

  void OnCreate() override;
  void OnPaint(CDC& dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

 private:
  CSymbolDlg& Owner() const;
  void DrawCell(CDC& dc, int index) const;
  void DrawTab(CDC& dc, int set) const;
};

class CSymbolDlg : public CDialog {
 public:
  static constexpr int kGrid = 1000;
  // The sets by their tabs' string ids' order: 符号, 数字, 希腊字符, 其它.
  static constexpr int kMarksSet = -4;
  static constexpr int kNumeralsSet = -3;
  static constexpr int kGreekSet = -2;
  static constexpr int kOtherSet = -5;
  static SDialogTemplate Template();

  explicit CSymbolDlg(CWnd* parent = nullptr);

  // The symbols of a set as code page 936 two-byte characters; empty for "其它".
  static std::string SymbolsOf(int set);

  bool OnInitDialog() override;

  int GetCurrentSet() const { return m_nSet; }
  const std::string& GetSymbols() const { return m_strSymbols; }
  int GetSymbolCount() const { return int(m_strSymbols.size() / 2); }
  int GetHoverIndex() const { return m_nHover; }
  // The symbol at an index, empty past the set's count.
  std::string SymbolAt(int index) const;

  // What the grid hears, in the dialog's terms.
  void HoverAt(int index);
  void ChooseSet(int set);
  void ChooseSymbol(int index);

  // Out after OK: the chosen symbol, empty when none was chosen.
  std::string m_strSymbol;

 private:
  int m_nSet = kMarksSet;
  std::string m_strSymbols;
  int m_nHover = -1;
};
