/*
 * Supplies the seal services with a factory that builds each ring or star as a CDrawRect.
 */
#include "graphics/SealShapes.h"

#include "graphics/DrawRect.h"
#include "graphics/SealServices.h"

namespace {

class CDrawRectSealShapes final : public ISealShapeFactory {
 public:
  std::unique_ptr<CFilledObj> MakeSealShape(SealShape shape, const CRect& rect) override {
    auto made = std::make_unique<CDrawRect>(nullptr, rect.left, rect.top, rect.right, rect.bottom);
    // The enum values are the shape codes themselves, so kFivePointStar passes 5; renumbering the
    // enum would change what is drawn.
    made->SetShape(static_cast<int>(shape));
    return made;
  }
};

CDrawRectSealShapes g_sealShapes;

}  // namespace

void InstallSealShapes(SSealServices& services) { services.shapes = &g_sealShapes; }
