// The right button: the host hears of it, then the built-in menu, extended
// for what is selected, or the user menu of the unit's file pops up; update
// handlers run on every item through the view, so commands that nobody
// handles show disabled.

#include <gtest/gtest.h>

#include "platform/Clipboard.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/RecordingViewSink.h"
#include "tests/view/ViewHost.h"
#include "text/TextFrame.h"

namespace {

// One line per item: "id text", "-" for a separator, "[text]" before a
// pop-up's items (indented), "~" after a disabled item. UTF-8.
void Describe(const CMenuData& menu, std::vector<std::string>& out, const std::string& indent = "") {
  for (const CMenuItem& item : menu) {
    if (item.IsSeparator()) {
      out.push_back(indent + "-");
    } else if (item.flags & MF_POPUP) {
      out.push_back(indent + "[" + Gb2312ToUtf8(item.text) + "]");
      Describe(item.submenu, out, indent + "  ");
    } else {
      out.push_back(indent + std::to_string(item.id) + " " + Gb2312ToUtf8(item.text) +
                    ((item.flags & MF_GRAYED) ? "~" : ""));
    }
  }
}

std::vector<std::string> Describe(const CMenuData& menu) {
  std::vector<std::string> out;
  Describe(menu, out);
  return out;
}

// The top level only: pop-ups by caption.
std::vector<std::string> TopLevel(const CMenuData& menu) {
  std::vector<std::string> out;
  for (const std::string& line : Describe(menu))
    if (line.rfind("  ", 0) != 0) out.push_back(line);
  return out;
}

struct SMenuView : SViewHost {
  SMenuView() : SViewHost(CSize(400, 300), 3, 1, 25) {
    view.SetEventSink(&sink);
    sink.contextMenu = 1;
  }
  // A text box on the current page; the page owns it.
  CTextFrame* AddTextBox(const CRect& rect) {
    auto box = std::make_unique<CTextFrame>(document.get(), rect);
    CTextFrame* raw = box.get();
    view.GetCurrentPage()->AddObject(&view, std::move(box), false);
    return raw;
  }
  void RightClick(CPoint at) { view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y)); }
  CRecordingSink sink;
};

// With an empty clipboard and nothing done yet: cut, copy and delete as
// anything is selected.
std::vector<std::string> EditItemsAnd(bool selected, std::initializer_list<std::string> more) {
  const std::string off = selected ? "" : "~";
  std::vector<std::string> all = {"57643 撤消(&U)\tCtrl+Z~", "57644 恢复(&R)\tCtrl+Y~", "-",
                                  "57635 剪切(&T)\tCtrl+X" + off, "57634 复制(&C)\tCtrl+C" + off,
                                  "57637 粘贴(&P)\tCtrl+V~", "57632 删除(&D)\tDel" + off};
  all.insert(all.end(), more);
  return all;
}

TEST(TableViewMenus, BuiltinMenuForNoneOneAndTwoSelectedTextBoxes) {
  SMenuView h;
  CTextFrame* a = h.AddTextBox(CRect(100, 100, 600, 300));
  CTextFrame* b = h.AddTextBox(CRect(100, 400, 600, 600));
  struct SCase {
    std::vector<CBasicObj*> selected;
    std::vector<std::string> expected;
  };
  const SCase cases[] = {
      {{},
       EditItemsAnd(false, {"-", "57696 字体(&F)...", "2995 段落(&P)...", "33059 设置自动指令(&M)...", "-", "[修饰(&S)]",
                     "[页操作(&U)]", "-", "[表格数据库(&D)]"})},
      // The text box adds its own items after the view's.
      {{a},
       EditItemsAnd(true, {"-", "[对齐(&A)]", "[叠放次序(&R)]", "[对象随文(&L)]", "[文字绕排(&N)]", "-",
                     "33349 设置别名(&N)", "33063 文字框属性(&O)...", "-", "[表格数据库(&D)]"})},
      {{a, b},
       EditItemsAnd(true, {"-", "[对齐(&A)]", "33159 组合(&G)", "33158 对象属性(&O)...", "-", "[表格数据库(&D)]"})},
  };
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  CloseClipboard();
  for (const SCase& c : cases) {
    ScriptedUiRunner ui;
    ui.ExpectMenu(0);
    h.view.Selection() = c.selected;
    h.view.ShowBuiltinMenu(CPoint(200, 150));
    ASSERT_EQ(ui.Menus().size(), 1u);
    EXPECT_EQ(TopLevel(ui.Menus()[0].menu), c.expected) << c.selected.size();
    EXPECT_EQ(ui.Menus()[0].screen, h.view.ClientToScreen(CPoint(200, 150)));
  }
  h.view.Selection().clear();
}

