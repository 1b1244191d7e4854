// The symbol dialog by its painted grid and tabs: what lies under the mouse,
// what a press and a release choose, and "其它", which starts nothing.

#include <gtest/gtest.h>

#include "dialogs/SymbolDlg.h"
#include "platform/Gb2312.h"
#include "platform/WinMessages.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

constexpr int kGrid = CSymbolDlg::kGrid;

CPoint Cell(int row, int column) {
  return CSymbolGrid::CellRect(row * CSymbolGrid::kColumns + column).CenterPoint();
}
CPoint Tab(int set) { return CSymbolGrid::TabRect(set).CenterPoint(); }

class SymbolDlgTest : public testing::Test {
 protected:
  void SetUp() override { dlg.BeginModal(); }
  void Move(CPoint p) { dlg.UserMouse(kGrid, WM_MOUSEMOVE, p); }
  void Press(CPoint p) {
    dlg.UserMouse(kGrid, WM_LBUTTONDOWN, p, MK_LBUTTON);
    dlg.UserMouse(kGrid, WM_LBUTTONUP, p);
  }
  ScriptedUiRunner ui;
  CSymbolDlg dlg;
};

TEST_F(SymbolDlgTest, TheHoveredIndexIsRowTimesNinePlusColumnWithinTheSetsSymbols) {
  // The numerals leave the last row and a half empty.
  Press(Tab(CSymbolDlg::kNumeralsSet));
  const int count = dlg.GetSymbolCount();
  ASSERT_LT(count, CSymbolGrid::kColumns * CSymbolGrid::kRows);
  const int lastRow = (count - 1) / CSymbolGrid::kColumns;
  const int lastColumn = (count - 1) % CSymbolGrid::kColumns;
  struct SCase {
    CPoint point;
    int hover;
  };
  const SCase cases[] = {
      {Cell(0, 0), 0},
      {Cell(2, 5), 23},
      {Cell(lastRow, lastColumn), count - 1},
      {Cell(9, 8), -1},                                  // past the set's symbols
      {CPoint(CSymbolGrid::kMarginPx - 1, 20), -1},      // left of the grid
      {CSymbolGrid::CellRect(0).BottomRight(), 0},  // the gap belongs to the cell up-left of it
  };
  for (const SCase& c : cases) {
    Move(c.point);
    EXPECT_EQ(dlg.GetHoverIndex(), c.hover) << c.point.x << "," << c.point.y;
  }
  // What cannot be hovered cannot be chosen either.
  Press(Cell(9, 8));
  EXPECT_EQ(dlg.m_strSymbol, "");
  Press(Cell(0, 1));
  EXPECT_EQ(Gb2312ToUtf8(dlg.m_strSymbol), "壹");
}

TEST_F(SymbolDlgTest, EachTabLoadsItsSet) {
  ASSERT_EQ(dlg.GetCurrentSet(), CSymbolDlg::kMarksSet);
  struct SCase {
    int set;
    const char* first;
    const char* last;
    int count;
  };
  const SCase cases[] = {
      {CSymbolDlg::kNumeralsSet, "零", "ⅹ", 78},
      {CSymbolDlg::kGreekSet, "Α", "︳", 66},
      {CSymbolDlg::kMarksSet, "、", "〓", 90},
  };
  for (const SCase& c : cases) {
    Press(Tab(c.set));
    EXPECT_EQ(dlg.GetCurrentSet(), c.set);
    EXPECT_EQ(dlg.GetSymbolCount(), c.count) << c.set;
    EXPECT_EQ(Gb2312ToUtf8(dlg.SymbolAt(0)), c.first);
    EXPECT_EQ(Gb2312ToUtf8(dlg.SymbolAt(c.count - 1)), c.last);
    EXPECT_EQ(dlg.SymbolAt(c.count), "");
  }
}

TEST_F(SymbolDlgTest, OtherShowsTheMessageAndKeepsTheSymbolsShown) {
  Press(Tab(CSymbolDlg::kGreekSet));
  const std::string greek = dlg.GetSymbols();
  ui.ExpectMessage("你的操作系统没有安装字符映射表,不能插入其它符号!");
  Press(Tab(CSymbolDlg::kOtherSet));
  EXPECT_EQ(dlg.GetCurrentSet(), CSymbolDlg::kOtherSet);
  EXPECT_EQ(dlg.GetSymbols(), greek);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].flags & MB_ICONERROR, 0u);
  EXPECT_NE(ui.Messages()[0].flags & MB_TASKMODAL, 0u);
}

}  // namespace
