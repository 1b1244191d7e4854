#pragma once
// The property sheet of one drawing object: the pages in order, the caption
// from the string table, no Apply button. After OK the object's attributes
// are recorded for undo and the page that was showing is applied; end marks
// are applied whichever page it was.

#include <vector>

#include "model/DocumentUi.h"

class CBasicObj;
class CViewServices;

// Nothing while the document has any protection: objects of a protected
// document refuse every edit.
void ShowObjectProperties(CViewServices* view, CBasicObj& obj, int captionId,
                          const std::vector<ObjectPropertyPage>& pages);
