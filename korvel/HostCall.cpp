#include "korvel/HostCall.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/LibraryModel.h"
#include "korvel/SupportLibrary.h"

namespace {

bool IsInterfaceWord(uint32_t word) {
  return word >= LibraryTypeWord(kFirstInterfaceType) && word <= LibraryTypeWord(kLastInterfaceType);
}
constexpr uint32_t kPageMarginWord = LibraryTypeWord(6);
constexpr uint32_t kFirstEnumerationWord = LibraryTypeWord(7);
constexpr uint32_t kLastEnumerationWord = LibraryTypeWord(15);

// The word a value goes with when no record declares its argument.
uint32_t NaturalWord(const SHostValue& value) {
  switch (value.kind) {
    case EHostKind::kLogical: return kHostTypeLogical;
    case EHostKind::kInt: return kHostTypeInt;
    case EHostKind::kShort: return kHostTypeShort;
    case EHostKind::kDouble: return kHostTypeDouble;
    case EHostKind::kText: return kHostTypeText;
    case EHostKind::kBytes: return kHostTypeBytes;
    case EHostKind::kInterface: return LibraryTypeWord(value.object.type);
    case EHostKind::kPageMargin: return kPageMarginWord;
    case EHostKind::kFont: return kHostTypeCoreFont;
    default: return kHostTypeNone;
  }
}

bool Fits(const SHostValue& value, uint32_t word) {
  const bool integral = value.kind == EHostKind::kInt || value.kind == EHostKind::kShort;
  switch (word) {
    case kHostTypeLogical: return value.kind == EHostKind::kLogical;
    case kHostTypeInt: return integral;
    case kHostTypeShort: return integral && value.number >= INT16_MIN && value.number <= INT16_MAX;
    case kHostTypeDouble: return integral || value.kind == EHostKind::kDouble;
    case kHostTypeText: return value.kind == EHostKind::kText;
    case kHostTypeBytes: return value.kind == EHostKind::kBytes;
    case kHostTypeCoreFont: return value.kind == EHostKind::kFont;
    case kPageMarginWord: return value.kind == EHostKind::kPageMargin;
    default: break;
  }
  if (IsInterfaceWord(word)) return value.kind == EHostKind::kInterface && LibraryTypeWord(value.object.type) == word;
  if (word >= kFirstEnumerationWord && word <= kLastEnumerationWord) return integral;
  return false;
}

// Entries that stay where they are while records point at them: the first
// few in place, made only when added, so that a usual call builds and
// allocates nothing for them; the rest in a vector given room for every
// argument before its first entry.
template <class T>
class CPinnedList {
 public:
  explicit CPinnedList(size_t room) : m_room(room) {}
  ~CPinnedList() {
    if constexpr (!std::is_trivially_destructible_v<T>)
      for (size_t i = 0; i < std::min(m_used, kInPlace); ++i) std::destroy_at(InPlace(i));
  }
  CPinnedList(const CPinnedList&) = delete;
  CPinnedList& operator=(const CPinnedList&) = delete;

  T& Add(T value) {
    if (m_used < kInPlace) return *std::construct_at(InPlace(m_used++), std::move(value));
    return AddMore(std::move(value));
  }
  T& operator[](size_t index) { return index < kInPlace ? *InPlace(index) : m_more[index - kInPlace]; }

 private:
  static constexpr size_t kInPlace = 4;
  T* InPlace(size_t index) { return std::launder(reinterpret_cast<T*>(m_inPlace[index])); }
  [[gnu::noinline]] T& AddMore(T value) {
    ++m_used;
    if (m_more.capacity() == 0) m_more.reserve(m_room);
    m_more.push_back(std::move(value));
    return m_more.back();
  }

  size_t m_room;
  size_t m_used = 0;
  alignas(T) std::byte m_inPlace[kInPlace][sizeof(T)];
  std::vector<T> m_more;
};

// What the records point at, alive until the call returns.
struct SCallStore {
  explicit SCallStore(size_t arguments)
      : texts(arguments + 1), blocks(arguments + 1), objects(arguments + 1), variables(arguments + 1) {}

