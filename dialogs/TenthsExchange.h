#pragma once
// Lengths held in 0.1 mm and edited in millimetres: the edit shows the value
// divided by 10 and stores what is typed times 10.

#include <climits>
#include <cmath>

#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"

// Saving rounds to the nearest tenth and refuses a length no int holds.
inline void DDX_FloatTenths(CDataExchange& dx, int id, int& value) {
  float millimetres = float(value) / 10.0f;
  DDX_FloatValue(dx, id, millimetres);
  if (!dx.IsSaving()) return;
  const double tenths = std::round(double(millimetres) * 10.0);
  if (!(tenths >= double(INT_MIN) && tenths <= double(INT_MAX))) dx.Fail(Utf8ToGb2312("请输入一个数。"));
  value = int(tenths);
}

// The same from 0 to `maxTenths` for a changed length. Saving reads the
// text itself, so that a length outside the range gets the range's message
// (a number edit would only call it no number); the dialog stays open.
inline void DDX_RangedTenths(CDataExchange& dx, int id, int& value, int maxTenths) {
  if (!dx.IsSaving()) {
    DDX_FloatTenths(dx, id, value);
    return;
  }
  constexpr int IDS_NUMBER_RANGE = 42009;  // 请输入一个介于 %d 和 %d 之间的数。
  id = dx.PrepareControl(id);
  float millimetres = 0;
  if (!ReadFloatText(dx.Dialog().GetDlgItemText(id), millimetres) || !std::isfinite(millimetres))
    dx.Fail(Utf8ToGb2312("请输入一个数。"));
  const double tenths = std::round(double(millimetres) * 10.0);
  // The range bounds what is typed: a stored length past it, shown and left
  // as it was, is kept rather than refused or lost.
  if (tenths == double(value)) return;
  if (!(tenths >= 0 && tenths <= double(maxTenths))) dx.Fail(FormatString(IDS_NUMBER_RANGE, {0, maxTenths / 10}));
  value = int(tenths);
}
