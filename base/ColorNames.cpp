/*
 * Looks a color name up in a short fixed table and otherwise reads the text as a number.
 */
#include "base/ColorNames.h"

#include "base/NumberConvert.h"

COLORREF ColorFromName(const std::string& name) {
  // COLORREF holds red in its lowest byte, so red is 0x0000FF.
  struct Named { const char* name; COLORREF value; };
  static constexpr Named kNames[] = {
      {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0x0000FF},
      {"green", 0x008000}, {"gray", 0xC0C0C0},  {"yellow", 0x80FFFF},
  };
  for (const Named& n : kNames)
    if (name == n.name) return n.value;
  return COLORREF(TextToInt(name));
}
