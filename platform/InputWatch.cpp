#include "platform/InputWatch.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<IInputWatcher*>& Watchers() {
  static std::vector<IInputWatcher*> watchers;
  return watchers;
}

// Over a copy, as a watcher may leave while it is told; one that left
// before its turn is skipped.
template <class Tell>
void TellEach(Tell tell) {
  const std::vector<IInputWatcher*> now = Watchers();
  for (IInputWatcher* watcher : now) {
    const auto& live = Watchers();
    if (std::find(live.begin(), live.end(), watcher) != live.end()) tell(*watcher);
  }
}
}  // namespace

void AddInputWatcher(IInputWatcher* watcher) {
  if (watcher != nullptr && std::find(Watchers().begin(), Watchers().end(), watcher) == Watchers().end())
    Watchers().push_back(watcher);
}

void RemoveInputWatcher(IInputWatcher* watcher) {
  auto& watchers = Watchers();
  watchers.erase(std::remove(watchers.begin(), watchers.end(), watcher), watchers.end());
}

void TellInputWatchersOfPointer(CPoint screen, bool press) {
  TellEach([&](IInputWatcher& watcher) { watcher.OnPointerInput(screen, press); });
}

void TellInputWatchersOfKey() {
  TellEach([](IInputWatcher& watcher) { watcher.OnKeyInput(); });
}
