#include "korvel/HostCall.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "korvel/CallPlan.h"
#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/LibraryModel.h"
#include "korvel/SupportLibrary.h"

namespace {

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
  size_t Size() const { return m_used; }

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

// What the records point at beyond the values themselves, alive until the
// call returns: texts converted to GB2312, blocks and variables' slots. The
// usual call needs none of it.
class CCallStore {
 public:
  struct SVariable {
    size_t index;  // among the call's values
    int64_t slot;  // eight bytes the library writes
  };

  explicit CCallStore(size_t arguments) : m_texts(arguments + 1), m_blocks(arguments + 1), m_variables(arguments + 1) {}

  // An ASCII text goes as the value's own bytes: the values outlive the call.
  const char* Text(const std::string& utf8) { return IsAscii(utf8) ? utf8.c_str() : Converted(utf8); }
  const char* Converted(const std::string& utf8) { return m_texts.Add(GbFromUtf8(utf8)).c_str(); }
  void* Block(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    return m_blocks.Add(std::vector<uint8_t>(bytes, bytes + size)).data();
  }
  // A variable's slot, seeded with the value's record.
  int64_t& Variable(size_t index, int64_t seed) { return m_variables.Add({index, seed}).slot; }
  size_t VariableCount() const { return m_variables.Size(); }
  const SVariable& VariableAt(size_t i) { return m_variables[i]; }

