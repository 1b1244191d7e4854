#pragma once
// The private object clipboard format "Vexel Object": one object archive
// holding one list of document objects (a count, then one object reference
// each), written through the same archive as the document file.

#include <memory>
#include <vector>

class CBasicObj;
class CViewServices;

// The registered format number of "Vexel Object".
unsigned VexelObjectClipboardFormat();

// Empties the clipboard and places the objects as "Vexel Object", with no
// plain text beside it. False when the clipboard cannot be opened.
bool PutObjectsOnClipboard(const std::vector<const CBasicObj*>& objects);

// Reads the objects of "Vexel Object" into list, replacing what it held.
// Answers 0 and leaves the list alone when the clipboard also offers plain
// text (that is pasted as text), when it holds no objects, or for a null
// list. The data may come from any program: a corrupt or hostile block
// throws the archive's exception and leaves the list as it was.
int GetObjectsFromClipboard(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>>* list);
