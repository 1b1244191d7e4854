/*
 * Copies an object's fill into separate values and hands a picture back, the picture read being a
 * clone, so that changing it leaves the object's own untouched.
 */
#include "dialogs/FillValues.h"

#include "model/BasicObj.h"

void ReadFill(const CBasicObj& obj, int& noFill, int& fill, int& hatchStyle, int& hatch,
              std::unique_ptr<CBasicObj>& picture) {
  noFill = obj.IsNoFill();
  fill = int(obj.GetFillColor());
  hatchStyle = obj.GetHatchStyle();
  hatch = int(obj.GetHatchColor());
  picture = obj.GetFillImage() != nullptr ? obj.GetFillImage()->Clone() : nullptr;
}

void SetFillPicture(CBasicObj& obj, CViewServices* view, std::unique_ptr<CBasicObj> picture) {
  if (picture) {
    // Only the object's size counts, not its position.
    const CSize size = obj.GetSize();
    picture->SetRect(0, 0, size.cx, size.cy);
  }
  obj.SetFillImage(view, std::move(picture));
}
