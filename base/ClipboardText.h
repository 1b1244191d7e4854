#pragma once
// The plain text (CF_TEXT, GB2312 bytes) of the clipboard, as the editor reads
// and writes it. The clipboard has one owner, this process, so no window is
// named when it is opened.

#include <string>

// The clipboard's text, unchanged (line breaks stay "\r\n"), into `text`.
// 1 on success; 0 when the clipboard holds no text (nothing is shown) or it
// cannot be read (a message box says why). Never throws.
int GetClipboardText(std::string& text);

enum class ClipboardTabs { kAsFourSpaces, kKeep };

// Appends the clipboard's text to `cells` in cell form for pasting: "\r"
// becomes the paragraph-mark cell, other control bytes (line feeds included)
// are dropped, so "\r\n" gives one paragraph mark; a tab is the cell (9, 0)
// or four space cells. 0 without text; the clipboard is closed on every path.
// When memory runs out `cells` is emptied and std::bad_alloc passed on.
int GetClipboardTextCells(std::string& cells, ClipboardTabs tabs);

// Adds `text` as CF_TEXT beside what the clipboard already holds, so that it
// joins a private format the caller has just placed: callers replacing the
// content empty the clipboard themselves first. 1 on success, else 0. Never
// throws.
int SetClipboardText(const std::string& text);
