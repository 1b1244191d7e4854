#pragma once
// Watchers of the input every window gets, told before the window sees it
// and never taking it: what must go away on a press, a key or the pointer
// moving on (a tip) watches here, so that the input still reaches the window
// under the pointer.

#include "platform/Types.h"

class IInputWatcher {
 public:
  virtual ~IInputWatcher() = default;
  // The pointer moved (press false) or a button went down (press true) at
  // the screen point.
  virtual void OnPointerInput(CPoint screen, bool press) = 0;
  // A key went down.
  virtual void OnKeyInput() = 0;
};

// A watcher is told until it is removed; it may remove itself while told.
void AddInputWatcher(IInputWatcher* watcher);
void RemoveInputWatcher(IInputWatcher* watcher);

// The window core's input reports each event here first.
void TellInputWatchersOfPointer(CPoint screen, bool press);
void TellInputWatchersOfKey();
