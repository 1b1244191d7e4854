#pragma once
// What the document model needs of a table. Tables live in a library above
// the model and implement this beside CBasicObj.

#include "model/BasicObj.h"

class CVexelData;

class ITableObject {
 public:
  virtual int GetTableNo() const = 0;
  virtual void SetTableNo(int number) = 0;
  // Rebuilds every cell's formula references and recomputes its value.
  virtual int UpdateAllReferences(CVexelData* document) = 0;

 protected:
  ~ITableObject() = default;
};

inline ITableObject* AsTable(CBasicObj* obj) { return dynamic_cast<ITableObject*>(obj); }
