/*
 * Builds host values, compares them and writes them as log text. The kind decides which field of a
 * value counts: the makers set the kind and its field and leave the rest at their defaults, and
 * comparison and formatting switch on the kind and read only what belongs to it. A new kind
 * therefore needs a maker and a case in both switches.
 */
#include "korvel/HostValue.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

SHostValue Of(EHostKind kind) {
  SHostValue v;
  v.kind = kind;
  return v;
}

}  // namespace

SHostValue SHostValue::Logical(bool value) {
  SHostValue v = Of(EHostKind::kLogical);
  v.number = value ? 1 : 0;
  return v;
}

SHostValue SHostValue::Int(int32_t value) {
  SHostValue v = Of(EHostKind::kInt);
  // Widened with its sign: -1 is held as -1, not as 4294967295.
  v.number = value;
  return v;
}

SHostValue SHostValue::Short(int16_t value) {
  SHostValue v = Of(EHostKind::kShort);
  v.number = value;
  return v;
}

SHostValue SHostValue::Double(double value) {
  SHostValue v = Of(EHostKind::kDouble);
  v.real = value;
  return v;
}

SHostValue SHostValue::Text(std::string utf8) {
  SHostValue v = Of(EHostKind::kText);
  v.text = std::move(utf8);
  return v;
}

SHostValue SHostValue::Bytes(std::vector<uint8_t> bytes) {
  SHostValue v = Of(EHostKind::kBytes);
  v.bytes = std::move(bytes);
  return v;
}

SHostValue SHostValue::Texts(std::vector<std::string> utf8) {
  SHostValue v = Of(EHostKind::kTexts);
  v.texts = std::move(utf8);
  return v;
}

SHostValue SHostValue::Interface(const SHostInterface& object) {
  SHostValue v = Of(EHostKind::kInterface);
  v.object = object;
  return v;
}

SHostValue SHostValue::PageMargin(const SHostPageMargin& margin) {
  SHostValue v = Of(EHostKind::kPageMargin);
  v.margin = margin;
  return v;
}

SHostValue SHostValue::Font(SHostFontRecord font) {
  SHostValue v = Of(EHostKind::kFont);
  v.font = std::move(font);
  return v;
}

bool operator==(const SHostValue& a, const SHostValue& b) {
  // No conversion between kinds: Int(5) and Short(5) differ, though both hold 5 in number.
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case EHostKind::kNone: return true;
    case EHostKind::kLogical:
    case EHostKind::kInt:
    case EHostKind::kShort: return a.number == b.number;
    // By the floating-point rules: 0.0 equals -0.0, and a NaN does not equal itself.
    case EHostKind::kDouble: return a.real == b.real;
    case EHostKind::kText: return a.text == b.text;
    case EHostKind::kBytes: return a.bytes == b.bytes;
    case EHostKind::kTexts: return a.texts == b.texts;
    // The ids are left out: they serve the logs, and the unit pointer already tells which unit is
    // meant.
    case EHostKind::kInterface: return a.object.type == b.object.type && a.object.unit == b.object.unit;
    case EHostKind::kPageMargin: return std::memcmp(&a.margin, &b.margin, sizeof a.margin) == 0;
    case EHostKind::kFont: return a.font == b.font;
  }
  return false;
}

const char* InterfaceName(int type) {
  static const char* const kNames[] = {"IPage", "IWorkSheete", "IObject", "ITable", "IEmend"};
  return type >= kFirstInterfaceType && type <= kLastInterfaceType ? kNames[type - kFirstInterfaceType] : "?";
}

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // Byte by byte is enough for UTF-8, where the bytes of a longer character never equal a quote or
  // a backslash. Line breaks and other control characters go out as they are.
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + '"';
}

std::string Real(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  // The shortest form that reads back the same value.
  for (int digits = 1; digits <= 17; ++digits) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", digits, value);
    // 0.25 gives "0.2" with one digit, which reads back as another number, then "0.25" with two,
    // which is taken. 100 is taken at one digit, as "1e+02".
    if (std::strtod(shorter, nullptr) == value) return shorter;
  }
  // Only a NaN gets here, as it compares equal to nothing; 17 digits bring back every other
  // double.
  return buffer;
}

}  // namespace

std::string FormatHostValue(const SHostValue& value) {
  switch (value.kind) {
    case EHostKind::kNone: return "none";
    case EHostKind::kLogical: return value.number != 0 ? "true" : "false";
    case EHostKind::kInt:
    case EHostKind::kShort: return std::to_string(value.number);
    case EHostKind::kDouble: return Real(value.real);
    case EHostKind::kText: return Quoted(value.text);
    case EHostKind::kBytes: {
      static const char kHex[] = "0123456789abcdef";
      std::string out = "#";
      for (uint8_t b : value.bytes) {
        // High half first and always two digits: 31 gives 1f and 5 gives 05.
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
      }
      return out;
    }
    case EHostKind::kTexts: {
      std::string out = "[";
      for (size_t i = 0; i < value.texts.size(); ++i) out += (i ? ", " : "") + Quoted(value.texts[i]);
      return out + "]";
    }
    case EHostKind::kInterface:
      // Without a unit the ids say nothing; with one, window 2 and unit 1 behind an ITable give
      // ITable(2.1).
      if (value.object.unit == nullptr) return std::string(InterfaceName(value.object.type)) + "(empty)";
      return std::string(InterfaceName(value.object.type)) + "(" + std::to_string(value.object.windowId) + "." +
             std::to_string(value.object.unitId) + ")";
    case EHostKind::kPageMargin: {
      const SHostPageMargin& m = value.margin;
      return "{" + std::to_string(m.m_nLeft) + ", " + std::to_string(m.m_nTop) + ", " + std::to_string(m.m_nRight) +
             ", " + std::to_string(m.m_nBottom) + "}";
    }
    case EHostKind::kFont: {
      const SHostFontRecord& f = value.font;
      return "{" + std::string(f.bold ? "true" : "false") + ", " + (f.italic ? "true" : "false") + ", " +
             (f.strikeOut ? "true" : "false") + ", " + (f.underline ? "true" : "false") + ", " +
             std::to_string(f.points) + ", " + Quoted(f.face) + "}";
    }
  }
  return "?";
}
