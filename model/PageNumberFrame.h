#pragma once
// The page's page-number frame is a text box, which lives in the text engine
// above the model: the engine registers the factory that makes one when the
// library starts. Without it pages show no page numbers.

#include <memory>
#include <string>

#include "model/BasicObj.h"
#include "platform/Types.h"

class CTablePage;
class CViewServices;

// A text box with that rectangle (0.1 mm, page coordinates) on the page,
// holding the plain GB2312 text with the alignment (0 left, 1 centre,
// 2 right), laid out in the view.
using PageNumberFrameFactory = std::unique_ptr<CBasicObj> (*)(CViewServices* view, CTablePage* page, const CRect& rect,
                                                              int alignment, const std::string& text);
void SetPageNumberFrameFactory(PageNumberFrameFactory factory);
PageNumberFrameFactory GetPageNumberFrameFactory();
