// The rulers over a table being edited: one box per column and row, their
// labels in each band mode, the page band's filling, the corner box, the
// band mode commands, and whole columns and rows selected by pressing and
// dragging over the boxes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/SystemMetrics.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/GoldenImage.h"
#include "tests/view/FrameHost.h"
#include "text/Sentence.h"

namespace {

constexpr int kTableLeft = 100;
constexpr int kTableTop = 100;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 80;

struct SBandHost : SFrameHost {
  explicit SBandHost(CSize size = CSize(900, 700)) : SFrameHost(size) {}

  // A rows x cols table of 200 x 80 cells at (100, 100), selected and being
  // edited, with cell (0, 0) current and the only selected cell.
  CTableFrame* Place(int rows, int cols) {
    auto made = std::make_unique<CTableFrame>(
        &Doc(), CRect(kTableLeft, kTableTop, kTableLeft + cols * kCellWidth, kTableTop + rows * kCellHeight), rows,
        cols);
    CTableFrame* table = made.get();
    View().GetCurrentPage()->AddObject(&View(), std::move(made), false);
    View().Select(table, false);
    table->SetCurrentCell(&View(), table->GetCell(0, 0));
    Idle();
    return table;
  }
  void Idle() {
    frame.UpdateRulers();
    frame.SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
  }
  void Paint() {
    CMessageLoop::Get().RunPending();
    Hor().UpdateWindow();
    Ver().UpdateWindow();
  }
  CRulerBar& Hor() { return frame.HorRuler(); }
  CRulerBar& Ver() { return frame.VerRuler(); }
  // The middle of column `col` on the horizontal ruler, of row `row` on the
  // vertical one.
  CPoint ColumnPoint(int col) {
    return {Hor().GetPageEdge() + Hor().DocToPixels(kTableLeft + col * kCellWidth + kCellWidth / 2), 8};
  }
  CPoint RowPoint(int row) {
    return {8, Ver().GetPageEdge() + Ver().DocToPixels(kTableTop + row * kCellHeight + kCellHeight / 2)};
  }
  bool NeedsRepaint(const CWnd& wnd) {
    CRect rc;
    return wnd.GetUpdateRect(&rc);
  }
};

// The selected cells as (row, column) pairs, in table order.
std::vector<std::pair<int, int>> Selected(const CTableFrame& table) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < table.GetRowCount(); ++r)
    for (int c = 0; c < table.GetColCount(); ++c)
      if (table.IsCellSelected(table.GetCell(r, c))) cells.emplace_back(r, c);
  return cells;
}

std::vector<std::pair<int, int>> Column(const CTableFrame& table, int col) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < table.GetRowCount(); ++r) cells.emplace_back(r, col);
  return cells;
}

std::vector<std::string> Labels(const std::vector<CRulerBar::SBandBox>& boxes) {
  std::vector<std::string> labels;
  for (const auto& box : boxes) labels.push_back(box.label);
  return labels;
}

TEST(RulerBarTableBand, TheBandIsOnWhileTheSelectedTableHasSelectedCells) {
  SBandHost host;
  CRulerBar& ruler = host.Hor();
  host.Idle();
  EXPECT_FALSE(ruler.HasTableBand());
  EXPECT_EQ(ruler.GetObjectRect(), host.View().GetCurrentWorkForm()->GetPrintRect());

  CTableFrame* table = host.Place(3, 4);
  EXPECT_TRUE(ruler.HasTableBand());
  EXPECT_TRUE(host.Ver().HasTableBand());
  EXPECT_EQ(ruler.GetObjectRect(), table->GetBoundRect());
  EXPECT_EQ(ruler.GetSelectedRange(), (CRulerBar::SCellRange{0, 0, 0, 0}));

  // Another range in the same table: nothing else changed, yet both rulers repaint.
  host.Paint();
  host.Idle();
  EXPECT_FALSE(host.NeedsRepaint(ruler)) << "an unchanged selection repaints nothing";
  table->SelectCell(&host.View(), table->GetCell(2, 3), false);
  host.Idle();
  EXPECT_EQ(ruler.GetSelectedRange(), (CRulerBar::SCellRange{0, 0, 2, 3}));
  EXPECT_TRUE(host.NeedsRepaint(ruler));
  EXPECT_TRUE(host.NeedsRepaint(host.Ver()));

  // The table stays selected but has no selected cells: the band goes.
  table->ClearSelection(&host.View());
  host.Idle();
  EXPECT_FALSE(ruler.HasTableBand());
  host.View().Select(nullptr, false);
  host.Idle();
  EXPECT_FALSE(ruler.HasTableBand());
}

