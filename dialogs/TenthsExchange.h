#pragma once
// Lengths held in 0.1 mm and edited in millimetres: the edit shows the value
// divided by 10 and stores what is typed times 10.

#include <cmath>

#include "platform/DataExchange.h"

inline void DDX_FloatTenths(CDataExchange& dx, int id, int& value) {
  float millimetres = float(value) / 10.0f;
  DDX_FloatValue(dx, id, millimetres);
  if (dx.IsSaving()) value = int(std::lround(double(millimetres) * 10.0));
}
