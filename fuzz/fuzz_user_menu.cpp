// User menu files as a window unit names them: any bytes read line by line
// into a menu, every item's caption and id within the user-menu range.
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "view/TableView.h"

namespace {
void Check(const CMenuData& menu) {
  for (const CMenuItem& item : menu) {
    if (item.flags & MF_POPUP)
      Check(item.submenu);
    else if (!item.IsSeparator() &&
             (item.id < CTableView::ID_USER_MENU_FIRST || item.id > CTableView::ID_USER_MENU_LAST))
      __builtin_trap();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  const std::unique_ptr<CMenuData> menu = CTableView::ReadUserMenu(std::vector<uint8_t>(data, data + size));
  if (menu != nullptr) Check(*menu);
  return 0;
}
