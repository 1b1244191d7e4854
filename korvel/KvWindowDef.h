#pragma once
// A window as a program carries it: caption, client size and its controls,
// each with kind, name, geometry, caption, initial state and items. The run
// time makes forms from these; nothing here knows how they are drawn.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class EKvControl {
  kLabel,
  kEdit,      // single line; see the edit styles
  kRichText,  // multi-line formatted text
  kComboBox,  // drop-down list with editable text
  kCheckBox,
  kRadioButton,
  kButton,
  kPicture,
  kDateBox,
  kLinkButton,
  kTreeBox,
  kListBox,  // kept invisible: a program's parallel list
  kMenuBar,
  kToolBar,
  kStatusBar,
  kEditorUnit,  // the editor component's window unit
};

enum class EKvEditStyle { kSingleLine, kPassword, kMultiLine };

// An item of a list, tree, menu, tool bar or status bar; which fields count
// depends on the control.
struct SKvItem {
  std::string text{};
  std::string name{};  // menu items: what the menu event names
  int icon = -1;       // index into the run time's icons; -1 none
  int64_t data = 0;    // trees and lists: the program's item data
  int width = 0;       // status bar panels; -1 stretches
  bool separator = false;
  bool enabled = true;
  std::vector<SKvItem> children{};  // trees and menus
};

struct SKvRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct SKvControlDef {
  EKvControl kind = EKvControl::kLabel;
  std::string name{};
  SKvRect rect{};  // in the client area; bars take their own height and span it
  std::string caption{};
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  EKvEditStyle editStyle = EKvEditStyle::kSingleLine;
  std::vector<SKvItem> items{};
  std::string picture{};  // picture controls: an image file, or none
};

inline SKvControlDef KvControl(EKvControl kind, std::string name, SKvRect rect = {}, std::string caption = {}) {
  SKvControlDef control;
  control.kind = kind;
  control.name = std::move(name);
  control.rect = rect;
  control.caption = std::move(caption);
  return control;
}

struct SKvWindowDef {
  std::string name{};
  std::string caption{};
  int clientWidth = 400;
  int clientHeight = 300;
  std::vector<SKvControlDef> controls{};
};

// What a handler hears.
enum class EKvEvent {
  kCreate,     // the form is built, before it shows
  kClick,      // buttons, boxes, pictures; tool bars with the index
  kChange,     // text typed or a date chosen
  kSelect,     // a list or tree item chosen: index, or item handle
  kMouseDown,  // the left button pressed on an edit box
  kMenu,       // a menu item chosen; the control is the item's name
  kResize,     // the client size changed
  kClose,      // the form closes (the window message 16)
  kUnitEvent,  // the editor unit raised an event: its index and texts
};

struct SKvEvent {
  EKvEvent kind = EKvEvent::kClick;
  std::string control{};  // empty for the form's own events
  int64_t index = -1;     // list index, tool bar button, tree item, unit event
  int width = 0, height = 0;
  std::vector<std::string> args{};  // the unit event's arguments as text
};
