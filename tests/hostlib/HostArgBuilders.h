#pragma once
// Argument records as a host fills them, one per argument type.

#include <cstdint>
#include <string>
#include <vector>

#include "hostlib/CommandTable.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostRecords.h"

inline SHostArg Int(int32_t value) {
  SHostArg arg{};
  arg.m_int = value;
  arg.m_dtDataType = kHostTypeInt;
  return arg;
}

inline SHostArg Short(int16_t value) {
  SHostArg arg{};
  arg.m_short = value;
  arg.m_dtDataType = kHostTypeShort;
  return arg;
}

inline SHostArg Logical(bool value) {
  SHostArg arg{};
  arg.m_bool = value ? 1 : 0;
  arg.m_dtDataType = kHostTypeLogical;
  return arg;
}

// The text is borrowed for the call.
inline SHostArg Text(const std::string& text) {
  SHostArg arg{};
  arg.m_pText = text.c_str();
  arg.m_dtDataType = kHostTypeText;
  return arg;
}

// A text that lives as long as the literal, for tables of cases.
inline SHostArg Text(const char* literal) {
  SHostArg arg{};
  arg.m_pText = literal;
  arg.m_dtDataType = kHostTypeText;
  return arg;
}

inline SHostArg Double(double value) {
  SHostArg arg{};
  arg.m_double = value;
  arg.m_dtDataType = kHostTypeDouble;
  return arg;
}

// The core library's font record, borrowed for the call.
inline SHostArg Font(SHostFont* font) {
  SHostArg arg{};
  arg.m_pBlock = font;
  arg.m_dtDataType = kHostTypeCoreFont;
  return arg;
}

// A caller's variable passed by reference: the record holds its address.
inline SHostArg IntVariable(int32_t* variable) {
  SHostArg arg{};
  arg.m_pBlock = variable;
  arg.m_dtDataType = kHostTypeInt;
  return arg;
}

// A PageMargin block, borrowed for the call.
inline SHostArg Margin(SHostPageMargin* margin) {
  SHostArg arg{};
  arg.m_pBlock = margin;
  arg.m_dtDataType = LibraryTypeWord(6);
  return arg;
}

// An argument the host left out.
inline constexpr SHostArg kOmitted{};

// Runs the command on an interface whose host block holds `objPtr`, as a
// host calls it; the host's result record.
inline SHostArg CallOnInterface(int command, void*& objPtr, std::vector<SHostArg> args) {
  SHostArg itf{};
  itf.m_pBlock = &objPtr;
  itf.m_dtDataType = LibraryTypeWord(1);
  args.insert(args.begin(), itf);
  SHostArg result{};
  CommandFunctionTable()[command](&result, int32_t(args.size()), args.data());
  return result;
}

// Runs the command on the test host's unit 1, as a host calls it, on a
// result record that held garbage; the record afterwards.
inline SHostArg RunUnitCommand(int command, std::vector<SHostArg> args = {}) {
  SHostArg unit{};
  unit.m_int64 = 1 | (int64_t(1) << 32);
  unit.m_dtDataType = LibraryTypeWord(0);
  args.insert(args.begin(), unit);
  SHostArg result{};
  result.m_int64 = -1;
  CommandFunctionTable()[command](&result, int32_t(args.size()), args.data());
  return result;
}

// A text result, empty for none.
inline std::string ResultText(const SHostArg& result) { return result.m_pText != nullptr ? result.m_pText : ""; }
