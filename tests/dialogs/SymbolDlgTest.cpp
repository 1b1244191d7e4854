// The symbol dialog by its painted grid and tabs: what lies under the mouse,
// what a press and a release choose, and "其它", which starts nothing.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dialogs/SymbolDlg.h"
#include "platform/Dib.h"
#include "platform/Region.h"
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

// What a runner hears of the grid's repaints.
class CRepaintLog final : public CDialog::IHost {
 public:
  void OnControlChanged(int id) override { whole.push_back(id); }
  void OnControlAreaChanged(int id, const CRect& area) override { areas.emplace_back(id, area); }
  void OnCaptionChanged() override {}
  std::vector<int> whole;
  std::vector<std::pair<int, CRect>> areas;
};

TEST_F(SymbolDlgTest, AHoverMoveRepaintsTheOldAndTheNewCellAlone) {
  Press(Tab(CSymbolDlg::kNumeralsSet));
  const int count = dlg.GetSymbolCount();
  CRepaintLog log;
  dlg.SetHost(&log);
  auto cell = [](int index) { return std::make_pair(kGrid, CSymbolGrid::CellRect(index)); };
  struct SCase {
    CPoint to;
    std::vector<std::pair<int, CRect>> repainted;
  };
  const SCase cases[] = {
      {Cell(0, 0), {cell(0)}},
      {Cell(2, 5), {cell(0), cell(23)}},
      {Cell(2, 5) + CSize(3, 3), {}},           // the same cell
      {Cell(0, 8), {cell(23), cell(8)}},
      {Cell(9, 8), {cell(8)}},                  // past the set's symbols
      {Cell((count - 1) / CSymbolGrid::kColumns, (count - 1) % CSymbolGrid::kColumns), {cell(count - 1)}},
      {CPoint(1, 1), {cell(count - 1)}},        // off the grid
  };
  for (const SCase& c : cases) {
    log.areas.clear();
    Move(c.to);
    EXPECT_EQ(log.areas, c.repainted) << c.to.x << "," << c.to.y;
  }
  EXPECT_TRUE(log.whole.empty());
  dlg.SetHost(nullptr);
}

TEST_F(SymbolDlgTest, APartPaintedAloneLooksAsInTheWholeGrid) {
  Move(Cell(1, 2));
  CDialogControl& grid = *dlg.GetDlgControl(kGrid);
  const CDib whole = grid.PaintArea(CRgn::FromRect(grid.GetClientRect()), RGB(1, 2, 3));
  // The hovered cell, a plain one with its gap, and a piece across a tab's edge.
  const CRect plain = CSymbolGrid::CellRect(40);
  const CPoint tab = CSymbolGrid::TabRect(CSymbolDlg::kNumeralsSet).TopLeft();
  const CRect hovered = CSymbolGrid::CellRect(11);
  // The hovered cell, a plain one with its gap, a piece across a tab's edge,
  // and two cells apart as one area: outside the area the ground shows.
  const std::vector<CRect> areas[] = {{hovered},
                                      {CRect(plain.left, plain.top, plain.right + 1, plain.bottom + 1)},
                                      {CRect(tab.x - 5, tab.y - 5, tab.x + 7, tab.y + 7)},
                                      {hovered, plain}};
  for (const std::vector<CRect>& area : areas) {
    const CRgn rgn = CRgn::FromRects(area);
    const CRect box = rgn.GetBox();
    const CDib alone = grid.PaintArea(rgn, RGB(1, 2, 3));
    ASSERT_EQ(alone.Width(), box.Width());
    int differing = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        const bool inside = rgn.PtInRegion(CPoint(x, y));
        differing += alone.GetPixel(x - box.left, y - box.top) != (inside ? whole.GetPixel(x, y) : RGB(1, 2, 3));
      }
    EXPECT_EQ(differing, 0) << box.left << "," << box.top;
  }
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