  // An ASCII text goes as the value's own bytes: the values outlive the call.
  const char* Text(const std::string& utf8) { return IsAscii(utf8) ? utf8.c_str() : Converted(utf8); }
  [[gnu::noinline]] const char* Converted(const std::string& utf8) { return texts.Add(GbFromUtf8(utf8)).c_str(); }
  void* Block(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    return blocks.Add(std::vector<uint8_t>(bytes, bytes + size)).data();
  }
  void** Object(void* unit) { return &objects.Add(unit); }
  int64_t& Variable() { return variables.Add(int64_t(0)); }

  CPinnedList<std::string> texts;
  CPinnedList<std::vector<uint8_t>> blocks;
  CPinnedList<void*> objects;
  CPinnedList<int64_t> variables;  // by-reference slots, eight zeroed bytes
};

// A value that travels in a block of its own into its record.
void LayBlock(const SHostValue& value, SCallStore& store, SHostArg& arg) {
  switch (value.kind) {
    case EHostKind::kBytes: {
      std::vector<uint8_t> block(sizeof(SHostBytesHeader) + value.bytes.size());
      const SHostBytesHeader header{1, int32_t(value.bytes.size())};
      std::memcpy(block.data(), &header, sizeof header);
      if (!value.bytes.empty()) std::memcpy(block.data() + sizeof header, value.bytes.data(), value.bytes.size());
      arg.m_pBlock = store.Block(block.data(), block.size());
      break;
    }
    case EHostKind::kPageMargin: arg.m_pBlock = store.Block(&value.margin, sizeof value.margin); break;
    case EHostKind::kFont: {
      const SHostFont font{0,
                           value.font.bold ? 1 : 0,
                           value.font.italic ? 1 : 0,
                           value.font.strikeOut ? 1 : 0,
                           value.font.underline ? 1 : 0,
                           value.font.points,
                           store.Text(value.font.face)};
      arg.m_pBlock = store.Block(&font, sizeof font);
      break;
    }
    default: arg.m_int64 = 0; break;
  }
}

// The value of an argument of that type word into its record: numbers,
// texts and interfaces, the values of nearly every call, in place.
inline void Lay(const SHostValue& value, uint32_t word, SCallStore& store, SHostArg& arg) {
  arg.m_dtDataType = word;
  switch (value.kind) {
    case EHostKind::kLogical:
    case EHostKind::kInt:
    case EHostKind::kShort:
      if (word == kHostTypeDouble)
        arg.m_double = double(value.number);
      else
        arg.m_int64 = int64_t(int32_t(value.number)) & 0xffffffff;
      return;
    case EHostKind::kDouble: arg.m_double = value.real; return;
    case EHostKind::kText: arg.m_pText = store.Text(value.text); return;
    case EHostKind::kInterface: arg.m_pBlock = store.Object(value.object.unit); return;
    default: LayBlock(value, store, arg); return;
  }
}

// Reads a host text the library handed out, never past its block.
void ReadHostText(const CHostServices& services, const char* text, std::string& utf8) {
  const size_t room = text != nullptr ? services.BytesFrom(text) : 0;
  // One pass finds the end and whether the text is ASCII, which both code
  // pages keep as it is: most results are.
  size_t length = 0;
  bool ascii = true;
  for (; length < room && text[length] != '\0'; ++length) ascii = ascii && static_cast<unsigned char>(text[length]) < 0x80;
  if (ascii) {
    // Appending to the cleared text costs a third of assigning it.
    utf8.clear();
    utf8.append(text, length);
  } else {
    AssignUtf8FromGb(std::string_view(text, length), utf8);
  }
}

std::string HostText(const CHostServices& services, const char* text) {
  std::string utf8;
  ReadHostText(services, text, utf8);
  return utf8;
}

template <class T>
bool ReadBlock(const CHostServices& services, const void* block, T& out) {
  if (block == nullptr || services.BytesFrom(block) < sizeof out) return false;
  std::memcpy(&out, block, sizeof out);
  return true;
}

// A number in place: the result record is read on every call.
void SetNumber(SHostValue& out, EHostKind kind, int64_t number) {
  out.kind = kind;
  out.number = number;
}

void ReadResult(const CHostServices& services, const SLibCommand& command, const SHostArg& record, SHostValue& out) {
  const uint32_t word = command.result;
  const void* block = record.m_pBlock;
  if (command.ReturnsArray()) {
    std::vector<std::string> texts;
    SHostBytesHeader header{};
    if (ReadBlock(services, block, header) && header.m_nLength > 0 &&
        services.BytesFrom(block) >= sizeof header + size_t(header.m_nLength) * sizeof(char*)) {
      for (int32_t i = 0; i < header.m_nLength; ++i) {
        const char* text = nullptr;
        std::memcpy(&text, static_cast<const uint8_t*>(block) + sizeof header + size_t(i) * sizeof text, sizeof text);
        texts.push_back(HostText(services, text));
      }
    }
    out = SHostValue::Texts(std::move(texts));
    return;
  }
  switch (word) {
    case kHostTypeNone: out.kind = EHostKind::kNone; return;
    case kHostTypeLogical: SetNumber(out, EHostKind::kLogical, record.m_int != 0 ? 1 : 0); return;
    case kHostTypeInt: SetNumber(out, EHostKind::kInt, record.m_int); return;
    case kHostTypeShort: SetNumber(out, EHostKind::kShort, record.m_short); return;
    case kHostTypeDouble:
      out.kind = EHostKind::kDouble;
      out.real = record.m_double;
      return;
    case kHostTypeText:
      // In place: every text command reads its result here.
      out.kind = EHostKind::kText;
      ReadHostText(services, record.m_pText, out.text);
      return;
    case kHostTypeBytes: {
      std::vector<uint8_t> bytes;
      SHostBytesHeader header{};
      if (ReadBlock(services, block, header) && header.m_nLength > 0 &&
          services.BytesFrom(block) >= sizeof header + size_t(header.m_nLength)) {
        const auto* data = static_cast<const uint8_t*>(block) + sizeof header;
        bytes.assign(data, data + header.m_nLength);
      }
      out = SHostValue::Bytes(std::move(bytes));
      return;
    }
    case kPageMarginWord: {
      SHostPageMargin margin{};
      ReadBlock(services, block, margin);
      out = SHostValue::PageMargin(margin);
      return;
    }
    case kHostTypeCoreFont: {
      SHostFont font{};
      if (!ReadBlock(services, block, font)) {
        out = SHostValue::Font({});
        return;
      }
      out = SHostValue::Font({font.m_bBold != 0, font.m_bItalic != 0, font.m_bStrikeOut != 0, font.m_bUnderline != 0,
                              font.m_nPoints, HostText(services, font.m_szFace)});
      return;
    }
    default: break;
  }
  if (IsInterfaceWord(word)) {
    SHostInterface object{int(word - 1), nullptr, 0, 0};
    ReadBlock(services, block, object.unit);
    if (object.unit != nullptr) services.IdsOf(object.unit, object.windowId, object.unitId);
    out = SHostValue::Interface(object);
    return;
  }
  // An enumeration member.
  SetNumber(out, EHostKind::kInt, record.m_int);
}

// A variable the library wrote, as a value of its argument's type.
SHostValue ReadVariable(const CHostServices& services, uint32_t word, int64_t slot) {
  SHostArg record{};
  record.m_int64 = slot;
  SLibCommand as;
  as.result = word;
  SHostValue value;
  ReadResult(services, as, record, value);
  return value.kind == EHostKind::kNone ? SHostValue::Int(record.m_int) : value;
}

// What the log shows for a secret, and the argument name that marks one.
constexpr char kHiddenSecret[] = "***";
constexpr char kPasswordName[] = "密码";
// The FTP account's password among the extension's values.
constexpr size_t kFtpPasswordArg = 2;

// A password never reaches the log: an argument the descriptor names so
// shows as "***".
bool IsPasswordArgument(const CSupportLibrary& library, int command, size_t index) {
  if (command < 0 || size_t(command) >= library.Model().commands.size()) return false;
  const SLibCommand& declared = library.Model().commands[size_t(command)];
  // An interface command's interface comes first among the values.
  const size_t skipped = declared.unitCommand ? 0 : 1;
  if (index < skipped || index - skipped >= declared.args.size()) return false;
  return declared.args[index - skipped].name == kPasswordName;
}

void Log(std::ostream* log, const CSupportLibrary& library, int command, const std::vector<SHostValue>& args,
         const SHostCallOutcome& outcome) {
  if (log == nullptr) return;
  *log << "call " << command;
  for (size_t i = 0; i < args.size(); ++i)
    *log << ' ' << (IsPasswordArgument(library, command, i) ? std::string(kHiddenSecret) : FormatHostValue(args[i]));
  *log << " -> " << (outcome.called ? FormatHostValue(outcome.result) : "refused: " + outcome.refusal) << '\n';
}

// Fills the outcome in place; false, with the refusal in it, when the call
// was not made.
bool Run(const CSupportLibrary& library, CHostServices& services, int32_t windowId, int32_t unitId, int command,
         std::vector<SHostValue>& args, SHostCallOutcome& outcome) {
  const auto Refused = [&outcome](std::string why) {
    outcome.refusal = std::move(why);
    return false;
  };
  const PFN_HOST_COMMAND function = library.Command(command);
  if (function == nullptr) return Refused("the library has no command " + std::to_string(command));
  const SLibCommand& declared = library.Model().commands[size_t(command)];
  SCallStore store(std::max(args.size(), declared.args.size()));
  // Room for the unit or interface and every argument, in place for the
  // usual short lists.
  constexpr size_t kInPlace = 16;
  SHostArg inPlace[kInPlace];
  std::vector<SHostArg> onHeap;
  const size_t recordCount = 1 + std::max(args.size() - (declared.unitCommand ? 0 : std::min<size_t>(args.size(), 1)),
                                          declared.args.size());
  if (recordCount > kInPlace) onHeap.resize(recordCount);
  SHostArg* const records = onHeap.empty() ? inPlace : onHeap.data();
  size_t recordsUsed = 0;
  size_t first = 0;  // the first of `args` that the declared list describes
  if (declared.unitCommand) {
    SHostArg unit{};
    unit.m_int64 = int64_t(uint32_t(windowId)) | (int64_t(unitId) << 32);
    unit.m_dtDataType = LibraryTypeWord(0);
    records[recordsUsed++] = unit;
  } else {
    if (args.empty() || args[0].kind != EHostKind::kInterface) return Refused("an interface goes first");
    const int type = args[0].object.type;
    if (std::ranges::find(declared.memberOf, type) == declared.memberOf.end())
      return Refused("command " + std::to_string(command) + " is no member of " + InterfaceName(type));
    SHostArg& on = records[recordsUsed++];
    on = {};
    Lay(args[0], LibraryTypeWord(type), store, on);
    first = 1;
  }
  std::vector<size_t> variables;  // argument index, for the read-back
  const size_t given = args.size() - first;
  const size_t declaredCount = declared.args.size();
  const size_t count = std::max(given, declaredCount);
  for (size_t a = 0; a < count; ++a) {
    SHostArg& record = records[recordsUsed++];
    record = {};
    const SHostValue* value = a < given ? &args[first + a] : nullptr;
    if (a >= declaredCount) {
      Lay(*value, NaturalWord(*value), store, record);
      continue;
    }
    const SLibArgument& arg = declared.args[a];
    const bool omitted = value == nullptr || value->kind == EHostKind::kNone;
    if (!omitted && !Fits(*value, arg.type))
      return Refused(arg.name + " takes " + TypeWordName(library.Model(), arg.type));
    if ((arg.flags & kArgByReference) != 0) {
      if (omitted && (arg.flags & kArgOptional) == 0) return Refused(arg.name + " is missing");
      if (!omitted) {
        int64_t& slot = store.Variable();
        SHostArg seed{};
        Lay(*value, arg.type, store, seed);
        slot = seed.m_int64;
        record.m_pBlock = &slot;
        record.m_dtDataType = arg.type;
        variables.push_back(first + a);
      }
    } else if (!omitted) {
      Lay(*value, arg.type, store, record);
    } else if ((arg.flags & kArgHasDefault) != 0) {
      record.m_dtDataType = arg.type;
      if (arg.type == kHostTypeText)
        record.m_pText = store.Text(arg.defaultText);
      else
        record.m_int64 = arg.defaultValue;
    } else if ((arg.flags & kArgOptional) == 0) {
      return Refused(arg.name + " is missing");
    }
  }
  const uint64_t mark = services.Mark();
  SHostArg result{};
  function(&result, int32_t(recordsUsed), records);
  outcome.called = true;
  outcome.record = result.m_int64;
  ReadResult(services, declared, result, outcome.result);
  size_t slot = 0;
  for (size_t index : variables) {
    const uint32_t word = declared.args[index - first].type;
    args[index] = ReadVariable(services, word, store.variables[slot++]);
  }
  // Everything the call handed out is copied into the values now.
  services.ReleaseSince(mark);
  return true;
}

}  // namespace