TEST(RulerBarTableBand, OneBoxPerColumnAndRowLabelledByMode) {
  SBandHost host;
  CTableFrame* table = host.Place(3, 4);
  table->GetCell(0, 0)->SetText(&host.View(), "Name");
  table->GetCell(0, 1)->SetText(&host.View(), "Dose");
  // Cells 2 and 3 of row 0 become one: column 3 has no cell in row 0.
  table->SelectCell(&host.View(), table->GetCell(0, 2), true);
  table->SelectCell(&host.View(), table->GetCell(0, 3), false);
  table->MergeSelectedCells(&host.View());
  ASSERT_EQ(table->GetCell(0, 3), nullptr);
  table->SelectCell(&host.View(), table->GetCell(1, 1), true);
  host.Idle();

  struct SCase {
    UINT command;
    std::vector<std::string> columns;
    std::vector<std::string> rows;
  };
  const SCase cases[] = {
      {ID_RULER_LABELS, {"A", "B", "C", "D"}, {"1", "2", "3"}},
      {ID_RULER_TABLE_HEADER, {"Name", "Dose", "", "D"}, {"1", "2", "3"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.command);
    host.Command(c.command);
    EXPECT_EQ(Labels(host.Hor().BandBoxes(*table)), c.columns);
    EXPECT_EQ(Labels(host.Ver().BandBoxes(*table)), c.rows);
  }
  // Each box spans its column's extent; only the selected range is pressed.
  const auto boxes = host.Hor().BandBoxes(*table);
  const CRulerBar& ruler = host.Hor();
  EXPECT_EQ(boxes[1], (CRulerBar::SBandBox{ruler.DocToPixels(300), ruler.DocToPixels(500), "Dose", true}));
  EXPECT_FALSE(boxes[0].selected);
  EXPECT_FALSE(boxes[3].selected);
  // A merged cell's column reaches over the next one.
  EXPECT_EQ(boxes[2].toPx, ruler.DocToPixels(900));
}

TEST(RulerBarTableBand, TheVerticalBandKeepsTheRowsInView) {
  SBandHost host;
  CTableFrame* table = host.Place(30, 2);
  // The page edge 200 pixels above the view: pixels 200 to 500 from the
  // edge are in view, rows 6 to 16 (each 80 units, about 30 pixels).
  host.Ver().SetViewMeasures(2970, 100, -200, 0, 300);
  const auto labels = Labels(host.Ver().BandBoxes(*table));
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "6");
  EXPECT_EQ(labels.back(), "16");
  EXPECT_EQ(labels.size(), 11u);
  // The horizontal ruler draws every column; its clip does the rest.
  host.Hor().SetViewMeasures(2100, 100, -2000, 0, 300);
  EXPECT_EQ(host.Hor().BandBoxes(*table).size(), 2u);
}

TEST(RulerBarTableBand, PageBandCornerAndBoxesByMode) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  ASSERT_NE(face, window);
  struct SCase {
    bool table;
    UINT command;
    COLORREF insideTable;  // inside column B's box, clear of its frame, label and ticks
    COLORREF cornerOuter;  // the corner box's top-left pixel
    COLORREF cornerInner;  // one pixel further in
  };
  const SCase cases[] = {
      {false, ID_RULER_LABELS, 0, shadow, light},  // a sunken and a raised frame
      {true, ID_RULER_SCALE, window, light, face},      // the table's extent and the scale
      {true, ID_RULER_LABELS, face, light, face},       // boxes on the ruler's face
      {true, ID_RULER_TABLE_HEADER, face, light, face},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " " << c.command);
    SBandHost host;
    if (c.table) {
      host.Place(3, 4);
    } else {
      host.Idle();
    }
    host.Command(c.command);
    host.Paint();
    CRulerBar& ruler = host.Hor();
    const CDib& image = ruler.GetImage();
    const int x = ruler.GetPageEdge() + ruler.DocToPixels(kTableLeft + kCellWidth + kCellWidth / 8);
    if (c.table) {
      EXPECT_EQ(image.GetPixel(x, 4 + 2), c.insideTable);
      // An extent reaching past the boxes: window colour only with the scale.
      CRect wide = ruler.GetObjectRect();
      wide.right += 400;
      ruler.SetObjectRect(wide, true, false);
      ruler.UpdateWindow();
      const int past = ruler.GetPageEdge() + ruler.DocToPixels(kTableLeft + 4 * kCellWidth + 200);
      EXPECT_EQ(image.GetPixel(past, 4 + 2), c.insideTable);
    }
    EXPECT_EQ(image.GetPixel(3, 3), c.cornerOuter);
    EXPECT_EQ(image.GetPixel(4, 4), c.cornerInner);
    if (!c.table || c.command == ID_RULER_SCALE) continue;
    // The selected column A is pressed, column B raised; rows alike.
    const int a = ruler.GetPageEdge() + ruler.DocToPixels(kTableLeft);
    const int b = ruler.GetPageEdge() + ruler.DocToPixels(kTableLeft + kCellWidth);
    EXPECT_EQ(image.GetPixel(a, 4), shadow);
    EXPECT_EQ(image.GetPixel(b, 4), light);
    const int row1 = host.Ver().GetPageEdge() + host.Ver().DocToPixels(kTableTop + kCellHeight);
    EXPECT_EQ(host.Ver().GetImage().GetPixel(4, row1), light);
  }
}

