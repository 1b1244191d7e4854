// The items a table adds to the context menu, by the table's state.

#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "tests/table/TableEditFixture.h"

namespace {

using ContextMenu = TableEdit;

// Fills context menus for a table in different selection states and compares item ids, captions
// and submenu sizes. Ids reads the top level alone, where a separator shows as id 0, so submenus
// are checked through their own items.
std::vector<UINT> Ids(const CMenuData& menu) {
  std::vector<UINT> ids;
  for (const CMenuItem& item : menu) ids.push_back(item.id);
  return ids;
}

TEST_F(ContextMenu, AnInactiveTableOffersTheTableItems) {
  Place(2, 2);
  CMenuData menu;
  table->AddMenuItems(menu);
  EXPECT_EQ(Ids(menu), (std::vector<UINT>{0, 33073, 33158}));
  EXPECT_TRUE(menu[0].IsSeparator());
  EXPECT_EQ(Gb2312ToUtf8(menu[2].text), "表格属性(&O)...");
  table->SetNoPrint(2);
  // The same menu object is filled again; emptied first, index 1 is once more the item after the
  // separator.
  menu.clear();
  table->AddMenuItems(menu);
  EXPECT_EQ(Gb2312ToUtf8(menu[1].text), "清空填充表元(&E)...");
}

TEST_F(ContextMenu, CellSelectionsOfferTheirItems) {
  Place(3, 2);
  table->Activate(&view);
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(0, 0), true);
  CMenuData one;
  table->AddMenuItems(one);
  EXPECT_EQ(Ids(one), (std::vector<UINT>{0, 33138, 33349, 0, 33121, 33073, 33158}));

  table->SelectCell(&view, Cell(1, 0), false);
  CMenuData column;
  table->AddMenuItems(column);
  ASSERT_EQ(column.size(), 6u);
  EXPECT_EQ(Gb2312ToUtf8(column[1].text), "纵横计算(&H)");
  EXPECT_EQ(column[1].submenu.size(), 11u);
  EXPECT_EQ(Gb2312ToUtf8(column[2].text), "填充表元(&F)");
  EXPECT_EQ(column[2].submenu.back().id, 33171u);

  // The third cell lies in the other column, so the selection is no longer one line and the menu
  // shrinks from six entries to five.
  table->SelectCell(&view, Cell(2, 1), false);
  CMenuData block;
  table->AddMenuItems(block);
  EXPECT_EQ(block.size(), 5u) << "no fill submenu off one line";
}

}  // namespace
