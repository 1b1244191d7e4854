#pragma once
// The page's page-number frame is a text box, which lives in the text engine
// above the model: the engine's factory is one of the upper services
// (model/UpperServices.h). Without it pages show no page numbers.

#include <memory>
#include <string>

#include "model/BasicObj.h"
#include "platform/Types.h"

class CTablePage;
class CViewServices;

class IPageNumberFrameFactory {
 public:
  // A text box with that rectangle (0.1 mm, page coordinates) on the page,
  // holding the plain GB2312 text with the alignment (0 left, 1 centre,
  // 2 right), laid out in the view.
  virtual std::unique_ptr<CBasicObj> MakePageNumberFrame(CViewServices* view, CTablePage* page, const CRect& rect,
                                                         int alignment, const std::string& text) = 0;

 protected:
  ~IPageNumberFrameFactory() = default;
};
