#pragma once
// The fill as the pages hold it, and the picture they give back to the
// object, sized to the whole object.

#include <memory>

#include "platform/Types.h"

class CBasicObj;
class CViewServices;

// The object's fill into the page's values, with a copy of its picture.
void ReadFill(const CBasicObj& obj, int& noFill, int& fill, int& hatchStyle, int& hatch,
              std::unique_ptr<CBasicObj>& picture);
// Null takes the object's picture away.
void SetFillPicture(CBasicObj& obj, CViewServices* view, std::unique_ptr<CBasicObj> picture);
