/*
 * Copies a library's descriptor, raw records joined by counts and pointers, into a model with its
 * own strings and vectors, and prints that model as text. Commands are read before types, because
 * a type's members are command indexes and mark the commands they name. CountFits passes a list's
 * count and pointer before the list is walked. The first failure ends the reading with a phrase
 * that the caller completes with its place, and the model is then left partly filled. The printing
 * relies on the member indexes checked during reading.
 */
#include "korvel/LibraryModel.h"

#include <iomanip>
#include <sstream>

#include "korvel/GbText.h"

namespace {

// Far beyond any library, near enough to catch a count that is garbage.
constexpr int32_t kMaxCount = 100000;

std::string Utf8(const char* gb) { return gb != nullptr ? Utf8FromGb(gb) : std::string(); }

// A null array passes only with a count of 0; a count of 3 without an array is refused, as is a
// negative one.
bool CountFits(int32_t count, const void* array) { return count >= 0 && count <= kMaxCount && (count == 0 || array); }

// Eight digits, so 42 gives 0x0000002a. The width holds only for the next output, so it is set
// after the prefix, and the local stream keeps the hex mode out of the caller's.
std::string Hex(uint32_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << std::setw(8) << std::setfill('0') << value;
  return out.str();
}

std::string Hex16(uint16_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << std::setw(4) << std::setfill('0') << value;
  return out.str();
}

// Returns an empty text on success, else a phrase to follow "has", as in "command 3 has an
// argument list that cannot be read".
std::string ReadCommand(const SCmdInfo& record, SLibCommand& command) {
  command.name = Utf8(record.m_szName);
  command.english = Utf8(record.m_szEgName);
  command.state = record.m_wState;
  command.grade = record.m_shtGrade;
  command.result = record.m_dtRetType;
  if (!CountFits(record.m_nArgCount, record.m_pArgInfo)) return "an argument list that cannot be read";
  for (int32_t a = 0; a < record.m_nArgCount; ++a) {
    const SArgInfo& arg = record.m_pArgInfo[a];
    SLibArgument read{Utf8(arg.m_szName), arg.m_dtDataType, arg.m_dwState, 0, {}};
    // One field serves both kinds of default: for a text argument it holds the text's address,
    // otherwise the number itself. Without the flag it is not read, and the flag kept in the model
    // tells a default of 0 from none.
    if ((arg.m_dwState & kArgHasDefault) != 0) {
      if (arg.m_dtDataType == kHostTypeText)
        read.defaultText = Utf8(reinterpret_cast<const char*>(arg.m_nDefault));
      else
        read.defaultValue = arg.m_nDefault;
    }
    command.args.push_back(std::move(read));
  }
  return {};
}

std::string ReadType(const SDataTypeInfo& record, int32_t commandCount, SLibType& type) {
  type.name = Utf8(record.m_szName);
  type.english = Utf8(record.m_szEgName);
  type.state = record.m_dwState;
  type.bitmap = record.m_dwUnitBmpID;
  type.hasUnitInterface = record.m_pfnGetInterface != nullptr;
  // All four lists are checked before the first is walked, so a type with a bad count adds nothing
  // to its lists.
  if (!CountFits(record.m_nCmdCount, record.m_pnCmdsIndex) || !CountFits(record.m_nEventCount, record.m_pEventBegin) ||
      !CountFits(record.m_nPropertyCount, record.m_pPropertyBegin) ||
      !CountFits(record.m_nElementCount, record.m_pElementBegin))
    return "a list that cannot be read";
  for (int32_t m = 0; m < record.m_nCmdCount; ++m) {
    const int32_t index = record.m_pnCmdsIndex[m];
    // Member indexes count from 0: with 10 commands, 9 passes while 10 and -1 fail.
    // ReadLibraryModel and DescribeLibrary index the commands by these without another test.
    if (index < 0 || index >= commandCount) return "member " + std::to_string(m) + " names no command";
    type.members.push_back(index);
  }
  for (int32_t e = 0; e < record.m_nEventCount; ++e) {
    const SEventInfo& event = record.m_pEventBegin[e];
    // Each event carries an argument list of its own, which the check of the event count says
    // nothing about.
    if (!CountFits(event.m_nArgCount, event.m_pEventArgInfo)) return "event " + std::to_string(e) + " is damaged";
    SLibEvent read{Utf8(event.m_szName), event.m_dwState, {}};
    for (int32_t a = 0; a < event.m_nArgCount; ++a)
      read.args.emplace_back(Utf8(event.m_pEventArgInfo[a].m_szName), event.m_pEventArgInfo[a].m_dtDataType);
    type.events.push_back(std::move(read));
  }
  for (int32_t p = 0; p < record.m_nPropertyCount; ++p) {
    const SPropertyInfo& property = record.m_pPropertyBegin[p];
    type.properties.push_back(
        {Utf8(property.m_szName), Utf8(property.m_szEgName), property.m_shtType, property.m_wState});
  }
  for (int32_t e = 0; e < record.m_nElementCount; ++e) {
    const SElementInfo& element = record.m_pElementBegin[e];
    type.elements.push_back({Utf8(element.m_szName), Utf8(element.m_szEgName), Utf8(element.m_szExplain),
                             element.m_dtDataType, element.m_dwState, element.m_nDefault});
  }
  return {};
}

}  // namespace