TEST(RulerBarTableBand, ModeCommandsNeedTheBandAndCheckTheHorizontalMode) {
  struct SCase {
    UINT command;
    int horMode;
    int verMode;
  };
  const SCase cases[] = {{ID_RULER_SCALE, CRulerBar::kScale, CRulerBar::kScale},
                         {ID_RULER_LABELS, CRulerBar::kLabels, CRulerBar::kLabels},
                         {ID_RULER_TABLE_HEADER, CRulerBar::kTableHeader, CRulerBar::kLabels}};
  SBandHost host;
  CCmdUI idle(ID_RULER_SCALE);
  idle.DoUpdate(&host.frame, true);
  EXPECT_FALSE(idle.m_bEnabled) << "no table, no band";
  host.Place(2, 2);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.command);
    host.Paint();
    host.Command(c.command);
    EXPECT_EQ(host.Hor().GetBandMode(), c.horMode);
    EXPECT_EQ(host.Ver().GetBandMode(), c.verMode);
    EXPECT_TRUE(host.NeedsRepaint(host.Hor()));
    EXPECT_TRUE(host.NeedsRepaint(host.Ver()));
    for (const SCase& item : cases) {
      CCmdUI ui(item.command);
      ui.DoUpdate(&host.frame, true);
      EXPECT_TRUE(ui.m_bEnabled);
      EXPECT_EQ(ui.m_nCheck, item.command == c.command ? 1 : 0);
    }
  }
}

TEST(RulerBarTableBand, ClickingABoxSelectsItsColumnOrRow) {
  SBandHost host;
  CTableFrame* table = host.Place(3, 4);
  CTableCell* current = table->GetCurrentCell();
  host.Paint();
  // A plain click replaces the selection; the view repaints the cells.
  host.Hor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.ColumnPoint(2).x, host.ColumnPoint(2).y));
  host.Hor().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(host.ColumnPoint(2).x, host.ColumnPoint(2).y));
  EXPECT_EQ(Selected(*table), Column(*table, 2));
  EXPECT_TRUE(host.NeedsRepaint(host.View()));
  EXPECT_EQ(table->GetCurrentCell(), current) << "the current cell stays";
  // Ctrl adds a column.
  host.Hor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
                         MAKELPARAM(host.ColumnPoint(0).x, host.ColumnPoint(0).y));
  host.Hor().SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Selected(*table), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}}));
  host.Idle();
  EXPECT_EQ(host.Hor().GetSelectedRange(), (CRulerBar::SCellRange{0, 0, 2, 2}));
  // The vertical ruler picks rows.
  host.Ver().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.RowPoint(1).x, host.RowPoint(1).y));
  host.Ver().SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Selected(*table), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
  // The corner box takes every cell and shows itself pressed.
  host.Paint();
  host.Hor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 6));
  EXPECT_EQ(Selected(*table).size(), 12u);
  EXPECT_EQ(host.Hor().GetImage().GetPixel(3, 3), GetSysColor(COLOR_BTNSHADOW));
  host.Hor().SendMessage(WM_LBUTTONUP, 0, 0);
}