TEST(TableViewMenus, ARightClickOutsideThePagesKeepsThePageAndShowsTheMenu) {
  SMenuView h;
  CTablePage* current = h.view.GetCurrentPage();
  ScriptedUiRunner ui;
  ui.ExpectMenu(0);
  h.RightClick(CPoint(20, 100));  // left of the centred column of pages
  EXPECT_EQ(h.view.GetCurrentPage(), current);
  EXPECT_EQ(h.sink.Only({"popup"}), std::vector<std::string>{"popup"});
  EXPECT_EQ(ui.Menus().size(), 1u);

  // Another setting shows nothing, yet the host hears of the click.
  h.sink.contextMenu = 0;
  h.RightClick(CPoint(20, 100));
  EXPECT_EQ(h.sink.Only({"popup"}).size(), 2u);
  EXPECT_EQ(ui.Menus().size(), 1u);
}

// The host may open another document while it hears of the right button;
// the menu is then built for the new one, with nothing selected.
TEST(TableViewMenus, AHostReplacingTheDocumentDuringThePopUpEventBreaksNothing) {
  SMenuView h;
  h.view.Selection() = {h.AddTextBox(CRect(100, 100, 600, 300))};
  std::unique_ptr<CVexelData> next;
  h.sink.onEvent = [&](const std::string& what) {
    if (what != "popup") return;
    next = std::make_unique<CVexelData>();
    next->NewDocument();
    h.view.SetDocData(next.get(), 1);
    h.document.reset();
  };
  ScriptedUiRunner ui;
  ui.ExpectMenu(0);
  h.RightClick(CPoint(20, 100));
  ASSERT_EQ(ui.Menus().size(), 1u);
  const std::vector<std::string> items = TopLevel(ui.Menus()[0].menu);
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[items.size() - 3], "[页操作(&U)]");
  EXPECT_EQ(h.view.GetCurrentWorkForm(), next->GetWorkForm(0));
  h.document = std::move(next);
}

