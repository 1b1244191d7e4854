#pragma once
// The fill as the appearance pages hold it, and how they give it back to the
// object: flag, colour, hatch, then the picture sized to the whole object.

#include <memory>

#include "platform/Types.h"

class CBasicObj;
class CViewServices;

// The object's fill into the page's values, with a copy of its picture.
void ReadFill(const CBasicObj& obj, int& noFill, int& fill, int& hatchStyle, int& hatch,
              std::unique_ptr<CBasicObj>& picture);
void WriteFill(CBasicObj& obj, CViewServices* view, int noFill, COLORREF fill, int hatchStyle, COLORREF hatch,
               std::unique_ptr<CBasicObj> picture);
