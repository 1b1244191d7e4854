#pragma once
// The window unit as the view's tests see it: every host event logged as a
// short text in order, a hook that runs inside each raise (as a host handler
// would), and the unit's context-menu settings.

#include <functional>
#include <string>
#include <vector>

#include "view/ViewEventSink.h"

class CRecordingSink : public IViewEventSink {
 public:
  void FireLButtonDown() override { Log("down"); }
  void FireDblClick() override { Log("dblclick"); }
  void FireLButtonUp() override { Log("up"); }
  void FireFontChanged(const std::string& face) override { Log("font " + face); }
  void FireFontSizeChanged(int size) override { Log("size " + std::to_string(size)); }
  void FireButtonClick(const std::string& alias) override { Log("button " + alias); }
  void FireKeyDown(int key, int) override { Log("key " + std::to_string(key)); }
  int FireCtrlKeyDown(int key, int) override {
    Log("ctrlkey " + std::to_string(key));
    return 0;
  }
  void FirePopupMenu() override { Log("popup"); }
  void FireMenuItemClick(const std::string& caption) override { Log("menu " + caption); }
  int GetContextMenuSetting() const override { return contextMenu; }
  std::string GetUserMenuFile() const override { return userMenuFile; }

  void Log(const std::string& what) {
    events.push_back(what);
    if (onEvent) onEvent(what);
  }
  // The events whose text starts with one of the prefixes, in order.
  std::vector<std::string> Only(std::initializer_list<std::string> prefixes) const {
    std::vector<std::string> kept;
    for (const std::string& e : events)
      for (const std::string& p : prefixes)
        if (e.rfind(p, 0) == 0) {
          kept.push_back(e);
          break;
        }
    return kept;
  }

  std::vector<std::string> events;
  std::function<void(const std::string&)> onEvent;
  int contextMenu = 0;
  std::string userMenuFile;
};
