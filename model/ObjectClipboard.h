#pragma once
// The private object clipboard format "Vexel Object": one object archive
// holding one list of document objects (a count, then one object reference
// each), written through the same archive as the document file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBasicObj;
class CDataObject;
class CViewServices;

// The registered format number of "Vexel Object".
unsigned VexelObjectClipboardFormat();

// The objects as the bytes of one "Vexel Object" block.
std::string WriteObjectBlock(const std::vector<const CBasicObj*>& objects);
// The objects of a block from any program (a paste, a drop), with the view's
// document for the objects that need it while they are read. A truncated or
// hostile block throws the archive's exception and hands back nothing.
std::vector<std::unique_ptr<CBasicObj>> ReadObjectBlock(CViewServices* view, std::string_view bytes);

// Empties the clipboard and places the objects as "Vexel Object", with no
// plain text beside it. False when the clipboard cannot be opened.
bool PutObjectsOnClipboard(const std::vector<const CBasicObj*>& objects);

// Reads the objects of "Vexel Object" into list, replacing what it held.
// Answers 0 and leaves the list alone when the clipboard also offers plain
// text (that is pasted as text), when it holds no objects, or for a null
// list. The data may come from any program: a corrupt or hostile block
// throws the archive's exception and leaves the list as it was.
int GetObjectsFromClipboard(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>>* list);
// The same over a paste's or a drop's data.
int GetObjectsFromData(CViewServices* view, const CDataObject& data, std::vector<std::unique_ptr<CBasicObj>>* list);
