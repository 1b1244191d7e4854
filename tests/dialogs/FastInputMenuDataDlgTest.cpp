// The quick-input menu editor on "MenuData.ini" in a private configuration
// folder: what it lists, what each button writes, byte for byte, and what it
// refuses; the menus keep reading lists cut to their buffer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/FastInputMenuDataDlg.h"
#include "platform/Gb2312.h"
#include "text/FormFillProfiles.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using D = CFastInputMenuDataDlg;
namespace fs = std::filesystem;

// Lets a test store a menu file, run a scripted editor on it and compare the resulting bytes.
class FastInputMenuDataTest : public testing::Test {
 protected:
  fs::path File() const { return fs::path(config.Path()) / kQuickInputFile; }
  // Read in binary, so line ends are compared as they are stored. A missing file reads as an empty
  // string.
  std::string Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
  // before an editor opens.
  void Store(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
  // The editor runs its script, then "关闭".
  void RunEditor(ScriptedDialog& script) {
    // Adds the closing click itself, so a test's script must not end with one. Nothing runs until
    // DoModal below.
    script.Click(IDCANCEL);
    D dialog;
    dialog.DoModal();
  }
  ScriptedDialog& Editor() { return ui.ExpectDialog(D::kTemplateName); }
  static ScriptedDialog AddType(const std::string& name) {
    return ScriptedDialog().SetText(CAddMenuTypeDlg::kNameEdit, name).Click(IDOK);
  }
  static std::function<void(CDialog&)> Lists(std::vector<std::string> types, std::vector<std::string> items) {
    // Copies the expected lists, because the check runs later, inside DoModal, when the caller's
    // temporaries are gone.
    return [=](CDialog& d) {
      std::vector<std::string> shownTypes, shownItems;
      for (int i = 0; i < d.GetCount(D::kTypeList); ++i) shownTypes.push_back(Gb2312ToUtf8(d.GetLBText(D::kTypeList, i)));
      for (int i = 0; i < d.GetCount(D::kItemList); ++i) shownItems.push_back(Gb2312ToUtf8(d.GetLBText(D::kItemList, i)));
      EXPECT_EQ(shownTypes, types);
      EXPECT_EQ(shownItems, items);
    };
  }

  // Declared before the runner, so the private folder is in place first and goes last.
  CScopedConfigFolder config;
  ScriptedUiRunner ui;
};

TEST_F(FastInputMenuDataTest, AddingTypesToAMissingFileRefusesTakenAndBadNames) {
  ScriptedDialog& script = Editor().Inspect(Lists({}, {}));
  script.Click(D::kAddTypeButton).ExpectDialog(CAddMenuTypeDlg::kTemplateName, AddType("CT"));
  script.Click(D::kAddTypeButton).ExpectDialog(CAddMenuTypeDlg::kTemplateName, AddType("超声"));
  // "ct" counts as taken by "CT", whatever the case. The others are empty or hold a character with
  // a meaning in the file: the bar separates names, brackets mark sections and the equals sign
  // ends a key.
  for (const char* bad : {"ct", "", "a|b", "[x]", "k=v"}) {
    // A refused name leaves the small dialog open, so it has to be cancelled before the next
    // round.
    script.Click(D::kAddTypeButton)
        .ExpectDialog(CAddMenuTypeDlg::kTemplateName, ScriptedDialog()
                                                          .SetText(CAddMenuTypeDlg::kNameEdit, bad)
                                                          .Click(IDOK)
                                                          .ExpectMessage("菜单类型名称无效或已存在。")
                                                          .Click(IDCANCEL));
  }
  script.Inspect(Lists({"CT", "超声"}, {})).Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(D::kTypeList), 1); });
  RunEditor(script);
  EXPECT_EQ(Bytes(), "[MenuType]\r\nMenuType=|CT|" + Utf8ToGb2312("超声") + "|\r\n");
}

