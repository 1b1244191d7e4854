#pragma once
// The root of everything that takes commands: a message map, and the routing
// of a command id to its handler or update handler. Windows route further
// (the frame offers a command to its active view first, then itself, then its
// owner).

#include <string>

#include "platform/MessageMap.h"

// Command notification codes.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Runs the handler of the command (CN_COMMAND) or its update handler
  // (CN_UPDATE_COMMAND_UI, cmdUi given); true when one was found. With probe
  // set a command handler is only looked for, not run.
  virtual bool OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe = false);

 protected:
  static const SMessageMap* GetThisMessageMap();
  virtual const SMessageMap* GetMessageMap() const;
  // The first entry of the chain, most derived class first, that matches.
  const SMessageEntry* FindEntry(SMessageEntry::Kind kind, UINT messageOrId) const;
  // The handler of a control's notification code from that control id.
  const SMessageEntry* FindControlEntry(UINT code, UINT id) const;
};

// The state of one command's user interface (menu item, tool button, status
// pane) while its update handler runs, and afterwards.
class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(bool on = true);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
  virtual void SetText(const std::string& text);

  // Offers the update to the target's routing. When nobody updates the item
  // and disableIfNoHandler is set, it is disabled unless a command handler
  // exists. True when an update handler ran.
  bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

  UINT m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;
  bool m_bTextSet = false;
  std::string m_text;
  bool m_bEnableChanged = false;
};
