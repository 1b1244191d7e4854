#pragma once
// What the text box's property sheet reads and writes beyond the object
// base: the border sides, whether a frame shape replaces the rectangle, and
// the quick-input settings of the box. Text boxes live above the model and
// implement this beside CBasicObj.

#include <cstdint>
#include <string>

#include "model/BasicObj.h"

class ITextBoxProperties {
 public:
  // 0 left, 1 top, 2 right, 3 bottom.
  virtual bool HasBorderSide(int side) const = 0;
  virtual void SetBorderSide(int side, bool on) = 0;
  // A circle, an ellipse or no frame: the sides do not apply.
  virtual bool HasFrameShape() const = 0;
  // The key of the box's list in the quick-input menu file.
  virtual std::string GetQuickMenuType() const = 0;
  virtual void SetQuickMenuType(std::string type) = 0;
  // "|a|b|c|".
  virtual std::string GetDropString() const = 0;
  virtual void SetDropString(std::string list) = 0;
  // Non-zero: a chosen item replaces the text; 0: it is appended.
  virtual int16_t GetReplaceMode() const = 0;
  virtual void SetReplaceMode(int16_t mode) = 0;

 protected:
  ~ITextBoxProperties() = default;
};

inline ITextBoxProperties* AsTextBoxProperties(CBasicObj* obj) { return dynamic_cast<ITextBoxProperties*>(obj); }
inline const ITextBoxProperties* AsTextBoxProperties(const CBasicObj* obj) {
  return dynamic_cast<const ITextBoxProperties*>(obj);
}
