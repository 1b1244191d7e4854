#pragma once
// What the object base needs of a text box: after a move its text is laid
// out again. Text boxes live in a library above the model and implement this
// beside CBasicObj.

#include "model/BasicObj.h"

class CViewServices;

class ITextFrameObject {
 public:
  // Reflows the box's text (the text object's reflow with two zero arguments).
  virtual void ReflowFrameText(CViewServices* view) = 0;

 protected:
  ~ITextFrameObject() = default;
};

inline ITextFrameObject* AsTextFrame(CBasicObj* obj) { return dynamic_cast<ITextFrameObject*>(obj); }
