// The right button and the two context menus: the built-in menu, extended
// for what is selected, and the user menu read from the unit's menu file.
// The host's handler runs inside each raise and may replace the document, so
// every step reads the selection afresh.

#include "view/ContextMenus.h"

#include <string_view>

#include "graphics/GroupObj.h"
#include "graphics/SelectTool.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/TextStyleMenu.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEventSink.h"
#include "view/ViewMenus.h"

namespace {

constexpr int IDS_ALIGN = 41557;         // 对齐
constexpr int IDS_LAYER = 41558;         // 叠放次序
constexpr int IDS_FOLLOW_TEXT = 41683;   // 对象随文
constexpr int IDS_TEXT_WRAP = 41684;     // 文字绕排
constexpr int IDS_UNGROUP = 41626;       // 取消组合
constexpr int IDS_GROUP = 41625;         // 组合
constexpr int IDS_PROPERTIES = 41539;    // 对象属性
constexpr int IDS_FONT = 41491;          // 字体
constexpr int IDS_PARAGRAPH = 41528;     // 段落
constexpr int IDS_AUTO_COMMAND = 41532;  // 设置自动指令
constexpr int IDS_TEXT_STYLE = 41568;    // 修饰
constexpr int IDS_PAGE_ACTIONS = 41530;  // 页操作
constexpr int IDS_MENU_FILE_FAILED = 42020;  // 打开菜单文件“%s”失败！


// A user menu file is a page of text; anything near this size is not one.
constexpr size_t kMaxMenuFileBytes = size_t(1) << 20;

CMenuItem Item(UINT id, int stringId, std::string_view suffix) {
  return CMenuItem{id, LoadStringRes(stringId) + std::string(suffix), MF_STRING, {}};
}

CMenuItem Popup(int stringId, std::string_view suffix, const CMenuData& items) {
  return CMenuItem{0, LoadStringRes(stringId) + std::string(suffix), MF_POPUP, items};
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The lines of a file's bytes, without their ends.
std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(char(b));
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

const CMenuItem* FindItem(const CMenuData& menu, UINT id) {
  for (const CMenuItem& item : menu) {
    if (item.flags & MF_POPUP) {
      if (const CMenuItem* inner = FindItem(item.submenu, id)) return inner;
    } else if (!item.IsSeparator() && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CContextMenus, CViewCommandGroup)
  ON_COMMAND_RANGE(CTableView::ID_USER_MENU_FIRST, CTableView::ID_USER_MENU_LAST, &CContextMenus::OnUserMenuCommand)
END_MESSAGE_MAP()

void CContextMenus::ShowBuiltinMenu(CPoint point) {
  CBasicObj* first = m_view.GetFirstSelected();
  if (first != nullptr && first->IsButton() && first->GetLock() != 0) {
    // A locked button draws no tracker; the menu is about it all the same.
    const int lock = first->GetLock();
    first->SetLock(-2);
    first->DrawTracker(&m_view, nullptr, 1, 0);
    first->SetLock(lock);
  }
  CMenuData menu = RightButtonMenu();
  if (m_view.Selection().size() == 1) {
    const bool frameHit = CSelectTool::s_bFrameRightClick != 0;
    if (first->IsActive() == 0 || frameHit) {
      const bool inText = first->IsInTextRun();
      menu.push_back(CMenuItem::Separator());
      if (!inText) {
        menu.push_back(Popup(IDS_ALIGN, "(&A)", AlignMenu()));
        menu.push_back(Popup(IDS_LAYER, "(&R)", LayerMenu()));
      }
      menu.push_back(Popup(IDS_FOLLOW_TEXT, "(&L)", ObjectTypesetMenu()));
      if (!inText) {
        menu.push_back(Popup(IDS_TEXT_WRAP, "(&N)", TextWrapMenu()));
        if (dynamic_cast<CGroupObj*>(first) != nullptr) menu.push_back(Item(ID_UNGROUP, IDS_UNGROUP, "(&G)"));
      }
      if (frameHit) first->EndEdit(&m_view);
    }
    first->AddMenuItems(menu);
  } else if (m_view.Selection().size() >= 2) {
    menu.push_back(CMenuItem::Separator());
    menu.push_back(Popup(IDS_ALIGN, "(&A)", AlignMenu()));
    menu.push_back(Item(ID_GROUP, IDS_GROUP, "(&G)"));
    menu.push_back(Item(ID_OPEN_PROPERTY_DIALOG, IDS_PROPERTIES, "(&O)..."));
  } else {
    menu.push_back(CMenuItem::Separator());
    menu.push_back(Item(ID_FONT_DIALOG, IDS_FONT, "(&F)..."));
    menu.push_back(Item(ID_PARAGRAPH_DIALOG, IDS_PARAGRAPH, "(&P)..."));
    menu.push_back(Item(ID_AUTO_COMMAND, IDS_AUTO_COMMAND, "(&M)..."));
    menu.push_back(CMenuItem::Separator());
    menu.push_back(Popup(IDS_TEXT_STYLE, "(&S)", TextStyleMenu()));
    menu.push_back(Popup(IDS_PAGE_ACTIONS, "(&U)", PageOperationsMenu()));
  }
  // The sheet's records are reached whatever is selected.
  menu.push_back(CMenuItem::Separator());
  menu.push_back(SheetDatabasePopup());
  m_view.TrackPopupMenu(menu, TPM_RIGHTBUTTON, m_view.ClientToScreen(point));
}

void CContextMenus::ShowUserMenu(CPoint point) {
  // The unit names a local file; remote menu files are fetched once, not per click.
  const std::string name = m_view.GetEventSink() != nullptr ? m_view.GetEventSink()->GetUserMenuFile() : std::string();
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(name, kMaxMenuFileBytes);
  } catch (const CFileException&) {
    AfxMessageBox(FormatString(IDS_MENU_FILE_FAILED, {name}), MB_ICONHAND | MB_TASKMODAL);
    return;
  }
  m_pUserMenu = ReadUserMenu(bytes);
  if (m_pUserMenu != nullptr) m_view.TrackPopupMenu(*m_pUserMenu, TPM_RIGHTBUTTON, m_view.ClientToScreen(point));
}

std::unique_ptr<CMenuData> CContextMenus::BuildUserMenu(const std::vector<std::string>& lines) {
  // Menus and captions pair up on two stacks; the root's caption is empty.
  std::vector<CMenuData> menus;
  std::vector<std::string> captions;
  UINT nextId = CTableView::ID_USER_MENU_FIRST;
  for (const std::string& raw : lines) {
    const std::string_view line = Trim(raw);
    const size_t quote = line.find('"');
    const std::string_view keyword = Trim(line.substr(0, quote));
    if (keyword == "BEGIN_MENU") {
      if (captions.empty()) captions.emplace_back();
      menus.emplace_back();
    } else if (keyword == "END_MENU") {
      if (menus.size() > 1 && captions.size() == menus.size()) {
        CMenuData inner = std::move(menus.back());
        menus.pop_back();
        menus.back().push_back(CMenuItem{0, std::move(captions.back()), MF_POPUP, std::move(inner)});
        captions.pop_back();
      }
    } else if (keyword == "POPUP") {
      std::string caption(line.substr(line.find("POPUP") + std::string_view("POPUP").size()));
      std::erase(caption, '"');
      captions.emplace_back(Trim(caption));
    } else if (keyword == "MENUITEM SEPARATOR") {
      if (!menus.empty()) menus.back().push_back(CMenuItem::Separator());
    } else if (keyword == "MENUITEM") {
      // Ids past the command range would reach unrelated commands.
      if (menus.empty() || nextId > CTableView::ID_USER_MENU_LAST) continue;
      std::string caption;
      if (quote != std::string_view::npos) {
        const size_t close = line.find("\",", quote + 1);
        if (close != std::string_view::npos) caption = std::string(line.substr(quote + 1, close - quote - 1));
      }
      menus.back().push_back(CMenuItem{nextId++, std::move(caption), MF_STRING, {}});
    }
  }
  if (menus.empty()) return nullptr;
  return std::make_unique<CMenuData>(std::move(menus.front()));
}

std::unique_ptr<CMenuData> CContextMenus::ReadUserMenu(const std::vector<uint8_t>& fileBytes) {
  return BuildUserMenu(Lines(fileBytes));
}

void CContextMenus::OnUserMenuCommand(UINT id) {
  if (m_pUserMenu == nullptr || m_view.GetEventSink() == nullptr) return;
  const CMenuItem* item = FindItem(*m_pUserMenu, id);
  m_view.GetEventSink()->FireMenuItemClick(item != nullptr ? item->text : std::string());
}
