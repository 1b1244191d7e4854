#pragma once
// How body text flows around an object, as the object stores it.

#include <cstdint>

enum WrapType : uint16_t {
  // The text ignores the object.
  kWrapNone = 0,
  // The text flows on both sides of the object.
  kWrapBothSides = 1,
  // The text stops above the object and goes on below it.
  kWrapTopBottom = 2,
  // The text flows on the wider side only.
  kWrapLargerSide = 3,
  // The text flows on the object's left side only.
  kWrapLeftSide = 4,
  // The text flows on the object's right side only.
  kWrapRightSide = 5,
};