TEST_F(FastInputMenuDataTest, AnEmptyStoredNameIsPassedOverAndDeleteRemovesTheNameShown) {
  // The empty name makes list and file positions differ: b is at 1 in the list but third after a
  // and the gap in the file. Deleting by list position would hit the gap.
  Store("[MenuType]\r\nMenuType=|a||b|c|\r\n[MenuData]\r\na=|x|y|\r\nb=|z|\r\n");
  ScriptedDialog& script = Editor()
                               .Inspect(Lists({"a", "b", "c"}, {}))
                               .Select(D::kTypeList, 0)
                               .Inspect(Lists({"a", "b", "c"}, {"x", "y"}))
                               .Select(D::kTypeList, 1)
                               .Click(D::kDeleteTypeButton)
                               .ExpectMessage("真的要删除？", IDNO)
                               .Inspect(Lists({"a", "b", "c"}, {"z"}))
                               .Click(D::kDeleteTypeButton)
                               .ExpectMessage("真的要删除？", IDYES)
                               .Inspect(Lists({"a", "c"}, {}));
  RunEditor(script);
  // b is gone together with its items, while the empty name between the bars and the items of a
  // stay as they were.
  EXPECT_EQ(Bytes(), "[MenuType]\r\nMenuType=|a||c|\r\n[MenuData]\r\na=|x|y|\r\n");
}

TEST_F(FastInputMenuDataTest, ItemsAreSavedWholeWhileTheMenuReadsThemCut) {
  // Past 1100 bytes, with a two-byte character across the menu's 1023rd byte.
  std::string longList = "|abc|";
  while (longList.size() < 1100) longList += Utf8ToGb2312("肺") + "|";
  // The list starts with 5 bytes and grows by 3, so it stops at exactly 5 + 365 * 3 = 1100.
  Store("[MenuType]\r\nMenuType=|CT|\r\n[MenuData]\r\nCT=" + longList + "\r\n");
  ScriptedDialog& script = Editor().Select(D::kTypeList, 0);
  // The edit shows the 1100 bytes uncut. A line break is refused, since the items are stored on
  // one line. The last text is already GB2312 and is therefore given as bytes.
  script.Click(D::kEditItemsButton)
      .ExpectDialog(CEditMenuItemDlg::kTemplateName,
                    ScriptedDialog()
                        .Inspect([&](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CEditMenuItemDlg::kItemsEdit), longList); })
                        .SetText(CEditMenuItemDlg::kItemsEdit, "|a\r\nb|")
                        .Click(IDOK)
                        .ExpectMessage("菜单选项不能含有换行。")
                        .SetTextBytes(CEditMenuItemDlg::kItemsEdit, longList + "end|")
                        .Click(IDOK));
  RunEditor(script);
  EXPECT_EQ(Bytes(), "[MenuType]\r\nMenuType=|CT|\r\n[MenuData]\r\nCT=" + longList + "end|\r\n");
  const std::string menu = ReadQuickInputList("CT");
  // After the first 5 bytes a character starts at every third offset, and 5 + 339 * 3 = 1022. A
  // cut at 1023 bytes would keep its first half, so the menu stops one byte earlier.
  EXPECT_EQ(menu.size(), 1022u) << "1023 bytes would split a character";
  EXPECT_EQ(menu, (longList + "end|").substr(0, 1022));
}

TEST_F(FastInputMenuDataTest, AFileThatCannotBeReplacedIsSaidAndStaysAsItIs) {
  // A folder under the file's name makes saving fail.
  fs::create_directory(File());
  ScriptedDialog& script = Editor();
  // The added type is not listed after the failed save, so the editor shows what is stored and not
  // what was tried.
  script.Click(D::kAddTypeButton)
      .ExpectDialog(CAddMenuTypeDlg::kTemplateName, AddType("CT"))
      .ExpectMessage("无法保存文件“MenuData.ini”。")
      .Inspect(Lists({}, {}));
  RunEditor(script);
  EXPECT_TRUE(fs::is_directory(File()));
  // Nothing was written into the folder either, such as a leftover partial file.
  EXPECT_TRUE(fs::is_empty(File()));
}

}  // namespace
