/*
 * Presses the locate tool on a page and checks that a single press places a selected table, makes
 * its first cell active, records one undo step and returns to the select tool. A second press with
 * a size of no rows must add nothing.
 */
#include <gtest/gtest.h>

#include "model/TablePage.h"
#include "table/LocateTool.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/model/ObjectTestView.h"

namespace {

TEST(LocateTool, OnePressPlacesATableWithItsFirstCellActive) {
  CObjectTestView view;
  CTablePage page(&view.document, CRect(0, 0, 2100, 2970));
  view.SetCurrentPage(&page, 0);
  CDrawTool* select = CDrawTool::FindTool(CDrawTool::kSelectTool);
  CLocateTool tool(6);
  view.SetCurrentTool(&tool);
  tool.OnLButtonDown(&view, 1, {100, 100});
  ASSERT_EQ(page.Objects().size(), 1u);
  auto* table = DynamicDowncast<CTableFrame>(page.Objects()[0].get());
  ASSERT_NE(table, nullptr);
  // The pressed point becomes the top left corner of a table 1000 wide and 240 high.
  EXPECT_EQ(table->GetRect(), CRect(100, 100, 1100, 340));
  ASSERT_NE(table->GetCell(0, 0), nullptr);
  EXPECT_EQ(table->GetCurrentCell(), table->GetCell(0, 0));
  EXPECT_TRUE(table->GetCell(0, 0)->IsActive());
  EXPECT_EQ(view.Selection(), std::vector<CBasicObj*>{table});
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
  EXPECT_EQ(view.GetCurrentTool(), select);

  // Zero rows leave nothing to place, so the count stays at the one table from before.
  view.SetTableToolSize(0, 5);
  tool.OnLButtonDown(&view, 1, {500, 500});
  EXPECT_EQ(page.Objects().size(), 1u) << "no table without rows";
}

}  // namespace
