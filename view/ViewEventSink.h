#pragma once
// What the editing view tells the window unit that holds it: the host events
// its input raises, and the unit's settings the view reads. The unit window
// implements it; a view without a sink raises nothing.
//
// The host's handler runs inside each call and may call back into the
// component (open a document, delete a sheet), so a caller holds no page or
// object pointer across a call.

#include <string>

class IViewEventSink {
 public:
  virtual void FireLButtonDown() = 0;
  virtual void FireDblClick() = 0;
  virtual void FireLButtonUp() = 0;
  virtual void FireFontChanged(const std::string& face) = 0;
  virtual void FireFontSizeChanged(int size) = 0;
  virtual void FireButtonClick(const std::string& alias) = 0;
  virtual void FireKeyDown(int key, int flags) = 0;
  // The event function's result; 0 without one.
  virtual int FireCtrlKeyDown(int key, int flags) = 0;
  virtual void FirePopupMenu() = 0;
  virtual void FireMenuItemClick(const std::string& caption) = 0;

  // The context-menu setting: 1 the built-in menu, 2 the user menu, else none.
  virtual int GetContextMenuSetting() const = 0;

 public:
  // The unit's user menu file (GB2312 path); none unless the unit names one.
  virtual std::string GetUserMenuFile() const { return std::string(); }
  // Whether printing first shows the print settings ("打印参数设置").
  virtual bool GetPrintSetupDlg() const { return false; }

 protected:
  ~IViewEventSink() = default;
};
