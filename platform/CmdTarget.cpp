/*
 * Looks up handlers in chained message maps and runs them for commands and for updates of
 * user-interface items. A lookup starts at the map the virtual GetMessageMap returns and follows
 * the base functions until one is null, as in the empty root map here. CCmdUI::DoUpdate goes
 * through OnCmdMsg, first for an update handler and then, if needed, with a probe for a command
 * handler.
 */
#include "platform/CmdTarget.h"

const SMessageMap* CCmdTarget::GetThisMessageMap() {
  static const SMessageMap map{nullptr, {}};
  return &map;
}

const SMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// A message must match exactly; the other kinds match an inclusive id range. The first hit wins,
// so a derived class's entry hides its base's.
const SMessageEntry* CCmdTarget::FindEntry(SMessageEntry::Kind kind, UINT messageOrId) const {
  for (const SMessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr) {
    for (const SMessageEntry& e : map->entries) {
      if (e.kind != kind) continue;
      if (kind == SMessageEntry::Kind::kMessage ? e.message == messageOrId
                                                : (messageOrId >= e.idFirst && messageOrId <= e.idLast))
        return &e;
    }
  }
  return nullptr;
}

const SMessageEntry* CCmdTarget::FindControlEntry(UINT code, UINT id) const {
  for (const SMessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr)
    for (const SMessageEntry& e : map->entries)
      if (e.kind == SMessageEntry::Kind::kControl && e.message == code && id >= e.idFirst && id <= e.idLast) return &e;
  return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  if (code == CN_UPDATE_COMMAND_UI) {
    const SMessageEntry* e = FindEntry(SMessageEntry::Kind::kUpdateCommandUi, id);
    if (e == nullptr || cmdUi == nullptr) return false;
    // The item travels to the handler inside the LPARAM.
    e->thunk(this, id, reinterpret_cast<LPARAM>(cmdUi));
    return true;
  }
  if (code != CN_COMMAND) return false;
  const SMessageEntry* e = FindEntry(SMessageEntry::Kind::kCommand, id);
  if (e == nullptr) return false;
  if (!probe) e->thunk(this, id, 0);
  return true;
}

void CCmdUI::Enable(bool on) {
  m_bEnabled = on;
  // Set for either value, so a handler that calls Enable(true) has decided too.
  m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) { m_nCheck = check; }

void CCmdUI::SetText(const std::string& text) {
  m_text = text;
  m_bTextSet = true;
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
  if (target == nullptr) return false;
  // Cleared first so that a reused item does not carry over an earlier decision.
  m_bEnableChanged = false;
  const bool updated = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  // An update handler that sets only the check or text leaves the flag clear, so the item is still
  // disabled when no command handler exists.
  if (!m_bEnableChanged && disableIfNoHandler && !target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, true))
    Enable(false);
  return updated;
}