TEST(RulerBarTableBand, PressesOutsideAnEditedTableSelectNothing) {
  SBandHost host;
  CTableFrame* table = host.Place(3, 4);
  // Selected but not being edited: the table keeps its cells.
  table->Deactivate(&host.View());
  host.Hor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.ColumnPoint(2).x, host.ColumnPoint(2).y));
  host.Hor().SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Selected(*table), (std::vector<std::pair<int, int>>{{0, 0}}));
  // Being edited, a press beside the table's columns changes nothing either.
  table->Activate(&host.View());
  const CPoint beside(host.Hor().GetPageEdge() + host.Hor().DocToPixels(kTableLeft + 5 * kCellWidth), 8);
  host.Hor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(beside.x, beside.y));
  host.Hor().SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Selected(*table), (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST(RulerBarTableBand, DraggingOverBoxesSelectsTheColumnsOrRowsBetween) {
  SBandHost host;
  CTableFrame* table = host.Place(4, 4);
  CRulerBar& hor = host.Hor();
  const CPoint from = host.ColumnPoint(1);
  hor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  // Under half a millimetre: still only the pressed column.
  hor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 1, from.y));
  EXPECT_EQ(Selected(*table), Column(*table, 1));
  hor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(host.ColumnPoint(3).x, from.y));
  std::vector<std::pair<int, int>> expected;
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c <= 3; ++c) expected.emplace_back(r, c);
  EXPECT_EQ(Selected(*table), expected);
  // Back towards the press point: the columns left behind are dropped.
  hor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(host.ColumnPoint(2).x, from.y));
  expected.clear();
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c <= 2; ++c) expected.emplace_back(r, c);
  EXPECT_EQ(Selected(*table), expected);
  // A move without the button selects nothing more.
  hor.SendMessage(WM_LBUTTONUP, 0, 0);
  hor.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(host.ColumnPoint(0).x, from.y));
  EXPECT_EQ(Selected(*table), expected);

  // Upwards on the vertical ruler: rows 0 to 2.
  CRulerBar& ver = host.Ver();
  ver.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.RowPoint(2).x, host.RowPoint(2).y));
  ver.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(host.RowPoint(0).x, host.RowPoint(0).y));
  ver.SendMessage(WM_LBUTTONUP, 0, 0);
  expected.clear();
  for (int r = 0; r <= 2; ++r)
    for (int c = 0; c < 4; ++c) expected.emplace_back(r, c);
  EXPECT_EQ(Selected(*table), expected);
}

// A table inside text lies relative to its run, whose row and text object
// lie further out: the boxes and the presses both count all three.
TEST(RulerBarTableBand, ATableInsideTextIsFoundAtItsPlaceOnThePage) {
  SBandHost host;
  CBasicObj textObject(CRect(1000, 500, 1900, 1500));
  CBasicObj row(CRect(0, 300, 900, 400), &textObject);
  CSentence run(nullptr, &row, CRect(200, 0, 300, 37), "", SenAttrib());
  CTableFrame table(&host.Doc(), CRect(0, 0, 3 * kCellWidth, 2 * kCellHeight), 2, 3);
  table.SetParent(&run);
  ASSERT_TRUE(table.IsInTextRun());
  host.View().Select(&table, false);
  table.SetCurrentCell(&host.View(), table.GetCell(0, 0));
  host.Idle();
  CRulerBar& ruler = host.Hor();
  constexpr int kTableOnPage = 1000 + 0 + 200;
  EXPECT_EQ(ruler.BandBoxes(table).front().fromPx, ruler.DocToPixels(kTableOnPage));
  const int x = ruler.GetPageEdge() + ruler.DocToPixels(kTableOnPage + kCellWidth * 3 / 2);
  ruler.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 8));
  ruler.SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Selected(table), Column(table, 1));
  host.View().Select(nullptr, false);
}

// The frame as it shows on screen: each visible window's image at its place,
// except `skip`.
void Compose(const CWnd& wnd, const CWnd* skip, CDib& into, CPoint at) {
  const CDib& image = wnd.GetImage();
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const int tx = at.x + x;
      const int ty = at.y + y;
      if (tx >= 0 && ty >= 0 && tx < into.Width() && ty < into.Height()) into.SetPixel(tx, ty, image.GetPixel(x, y));
    }
  for (const CWnd* child : wnd.GetChildren()) {
    if (child == skip || !child->IsWindowVisible()) continue;
    const CRect place = child->GetWindowRectInParent();
    Compose(*child, skip, into, CPoint(at.x + place.left, at.y + place.top));
  }
}

TEST(RulerBarTableBand, GoldenFrameWithTheTableHeaderBand) {
  SBandHost host(CSize(640, 480));
  CTableFrame* table = host.Place(4, 3);
  const char* headers[] = {"Organ", "Size", "Note"};
  for (int c = 0; c < 3; ++c) table->GetCell(0, c)->SetText(&host.View(), headers[c]);
  host.Command(ID_RULER_TABLE_HEADER);
  host.Hor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(host.ColumnPoint(1).x, host.ColumnPoint(1).y));
  host.Hor().SendMessage(WM_LBUTTONUP, 0, 0);
  host.Idle();
  host.Paint();
  const CRect frame = host.frame.GetClientRect();
  CDib shot(frame.Width(), frame.Height());
  Compose(host.frame, nullptr, shot, CPoint(0, 0));
  EXPECT_TRUE(MatchesGolden(shot, "frame-table-band"));
}

}  // namespace
