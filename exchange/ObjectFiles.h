#pragma once
// The view's selected objects as an object file (".sbj": the object
// clipboard's block, the count and then each object) and as packed text (the
// file's bytes in Base64), and back onto the current page. Object files come
// from outside: only objects that stand on a page are taken (no page, sheet,
// band, body-text column or part of another object), and a file holding
// anything else, or damaged anywhere, inserts nothing.

#include <string>

class CViewServices;

// "请选中对象后再导出。" and false with nothing selected. An empty path asks
// for one with the save dialog (false when cancelled); false when the file
// cannot be written.
bool ExportSelectionToFile(CViewServices& view, const std::string& path);

// The objects of the file, unlocked, onto the current page, moved so that
// their common top-left corner lands on (x, y), or with `atCaret` on the text
// tool's caret when it is current (else on the page's corner), and selected,
// as one undo step; the select tool becomes current. A seal with a use
// password asks for it ("印章密码") and is left out when it is not given.
// An empty path asks with the open dialog. False when cancelled, for a file
// that cannot be read or is refused, and without a current page.
bool ImportObjectsFromFile(CViewServices& view, const std::string& path, bool atCaret, int x, int y);

// The selection's object file as Base64 text; empty after the message above.
std::string GetPackedSelection(CViewServices& view);
// The objects of packed text as ImportObjectsFromFile places them. Line
// breaks, tabs and spaces in the text are passed over (hosts wrap Base64);
// any other foreign character or a cut last group refuses it.
bool InsertPackedObjects(CViewServices& view, const std::string& text, bool atCaret, int x, int y);