SHostCallOutcome CallHostCommand(const CSupportLibrary& library, CHostServices& services, int32_t windowId,
                                 int32_t unitId, int command, std::vector<SHostValue>& args) {
  SHostCallOutcome outcome;
  Run(library, services, windowId, unitId, command, args, outcome);
  Log(services.CallLog(), library, command, args, outcome);
  return outcome;
}

SHostValue CallLibraryExtension(const CSupportLibrary& library, CHostServices& services, int32_t windowId,
                                int32_t unitId, int operation, const std::vector<SHostValue>& args) {
  SHostExtensionCall call{operation, windowId, unitId, {}};
  std::vector<std::string> texts;
  texts.reserve(std::size(call.m_args));
  for (size_t i = 0; i < args.size() && i < std::size(call.m_args); ++i) {
    if (args[i].kind == EHostKind::kText) {
      texts.push_back(GbFromUtf8(args[i].text));
      call.m_args[i] = reinterpret_cast<intptr_t>(texts.back().c_str());
    } else {
      call.m_args[i] = intptr_t(args[i].number);
    }
  }
  const intptr_t answer = library.Info().m_pfnNotify(kLibExtension, reinterpret_cast<intptr_t>(&call), 0);
  SHostValue result = SHostValue::Int(int32_t(answer));
  if (operation == kExtGetNamedValue) {
    const auto* text = reinterpret_cast<const char*>(answer);
    result = SHostValue::Text(text != nullptr ? Utf8FromGb(text) : std::string());
    if (text != nullptr) services.ReleaseBlock(text);
  }
  if (std::ostream* log = services.CallLog()) {
    *log << "ext " << operation;
    for (size_t i = 0; i < args.size(); ++i) {
      const bool secret = operation == kExtSetFtpAccount && i == kFtpPasswordArg;
      *log << ' ' << (secret ? std::string(kHiddenSecret) : FormatHostValue(args[i]));
    }
    *log << " -> " << FormatHostValue(result) << '\n';
  }
  return result;
}

std::vector<SHostValue> EventValues(const SHostEventRecord& record) {
  std::vector<SHostValue> values;
  for (int i = 0; i < record.m_nArgCount && i < kMaxEventArgs; ++i) {
    const SHostEventArg& arg = record.m_args[i];
    if (arg.m_dtDataType == kHostTypeText && arg.m_dwState == 1) {
      const char* text = reinterpret_cast<const char*>(arg.m_value);
      values.push_back(SHostValue::Text(text != nullptr ? Utf8FromGb(text) : std::string()));
    } else if (arg.m_dtDataType == kHostTypeLogical) {
      values.push_back(SHostValue::Logical(arg.m_value != 0));
    } else {
      values.push_back(SHostValue::Int(int32_t(arg.m_value)));
    }
  }
  return values;
}
