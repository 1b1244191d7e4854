#include "platform/InputWatch.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<IInputWatcher*>& Watchers() {
  static std::vector<IInputWatcher*> watchers;
  return watchers;
}

// A watcher may leave while it is told: the one after it then stands in
// its place and is told next.
template <class Tell>
void TellEach(Tell tell) {
  const std::vector<IInputWatcher*>& watchers = Watchers();
  for (size_t i = 0; i < watchers.size();) {
    IInputWatcher* watcher = watchers[i];
    tell(*watcher);
    if (i < watchers.size() && watchers[i] == watcher) ++i;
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
