#pragma once
// A page of an object's property sheet: it reads the object through the
// attribute interface of CBasicObj when the sheet is made, and writes it back
// through the same interface when the sheet applies it.

#include "dialogs/ObjPropertyPage.h"

class CBasicObj;
class CViewServices;

class CObjAttribPage : public CObjPropertyPage {
 public:
  virtual void ReadFrom(const CBasicObj& obj) = 0;
  virtual void WriteTo(CBasicObj& obj, CViewServices* view) = 0;
};
