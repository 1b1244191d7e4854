#pragma once
// The view's right-button menus: the built-in one, extended for what is
// selected, and the unit's user menu read from its menu file, whose items
// the host hears of by caption.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WindowServices.h"
#include "view/ViewCommandGroup.h"

class CContextMenus : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // The right-button menu, extended for what is selected, at a client point.
  void ShowBuiltinMenu(CPoint point);
  // The menu of the unit's user menu file at a client point; a file that
  // cannot be read is reported and shows nothing.
  void ShowUserMenu(CPoint point);
  // The menu of a user menu file's lines; null without "BEGIN_MENU".
  static std::unique_ptr<CMenuData> BuildUserMenu(const std::vector<std::string>& lines);
  // The same from a menu file's bytes, read line by line.
  static std::unique_ptr<CMenuData> ReadUserMenu(const std::vector<uint8_t>& fileBytes);
  // The last user menu built, null before one.
  const CMenuData* GetUserMenu() const { return m_pUserMenu.get(); }
  // A user-menu item chosen: the host hears its caption.
  void OnUserMenuCommand(UINT id);

 private:
  std::unique_ptr<CMenuData> m_pUserMenu;

  DECLARE_MESSAGE_MAP()
};
