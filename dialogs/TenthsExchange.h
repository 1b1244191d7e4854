#pragma once
// Lengths held in 0.1 mm and edited in millimetres: the edit shows the value
// divided by 10 and stores what is typed times 10.

#include <climits>
#include <cmath>

#include "platform/DataExchange.h"
#include "platform/Gb2312.h"

// Saving rounds to the nearest tenth and refuses a length no int holds.
inline void DDX_FloatTenths(CDataExchange& dx, int id, int& value) {
  float millimetres = float(value) / 10.0f;
  DDX_FloatValue(dx, id, millimetres);
  if (!dx.IsSaving()) return;
  const double tenths = std::round(double(millimetres) * 10.0);
  if (!(tenths >= double(INT_MIN) && tenths <= double(INT_MAX))) dx.Fail(Utf8ToGb2312("请输入一个数。"));
  value = int(tenths);
}