// The model is reset first, so nothing of an earlier reading stays in one that is used again.
std::string ReadLibraryModel(const SLibInfo& info, SLibraryModel& model) {
  model = SLibraryModel();
  model.name = Utf8(info.m_szName);
  model.version[0] = info.m_nMajorVersion;
  model.version[1] = info.m_nMinorVersion;
  model.version[2] = info.m_nBuildNumber;
  model.requiredHost[0] = info.m_nRqSysMajorVer;
  model.requiredHost[1] = info.m_nRqSysMinorVer;
  model.requiredCore[0] = info.m_nRqSysKrnlLibMajorVer;
  model.requiredCore[1] = info.m_nRqSysKrnlLibMinorVer;
  // Commands need the function table as well as their records. Only the table's presence is
  // tested; its single entries are not looked at here.
  if (!CountFits(info.m_nCmdCount, info.m_pBeginCmdInfo) || (info.m_nCmdCount > 0 && info.m_pCmdsFunc == nullptr))
    return "its command list cannot be read";
  for (int32_t n = 0; n < info.m_nCmdCount; ++n) {
    SLibCommand command;
    if (std::string failure = ReadCommand(info.m_pBeginCmdInfo[n], command); !failure.empty())
      return "command " + std::to_string(n) + " has " + failure;
    model.commands.push_back(std::move(command));
  }
  if (!CountFits(info.m_nDataTypeCount, info.m_pDataType)) return "its type list cannot be read";
  for (int32_t t = 0; t < info.m_nDataTypeCount; ++t) {
    SLibType type;
    if (std::string failure = ReadType(info.m_pDataType[t], info.m_nCmdCount, type); !failure.empty())
      return "type " + std::to_string(t) + " has " + failure;
    // All commands are in the model by now, so the indexes that ReadType checked fit. A command
    // listed by types 0 and 2 gets memberOf 0, 2, and one such type with a unit interface is
    // enough to make it a unit command.
    for (int32_t member : type.members) {
      model.commands[size_t(member)].memberOf.push_back(t);
      if (type.hasUnitInterface) model.commands[size_t(member)].unitCommand = true;
    }
    model.types.push_back(std::move(type));
  }
  return {};
}

// The host's own type words are matched first. Other words count the library's types from 1: with
// two types, word 2 is types[1] and gives its English name. A word beyond the types comes out in
// hex.
std::string TypeWordName(const SLibraryModel& model, uint32_t word) {
  switch (word) {
    case kHostTypeNone: return "none";
    case kHostTypeLogical: return "logical";
    case kHostTypeText: return "text";
    case kHostTypeBytes: return "bytes";
    case kHostTypeShort: return "short";
    case kHostTypeInt: return "integer";
    case kHostTypeDouble: return "double";
    case kHostTypeCoreFont: return "font";
    default: break;
  }
  if (word >= 1 && word <= model.types.size()) return model.types[word - 1].english;
  return Hex(word);
}

namespace {

// Writes no line end, so the caller can set its own text before and after. An argument reads like
// "count integer optional = 0", with a text default in quotes.
void DescribeCommand(const SLibraryModel& model, const SLibCommand& command, std::ostream& out) {
  out << command.name << " " << command.english << " (";
  for (size_t a = 0; a < command.args.size(); ++a) {
    const SLibArgument& arg = command.args[a];
    out << (a ? ", " : "") << arg.name << " " << TypeWordName(model, arg.type);
    if ((arg.flags & kArgByReference) != 0) out << " variable";
    if ((arg.flags & kArgOptional) != 0) out << " optional";
    if ((arg.flags & kArgHasDefault) != 0) {
      out << " = ";
      if (arg.type == kHostTypeText)
        out << '"' << arg.defaultText << '"';
      else
        out << arg.defaultValue;
    }
  }
  out << ") -> " << TypeWordName(model, command.result) << (command.ReturnsArray() ? "[]" : "") << " state "
      << Hex16(command.state) << " grade " << command.grade;
}

}  // namespace

// Commands are printed under the types that list them: one listed by two types appears twice, and
// one listed by none only counts in the first line's total.
void DescribeLibrary(const SLibraryModel& model, std::ostream& out) {
  out << "library " << model.name << " " << model.version[0] << "." << model.version[1] << "." << model.version[2]
      << ", host " << model.requiredHost[0] << "." << model.requiredHost[1] << ", core " << model.requiredCore[0]
      << "." << model.requiredCore[1] << ", " << model.types.size() << " types, " << model.commands.size()
      << " commands\n";
  for (size_t t = 0; t < model.types.size(); ++t) {
    const SLibType& type = model.types[t];
    // Types are numbered from 0 here, so type 0 is the one that data-type word 1 names.
    out << "type " << t << " " << type.name << " " << type.english << " state " << Hex(type.state);
    if (type.bitmap != 0) out << " bitmap " << type.bitmap;
    if (type.hasUnitInterface) out << " unit";
    out << "\n";
    for (size_t m = 0; m < type.members.size(); ++m) {
      out << "  member " << m << " command " << type.members[m] << " ";
      DescribeCommand(model, model.commands[size_t(type.members[m])], out);
      out << "\n";
    }
    for (size_t e = 0; e < type.elements.size(); ++e) {
      const SLibElement& element = type.elements[e];
      out << "  element " << e << " " << element.name << " " << element.english << " "
          << TypeWordName(model, element.type) << " = " << element.value << " state " << element.state;
      if (!element.explain.empty()) out << " \"" << element.explain << '"';
      out << "\n";
    }
    for (size_t e = 0; e < type.events.size(); ++e) {
      const SLibEvent& event = type.events[e];
      out << "  event " << e << " " << event.name << " (";
      for (size_t a = 0; a < event.args.size(); ++a)
        out << (a ? ", " : "") << event.args[a].first << " " << TypeWordName(model, event.args[a].second);
      out << ") state " << Hex(event.state) << "\n";
    }
    for (size_t p = 0; p < type.properties.size(); ++p) {
      const SLibProperty& property = type.properties[p];
      out << "  property " << p << " " << property.name << " " << property.english << " type " << property.type
          << " state " << Hex16(property.state) << "\n";
    }
  }
}
