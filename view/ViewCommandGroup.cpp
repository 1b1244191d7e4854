/*
 * Finds a message or control notification in the group's own map and calls its handler.
 */
#include "view/ViewCommandGroup.h"

bool CViewCommandGroup::OnGroupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const SMessageEntry* e = FindEntry(SMessageEntry::Kind::kMessage, message);
  // Without an entry, result keeps the caller's value.
  if (e == nullptr) return false;
  result = e->thunk(this, wParam, lParam);
  return true;
}

bool CViewCommandGroup::OnGroupControl(UINT code, UINT id, LPARAM control) {
  const SMessageEntry* e = FindControlEntry(code, id);
  if (e == nullptr) return false;
  // The id goes in the low word, the code in the high word.
  e->thunk(this, MAKEWPARAM(id, code), control);
  return true;
}
