#pragma once
// A dialog resource as data: what a dialog template of the class library holds,
// built into widgets by the runner. Texts here are UTF-8 (resources are written
// in the source); a running dialog holds them as code page 936 bytes.

#include <string>
#include <vector>

#include "platform/Types.h"

enum class DlgControlKind {
  kStatic,
  kEdit,
  kMultiLineEdit,
  kPasswordEdit,
  kButton,
  kDefButton,
  kCheckBox,
  kRadioButton,
  kComboBox,  // editable combo box
  kDropList,  // drop-down list without an edit
  kListBox,
  kGroupBox,
  // A control of a registered class deriving from CDialogControl, which
  // paints itself and takes its own input (className names the class).
  kCustom,
  // An up-down pair of arrows; its buddy is the control before it.
  kSpin,
};

struct SDlgControl {
  int id = -1;  // -1 for statics nobody addresses
  DlgControlKind kind = DlgControlKind::kStatic;
  std::string text;
  // In dialog units: left, top, right, bottom.
  CRect rect;
  // Edits: the most bytes the edit takes, 0 for no limit.
  int maxLength = 0;
  // Starts a group of radio buttons (and ends the one before).
  bool group = false;
  // Lists and combo boxes: the entries they start with.
  std::vector<std::string> items;
  bool disabled = false;
  bool hidden = false;
  // Custom controls, and controls of other kinds a class takes over: the
  // control class to make.
  std::string className;
  // Spins: each position change writes the position into the buddy as a number.
  bool setsBuddyInt = false;
  // Buttons: the text breaks into lines within the button's width.
  bool multiLine = false;
};

// A rectangle from the x, y, width, height of a resource script.
constexpr CRect DlgRect(int x, int y, int cx, int cy) { return CRect(x, y, x + cx, y + cy); }

// Builders for template lines, in the order of a resource script's statements.
inline SDlgControl MakeDlgControl(DlgControlKind kind, int id, std::string text, CRect rect) {
  SDlgControl c;
  c.kind = kind;
  c.id = id;
  c.text = std::move(text);
  c.rect = rect;
  return c;
}
inline SDlgControl DlgStatic(std::string text, CRect rect, int id = -1) {
  return MakeDlgControl(DlgControlKind::kStatic, id, std::move(text), rect);
}
inline SDlgControl DlgGroupBox(std::string text, CRect rect, int id = -1) {
  return MakeDlgControl(DlgControlKind::kGroupBox, id, std::move(text), rect);
}
inline SDlgControl DlgEdit(int id, CRect rect, int maxLength = 0, DlgControlKind kind = DlgControlKind::kEdit) {
  SDlgControl c = MakeDlgControl(kind, id, std::string(), rect);
  c.maxLength = maxLength;
  return c;
}
inline SDlgControl DlgPasswordEdit(int id, CRect rect, int maxLength = 0) {
  return DlgEdit(id, rect, maxLength, DlgControlKind::kPasswordEdit);
}
inline SDlgControl DlgButton(int id, std::string text, CRect rect) {
  return MakeDlgControl(DlgControlKind::kButton, id, std::move(text), rect);
}
inline SDlgControl DlgDefButton(int id, std::string text, CRect rect) {
  return MakeDlgControl(DlgControlKind::kDefButton, id, std::move(text), rect);
}
inline SDlgControl DlgCheckBox(int id, std::string text, CRect rect) {
  return MakeDlgControl(DlgControlKind::kCheckBox, id, std::move(text), rect);
}
inline SDlgControl DlgRadioButton(int id, std::string text, CRect rect, bool startsGroup = false) {
  SDlgControl c = MakeDlgControl(DlgControlKind::kRadioButton, id, std::move(text), rect);
  c.group = startsGroup;
  return c;
}
inline SDlgControl DlgList(DlgControlKind kind, int id, CRect rect, std::vector<std::string> items = {}) {
  SDlgControl c = MakeDlgControl(kind, id, std::string(), rect);
  c.items = std::move(items);
  return c;
}

inline SDlgControl DlgCustom(int id, std::string className, std::string text, CRect rect) {
  SDlgControl c = MakeDlgControl(DlgControlKind::kCustom, id, std::move(text), rect);
  c.className = std::move(className);
  return c;
}
// A control of a standard kind that a control class takes over.
inline SDlgControl DlgClassed(SDlgControl c, std::string className) {
  c.className = std::move(className);
  return c;
}
inline SDlgControl DlgSpin(int id, CRect rect, bool setsBuddyInt = false) {
  SDlgControl c = MakeDlgControl(DlgControlKind::kSpin, id, std::string(), rect);
  c.setsBuddyInt = setsBuddyInt;
  return c;
}

struct SDialogTemplate {
  // The resource name, e.g. "VEXEL_IDD_INPUT_PASSWORD_DLG"; runners and tests
  // recognise the dialog by it.
  std::string name;
  std::string caption;
  // In dialog units.
  CSize size;
  std::string fontFace = "宋体";
  int fontPointSize = 9;
  std::vector<SDlgControl> controls;
};
