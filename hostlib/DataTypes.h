#pragma once
// The library's data types after the window unit: the five interfaces over
// a unit, the page-margin record and the nine enumerations.

#include "hostlib/HostRecords.h"

inline constexpr int kDataTypeCount = 16;

// Fills records 1 to 15, their texts in host form; record 0 is the unit's.
void FillLibraryTypes(SDataTypeInfo (&records)[kDataTypeCount]);
