#pragma once
// A value as a program of the run time hands it to the library or gets it
// back: texts in UTF-8, numbers and records in the host's types. The call
// lays these out as the library's records by the descriptor, so a program
// never builds a record itself.

#include <cstdint>
#include <string>
#include <vector>

#include "hostlib/HostRecords.h"

enum class EHostKind { kNone, kLogical, kInt, kShort, kDouble, kText, kBytes, kTexts, kInterface, kPageMargin, kFont };

// An interface names the unit behind it; the ids are the host's, kept for
// logs (0 for a unit the host does not know).
struct SHostInterface {
  int type = 0;  // the library's type 1 to 5
  void* unit = nullptr;
  int32_t windowId = 0;
  int32_t unitId = 0;
  friend bool operator==(const SHostInterface&, const SHostInterface&) = default;
};

struct SHostFontRecord {
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  bool underline = false;
  int32_t points = 0;
  std::string face;  // UTF-8
  friend bool operator==(const SHostFontRecord&, const SHostFontRecord&) = default;
};

struct SHostValue {
  EHostKind kind = EHostKind::kNone;
  int64_t number = 0;  // logical (0 or 1), integer, short, enumeration member
  double real = 0;
  std::string text;  // UTF-8
  std::vector<uint8_t> bytes;
  std::vector<std::string> texts;  // UTF-8
  SHostInterface object;
  SHostPageMargin margin{};
  SHostFontRecord font;

  static SHostValue None() { return {}; }
  static SHostValue Logical(bool value);
  static SHostValue Int(int32_t value);
  static SHostValue Short(int16_t value);
  static SHostValue Double(double value);
  static SHostValue Text(std::string utf8);
  static SHostValue Bytes(std::vector<uint8_t> bytes);
  static SHostValue Texts(std::vector<std::string> utf8);
  static SHostValue Interface(const SHostInterface& object);
  static SHostValue PageMargin(const SHostPageMargin& margin);
  static SHostValue Font(SHostFontRecord font);

  bool IsTrue() const { return number != 0; }
  friend bool operator==(const SHostValue& a, const SHostValue& b);
};

// The library's type names of its types 1 to 5, for logs.
const char* InterfaceName(int type);

// One value as the call log writes it: integers in decimal, logicals as
// true and false, texts quoted with \" and \\ escaped, bytes in hex after #,
// records in braces, an interface as its name and the unit's ids.
std::string FormatHostValue(const SHostValue& value);
