#pragma once
// The script of korvel-call, the probe that calls a library's commands by
// index as a program would. One statement a line; "#" starts a comment.
//
//   unit [design]               a new unit on the probe's form, now current
//   [name =] call INDEX VALUE*  a command of the current unit; the result is
//                               kept as $name when named
//   close                       ends the current unit
//   ext OPERATION VALUE*        the extension channel of the library on the
//                               current unit: integers and texts
//   shot "PATH"                 the form as it shows now, as a PNG file
//   key "KEYS"                  a key pressed and let go where the input
//                               goes, written as Qt writes it ("Ctrl+B")
//   click left|right X Y        a mouse button pressed and let go at a point
//                               of the form
//   drag X Y X2 Y2              the left button pressed at one point, moved
//                               with it down and let go at the other
//
// Values read as the call log writes them: 150, -2, 1.5, true, false,
// "text" (\" and \\ escaped), #0a1b (bytes), {l, t, r, b} (a page margin),
// {bold, italic, strike-out, underline, points, "face"} (a font), none (an
// omitted argument) and $name (a kept result, an interface for one).

#include <optional>
#include <string>
#include <vector>

#include "korvel/HostValue.h"

struct SScriptValue {
  SHostValue value;
  std::string variable;  // $name, read when the call runs
};

struct SScriptStatement {
  enum EKind { kUnit, kCall, kClose, kExtension, kShot, kKey, kClick, kDrag } kind = kCall;
  int line = 0;
  bool designMode = false;
  int command = 0;  // or the extension operation
  std::vector<SScriptValue> args;
  std::string keepAs;
  std::string path;  // of a shot; the keys of a key
  bool rightButton = false;
  int x = 0, y = 0;    // of a click, where a drag starts
  int x2 = 0, y2 = 0;  // where a drag ends
};

// One value as the log writes it; nullopt for anything else.
std::optional<SHostValue> ParseHostValue(const std::string& text);

// The whole script, or nothing with "line N: what is wrong" in `error`.
bool ParseCallScript(const std::string& script, std::vector<SScriptStatement>& statements, std::string& error);
