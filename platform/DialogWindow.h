#pragma once
// The window a runner shows a modeless dialog in. The dialog owns it, so that
// the window never outlives the dialog whose controls it shows.

class IDialogWindow {
 public:
  virtual ~IDialogWindow() = default;
  // Shows the window above the others and gives it the focus.
  virtual void BringToFront() {}
};
