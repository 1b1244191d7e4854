#pragma once
// The unit interface function of the window-unit data type and the
// routines it hands out: creating a unit and reading and changing its
// stored properties.

#include "hostlib/HostRecords.h"

void* GetUnitInterface(int32_t code);

void* CreateUnit(const uint8_t* propertyBytes, int32_t byteCount, uint32_t style, void* parentWindow,
                 uint32_t controlId, void* menu, int32_t x, int32_t y, int32_t width, int32_t height, int32_t windowId,
                 int32_t unitId, void* designWindow, int32_t designMode);
int32_t NotifyPropertyChanged(void* unit, int32_t property, const UHostPropertyValue* value, int32_t* result);
void* GetAllPropertyData(void* unit);
int32_t GetPropertyValue(void* unit, int32_t property, UHostPropertyValue* result);
