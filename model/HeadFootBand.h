#pragma once
// What the work sheet needs of its header and footer bands. The band is a
// text box of the text engine above the model and implements this beside
// CBasicObj, answering CBasicObj::HeadFootBandInterface with itself.

#include "model/BasicObj.h"

class IHeadFootBand {
 public:
  static constexpr int kFooter = 0;
  static constexpr int kHeader = 1;

  // kHeader or kFooter; decides which way the band grows from its line.
  virtual int GetHeadFootKind() const = 0;
  virtual void SetHeadFootKind(int kind) = 0;
  // Each border side on (non-zero) or off.
  virtual void SetBorderSides(int left, int top, int right, int bottom) = 0;

 protected:
  ~IHeadFootBand() = default;
};

inline IHeadFootBand* AsHeadFootBand(CBasicObj* obj) { return obj != nullptr ? obj->HeadFootBandInterface() : nullptr; }
inline const IHeadFootBand* AsHeadFootBand(const CBasicObj* obj) {
  return obj != nullptr ? obj->HeadFootBandInterface() : nullptr;
}
