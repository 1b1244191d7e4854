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

void WriteFill(CBasicObj& obj, CViewServices* view, int noFill, COLORREF fill, int hatchStyle, COLORREF hatch,
               std::unique_ptr<CBasicObj> picture) {
  obj.SetNoFill(view, noFill);
  obj.SetFillColor(view, fill);
  obj.SetHatchStyle(view, hatchStyle);
  obj.SetHatchColor(view, hatch);
  if (picture) {
    const CSize size = obj.GetSize();
    picture->SetRect(0, 0, size.cx, size.cy);
  }
  obj.SetFillImage(view, std::move(picture));
}
