/*
 * Builds the text-style menu on the first call and hands out the same constant data from then on.
 * The character and alignment commands come from literals, and a popup of text effects, whose
 * caption is read from the string table, is appended as the last entry.
 */
#include "text/TextStyleMenu.h"

#include "platform/MenuLiterals.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_OTHER_STYLES = 42000;  // 其它修饰(&O)
}  // namespace

const CMenuData& TextStyleMenu() {
  static const CMenuData menu = [] {
    CMenuData built = MenuFromLiterals({{181, "加粗(&B)"},
                                        {207, "倾斜(&I)"},
                                        {208, "下划线(&U)"},
                                        {205, "文字颜色(&C)"},
                                        {0, {}},
                                        {193, "左对齐(&L)"},
                                        {194, "居中(&M)"},
                                        {195, "右对齐(&R)"},
                                        {2951, "匀齐(&J)"},
                                        {2952, "全匀齐(&F)"},
                                        {0, {}}});
    // Appended separately because its caption is only known at run time. The entry has command id
    // 0 and MF_POPUP; the ids that can be chosen, 33298 to 33304, sit in its child items.
    built.push_back(CMenuItem{0, LoadStringRes(IDS_OTHER_STYLES), MF_POPUP,
                              MenuFromLiterals({{33298, "阴影(&A)"},
                                                {33299, "立体(&B)"},
                                                {33300, "空心(&C)"},
                                                {33301, "阳文1(&D)"},
                                                {33302, "阳文2(&E)"},
                                                {33303, "阴文1(&F)"},
                                                {33304, "阴文2(&G)"}})});
    return built;
  }();
  return menu;
}
