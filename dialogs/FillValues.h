#pragma once
// The fill as the appearance pages hold it, and how they give it back to the
// object: flag, colour, hatch, then the picture sized to the whole object.

#include <memory>

#include "platform/Types.h"

class CBasicObj;
class CViewServices;

void WriteFill(CBasicObj& obj, CViewServices* view, int noFill, COLORREF fill, int hatchStyle, COLORREF hatch,
               std::unique_ptr<CBasicObj> picture);
