#pragma once
// A script of what a user answers to a program's messages and dialogs, one
// statement a line, "#" starting a comment, read into a ScriptedUiRunner's
// expectations in order:
//
//   message "TEXT" [ANSWER]   a message box, answered with ANSWER (ok)
//   dialog NAME [ANSWER]      a dialog by its resource name: with an answer its
//     STEP...                 button of that name is clicked, else the steps
//   end                       up to "end" are what the user does in it
//   file "PATH"               an open or save dialog answered with the path
//   file cancel               ... cancelled
//   colour R G B | cancel     the colour dialog
//   menu ID                   a popup menu answered with the command (0 none)
//   modeless NAME             a modeless dialog: the steps up to "end" are
//     STEP...                 what the user does in it as it shows; it may
//   end                       stay open after them
//
// Steps in a dialog: set ID "TEXT", check ID STATE, select ID INDEX,
// click ID|ANSWER, double ID, spin ID DELTA, pick ID ENTRY (a picker's popup
// ended on an entry: a box from 0, -2 the custom colour, -3 no colour),
// close; and message, dialog, file
// and colour for what the dialog opens while it runs. ANSWER is one of ok,
// cancel, abort, retry, ignore, yes, no. Texts are UTF-8, in double quotes
// with \" and \\ escaped; a NAME may stand without quotes.

#include <string>

#include "tests/support/ScriptedUiRunner.h"

// Adds the script's expectations to the runner; false and "line N: what is
// wrong" in `error` when a line does not read, with nothing added.
bool ReadUiScript(const std::string& script, ScriptedUiRunner& runner, std::string& error);