class UserMenuFile {
 public:
  explicit UserMenuFile(const std::string& utf8) {
    m_path = (std::filesystem::temp_directory_path() / ("vexel-user-menu-" + std::to_string(::getpid()) + ".txt"));
    std::ofstream(m_path, std::ios::binary) << Utf8ToGb2312(utf8);
  }
  ~UserMenuFile() { std::filesystem::remove(m_path); }
  std::string Path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(Utf8ToGb2312(text.substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

TEST(TableViewMenus, UserMenuFilesBuildTheirMenus) {
  struct SCase {
    const char* what;
    const char* file;
    std::vector<std::string> expected;  // empty: no menu
  };
  const SCase cases[] = {
      {"items, a separator and a pop-up",
       "BEGIN_MENU\n  MENUITEM \"甲\", 1  \nMENUITEM SEPARATOR\nPOPUP \"子菜单\"\nBEGIN_MENU\nMENUITEM \"乙\", 2\n"
       "END_MENU\nMENUITEM \"丙\",3\nEND_MENU\n",
       {"33900 甲", "-", "[子菜单]", "  33901 乙", "33902 丙"}},
      {"the caption ends at the quote before a comma",
       "BEGIN_MENU\nMENUITEM \"a \"b\", c\", 1\nMENUITEM \"no closing quote, 2\nMENUITEM \"x\" 3\nEND_MENU",
       {"33900 a \"b", "33901 ", "33902 "}},
      {"a nested pop-up without its end stays unattached",
       "BEGIN_MENU\nMENUITEM \"a\", 1\nPOPUP \"p\"\nBEGIN_MENU\nMENUITEM \"b\", 2\n",
       {"33900 a"}},
      {"keywords are exact and case-sensitive",
       "BEGIN_MENU\nmenuitem \"x\", 1\nMENUITEMS \"y\", 2\n\tMENUITEM\t\"z\", 3\nEND_MENU",
       {"33900 z"}},
      {"without BEGIN_MENU no menu", "MENUITEM \"a\", 1\nEND_MENU\n", {}},
  };
  for (const SCase& c : cases) {
    const std::unique_ptr<CMenuData> menu = CTableView::BuildUserMenu(SplitLines(c.file));
    if (c.expected.empty()) {
      EXPECT_EQ(menu, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(menu, nullptr) << c.what;
    EXPECT_EQ(Describe(*menu), c.expected) << c.what;
  }
}

TEST(TableViewMenus, UserMenuIdsStopAtTheEndOfTheirRange) {
  std::vector<std::string> lines = {"BEGIN_MENU"};
  for (int i = 0; i < 105; ++i) lines.push_back("MENUITEM \"i\", 1");
  const std::unique_ptr<CMenuData> menu = CTableView::BuildUserMenu(lines);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->size(), 100u);
  EXPECT_EQ(menu->back().id, CTableView::ID_USER_MENU_LAST);
}

TEST(TableViewMenus, TheUserMenuRaisesTheChosenCaption) {
  SMenuView h;
  UserMenuFile file(
      "BEGIN_MENU\nMENUITEM \"检查\", 1\nPOPUP \"更多\"\nBEGIN_MENU\nMENUITEM \"诊断\", 2\nEND_MENU\nEND_MENU\n");
  h.sink.contextMenu = 2;
  h.sink.userMenuFile = file.Path();
  ScriptedUiRunner ui;
  ui.ExpectMenu(33901);
  h.RightClick(CPoint(200, 150));
  RunLoop();
  EXPECT_EQ(h.sink.Only({"popup", "menu"}), (std::vector<std::string>{"popup", "menu " + Utf8ToGb2312("诊断")}));
  ASSERT_NE(h.view.GetUserMenu(), nullptr);
}

// The user-menu setting without a file names nothing to open: the built-in
// menu shows, and no open failure.
TEST(TableViewMenus, TheUserMenuSettingWithoutAFileShowsTheBuiltInMenu) {
  SMenuView h;
  h.sink.contextMenu = 2;
  h.sink.userMenuFile.clear();
  ScriptedUiRunner ui;
  ui.ExpectMenu(0);
  h.RightClick(CPoint(200, 150));
  ASSERT_EQ(ui.Menus().size(), 1u);
  EXPECT_EQ(TopLevel(ui.Menus()[0].menu).back(), "[表格数据库(&D)]");
  // The database pop-up ends with the import from a data source.
  const std::vector<CMenuItem>& database = ui.Menus()[0].menu.back().submenu;
  ASSERT_GE(database.size(), 2u);
  EXPECT_TRUE(database[database.size() - 2].IsSeparator());
  EXPECT_EQ(database.back().id, 33145u);
  EXPECT_EQ(Gb2312ToUtf8(database.back().text), "灌入数据(&I)...");
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(h.view.GetUserMenu(), nullptr);
}

TEST(TableViewMenus, AMissingUserMenuFileIsReportedAndShowsNothing) {
  SMenuView h;
  h.sink.contextMenu = 2;
  h.sink.userMenuFile = "/nonexistent/menu.txt";
  ScriptedUiRunner ui;
  ui.ExpectMessage("打开菜单文件“/nonexistent/menu.txt”失败！");
  h.RightClick(CPoint(200, 150));
  EXPECT_TRUE(ui.Menus().empty());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].flags & MB_ICONHAND, MB_ICONHAND);
  EXPECT_EQ(h.view.GetUserMenu(), nullptr);
}

}  // namespace