 private:
  CPinnedList<std::string> m_texts;
  CPinnedList<std::vector<uint8_t>> m_blocks;
  CPinnedList<SVariable> m_variables;
};

// A value that travels in a block of its own into its record.
void LayBlock(const SHostValue& value, CCallStore& store, SHostArg& arg) {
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

// An interface goes as the address of the unit's address in the value.
inline void LayInterface(const SHostValue& value, SHostArg& arg) {
  arg.m_pBlock = const_cast<void**>(&value.object.unit);
}

// The value of an argument of that type word into its record where it
// needs nothing kept for it: numbers, ASCII texts (the value's own bytes:
// the values outlive the call) and interfaces (the unit's address in the
// value itself), the values of nearly every call. False: the value needs
// the store.
inline bool LayInPlace(const SHostValue& value, uint32_t word, SHostArg& arg) {
  arg.m_dtDataType = word;
  // Numbers in one test: most values are.
  static_assert(int(EHostKind::kInt) == int(EHostKind::kLogical) + 1 && int(EHostKind::kShort) == int(EHostKind::kInt) + 1);
  if (unsigned(value.kind) - unsigned(EHostKind::kLogical) <= 2) {
    if (word == kHostTypeDouble)
      arg.m_double = double(value.number);
    else
      arg.m_int64 = int64_t(int32_t(value.number)) & 0xffffffff;
    return true;
  }
  switch (value.kind) {
    case EHostKind::kDouble: arg.m_double = value.real; return true;
    case EHostKind::kText:
      arg.m_pText = value.text.c_str();
      return IsAscii(value.text);
    case EHostKind::kInterface: LayInterface(value, arg); return true;
    default: return false;
  }
}

void Lay(const SHostValue& value, uint32_t word, CCallStore& store, SHostArg& arg) {
  if (LayInPlace(value, word, arg)) return;
  if (value.kind == EHostKind::kText)
    arg.m_pText = store.Converted(value.text);
  else
    LayBlock(value, store, arg);
}

// A few bytes in moves that may overlap, more by memcpy: most texts read
// are a cell's few characters, for which calling it costs more than the
// copy.
inline void CopyBytes(char* out, const char* from, size_t count) {
  if (count > 8) {
    std::memcpy(out, from, count);
  } else if (count >= 4) {
    uint32_t head = 0;
    uint32_t tail = 0;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + count - sizeof tail, &tail, sizeof tail);
  } else if (count > 0) {
    out[0] = from[0];
    out[count / 2] = from[count / 2];
    out[count - 1] = from[count - 1];
  }
}

// Reads a host text the library handed out, never past its block.
[[gnu::always_inline]] inline void ReadHostText(const CHostServices& services, const char* text, std::string& utf8) {
  const size_t room = text != nullptr ? services.BytesFrom(text) : 0;
  // One pass finds the end and whether the text is ASCII, which both code
  // pages keep as it is: most results are.
  size_t length = 0;
  unsigned char bits = 0;
  while (length < room && text[length] != '\0') bits |= static_cast<unsigned char>(text[length++]);
  if (bits < 0x80) {
    // Texts read one after another are mostly as long as the one before:
    // they are written over it in place.
    if (utf8.size() != length) utf8.resize(length);
    CopyBytes(utf8.data(), text, length);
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

[[gnu::noinline]] void Log(std::ostream& log, const CSupportLibrary& library, int command,
                          const std::vector<SHostValue>& args, const SHostCallOutcome& outcome) {
  log << "call " << command;
  for (size_t i = 0; i < args.size(); ++i)
    log << ' ' << (IsPasswordArgument(library, command, i) ? std::string(kHiddenSecret) : FormatHostValue(args[i]));
  log << " -> " << (outcome.called ? FormatHostValue(outcome.result) : "refused: " + outcome.refusal) << '\n';
}

// The call with its records laid: the result and the variables read back
// into the values, and every block the call handed out given back.
[[gnu::always_inline]] inline void Make(const SCallPlan& plan, CHostServices& services, SHostArg* records,
                                        size_t recordCount, std::vector<SHostValue>& args, size_t first,
                                        CCallStore* store, SHostCallOutcome& outcome) {
  const CHostBlocks::SMark mark = services.Mark();
  SHostArg result{};
  plan.function(&result, int32_t(recordCount), records);
  outcome.called = true;
  outcome.record = result.m_int64;
  // A kept outcome's last value goes unless it was a text: its room takes
  // the next text.
  if (plan.textResult) {
    if (outcome.result.kind != EHostKind::kText) outcome.result = SHostValue();
    outcome.result.kind = EHostKind::kText;
    ReadHostText(services, result.m_pText, outcome.result.text);
  } else {
    if (outcome.result.kind != EHostKind::kNone) outcome.result = SHostValue();
    ReadResult(services, *plan.declared, result, outcome.result);
  }
  for (size_t i = 0; store != nullptr && i < store->VariableCount(); ++i) {
    const auto& variable = store->VariableAt(i);
    args[variable.index] = ReadVariable(services, plan.args[variable.index - first].word, variable.slot);
  }
  services.ReleaseSince(mark);
}

constexpr size_t kInPlaceRecords = 16;

void Refuse(SHostCallOutcome& outcome, std::string why) {
  outcome.refusal = std::move(why);
  if (outcome.result.kind != EHostKind::kNone) outcome.result = SHostValue();
}

// The unit's ids, or the interface, into the record that goes first; false
// without an interface of a type the command is a member of.
[[gnu::always_inline]] inline bool LayHead(const SCallPlan& plan, const SHostCallee& callee,
                                           const std::vector<SHostValue>& args, SHostArg& head) {
  if (plan.unitCommand) {
    head.m_int64 = int64_t(uint32_t(callee.windowId)) | (int64_t(callee.unitId) << 32);
    head.m_dtDataType = LibraryTypeWord(0);
    return true;
  }
  if (args.empty() || args[0].kind != EHostKind::kInterface || !plan.IsMemberOf(args[0].object.type)) return false;
  head.m_dtDataType = LibraryTypeWord(args[0].object.type);
  LayInterface(args[0], head);
  return true;
}

// The usual call, made here: every declared argument given a value that
// goes into its record as it is. False, with nothing done, for any other:
// the rest stays out of the way of the registers this one needs.
[[gnu::always_inline]] inline bool CallInPlace(const SHostCallee& callee, int command, std::vector<SHostValue>& args,
                                               SHostCallOutcome& outcome) {
  const SCallPlan* plan = callee.library.Plan(command);
  SHostArg records[kInPlaceRecords];
  if (plan == nullptr || !LayHead(*plan, callee, args, records[0])) return false;
  const size_t first = plan->unitCommand ? 0 : 1;  // the first of `args` that the declared list describes
  const size_t given = plan->args.size();
  // A value for every declared argument and none beyond, told by the bytes
  // they span: no division by a value's size.
  const SHostValue* const values = args.data() + first;
  const auto span = size_t(reinterpret_cast<const char*>(std::to_address(args.end())) -
                           reinterpret_cast<const char*>(values));
  if (span != given * sizeof(SHostValue) || given >= kInPlaceRecords) return false;
  for (size_t a = 0; a < given; ++a) {
    const SArgumentPlan& arg = plan->args[a];
    if (!arg.GoesAsIs(values[a]) || !LayInPlace(values[a], arg.word, records[1 + a])) return false;
  }
  Make(*plan, callee.services, records, 1 + given, args, first, nullptr, outcome);
  return true;
}

// Every other call: values that need the store, omitted arguments with
// their defaults, variables, values beyond the declared list, refusals.
[[gnu::noinline]] void RunGenerally(const SHostCallee& callee, int command, std::vector<SHostValue>& args,
                                    SHostCallOutcome& outcome) {
  const CSupportLibrary& library = callee.library;
  const SCallPlan* const plan = library.Plan(command);
  if (plan == nullptr) return Refuse(outcome, "the library has no command " + std::to_string(command));
  SHostArg head;
  if (!LayHead(*plan, callee, args, head)) {
    if (args.empty() || args[0].kind != EHostKind::kInterface) return Refuse(outcome, "an interface goes first");
    return Refuse(outcome, "command " + std::to_string(command) + " is no member of " +
                               InterfaceName(args[0].object.type));
  }
  const size_t first = plan->unitCommand ? 0 : 1;
  const SLibCommand& declared = *plan->declared;
  const size_t given = args.size() - first;
  const size_t declaredCount = plan->args.size();
  const size_t recordCount = 1 + std::max(given, declaredCount);
  // In place for the usual short lists; an omitted argument goes as zeros.
  SHostArg inPlace[kInPlaceRecords] = {};
  std::vector<SHostArg> onHeap(recordCount > kInPlaceRecords ? recordCount : 0);
  SHostArg* const records = onHeap.empty() ? inPlace : onHeap.data();
  CCallStore store(recordCount);
  records[0] = head;
  for (size_t a = 0; a < declaredCount; ++a) {
    const SArgumentPlan& arg = plan->args[a];
    SHostArg& record = records[1 + a];
    const SHostValue* value = a < given ? &args[first + a] : nullptr;
    if (value != nullptr && value->kind != EHostKind::kNone) {
      if (!arg.Takes(*value))
        return Refuse(outcome, declared.args[a].name + " takes " + TypeWordName(library.Model(), arg.word));
      if ((arg.flags & kArgByReference) == 0) {
        Lay(*value, arg.word, store, record);
      } else {
        SHostArg seed{};
        Lay(*value, arg.word, store, seed);
        record.m_pBlock = &store.Variable(first + a, seed.m_int64);
        record.m_dtDataType = arg.word;
      }
    } else if ((arg.flags & kArgHasDefault) != 0 && (arg.flags & kArgByReference) == 0) {
      record.m_dtDataType = arg.word;
      if (arg.word == kHostTypeText)
        record.m_pText = arg.defaultText.c_str();
      else
        record.m_int64 = arg.defaultNumber;
    } else if ((arg.flags & kArgOptional) == 0) {
      return Refuse(outcome, declared.args[a].name + " is missing");
    }
  }
  // Values beyond the declared list go with their own types.
  for (size_t a = declaredCount; a < given; ++a) {
    const SHostValue& value = args[first + a];
    Lay(value, NaturalWord(value), store, records[1 + a]);
  }
  Make(*plan, callee.services, records, recordCount, args, first, &store, outcome);
}

}  // namespace

void CallHostCommand(const SHostCallee& callee, int command, std::vector<SHostValue>& args, SHostCallOutcome& outcome) {
  outcome.called = false;
  outcome.refusal.clear();
  outcome.record = 0;
  if (!CallInPlace(callee, command, args, outcome)) RunGenerally(callee, command, args, outcome);
  if (std::ostream* log = callee.services.CallLog()) Log(*log, callee.library, command, args, outcome);
}

SHostCallOutcome CallHostCommand(const SHostCallee& callee, int command, std::vector<SHostValue>& args) {
  SHostCallOutcome outcome;
  CallHostCommand(callee, command, args, outcome);
  return outcome;
}

SHostValue CallLibraryExtension(const SHostCallee& callee, int operation, const std::vector<SHostValue>& args) {
  CHostServices& services = callee.services;
  SHostExtensionCall call{operation, callee.windowId, callee.unitId, {}};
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
  const intptr_t answer = callee.library.Info().m_pfnNotify(kLibExtension, reinterpret_cast<intptr_t>(&call), 0);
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
