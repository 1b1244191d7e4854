#include "reportapp/ComponentCalls.h"

#include <cstring>
#include <iostream>

#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/SupportLibrary.h"

namespace {

enum EGetter { kGetIPage = 26, kGetIWorkSheet = 53, kGetIObject = 70, kGetITable = 138, kGetIEmend = 259 };
// The interface types, in the library's order of its data types.
enum EInterfaceType { kPageType = 1, kWorkSheetType = 2, kObjectType = 3, kTableType = 4, kEmendType = 5 };

SHostArg IntArg(int value) {
  SHostArg arg{};
  arg.m_int = value;
  arg.m_dtDataType = kHostTypeInt;
  return arg;
}

SHostArg LogicalArg(bool value) {
  SHostArg arg{};
  arg.m_bool = value ? 1 : 0;
  arg.m_dtDataType = kHostTypeLogical;
  return arg;
}

}  // namespace

const char* CComponentCalls::Name(int command) {
  switch (command) {
    case kOpenFile: return "OpenFile";
    case kCopy: return "Copy";
    case kPaste: return "Paste";
    case kCut: return "Cut";
    case kUndo: return "Undo";
    case kRedo: return "Redo";
    case kSetSelFont: return "SetSelFont";
    case kSetSelTextType: return "SetSelTextType";
    case kPrintPreview: return "PrintPreview";
    case kFontSetting: return "FontSetting";
    case kInsertObject: return "InsertObject";
    case kSetPageSize: return "SetSize";
    case kInsertPageHeader: return "InsertPageHeader";
    case kInsertPageFooter: return "InsertPageFooter";
    case kPageSetting: return "PageSetting";
    case kDrawTableLine: return "DrawTableLine";
    case kEraseTableLine: return "EraseTableLine";
    case kUniteCell: return "UniteCell";
    case kGetIPage: return "GetIPage";
    case kGetIWorkSheet: return "GetIWorkSheet";
    case kGetIObject: return "GetIObject";
    case kGetITable: return "GetITable";
    case kGetIEmend: return "GetIEmend";
    default: return "?";
  }
}

void CComponentCalls::Log(int command, const std::vector<int>& numbers, const std::string& text) {
  if (m_log == nullptr) return;
  *m_log << "call " << Name(command);
  for (size_t i = 0; i < numbers.size(); ++i) *m_log << (i ? ", " : "(") << numbers[i];
  if (!text.empty()) *m_log << (numbers.empty() ? "(" : ", ") << '"' << text << '"';
  if (!numbers.empty() || !text.empty()) *m_log << ")";
  *m_log << "\n";
}

template <typename Call>
void CComponentCalls::Guarded(Call call) {
  CHostServices* services = m_form.Runtime().EditorServices();
  if (services == nullptr) return;
  auto kept = services->onRuntimeError;
  services->onRuntimeError = [this](const std::string& gb) {
    (m_log != nullptr ? *m_log : std::cerr) << "radmere: " << Utf8FromGb(gb) << "\n";
  };
  call();
  services->onRuntimeError = std::move(kept);
}

SInterfaceHolder CComponentCalls::Fetch(int command, int type) {
  Log(command, {});
  SInterfaceHolder holder;
  Guarded([&] {
    SHostArg result{};
    if (!m_form.CallUnit(m_unit, command, {}, &result) || result.m_pBlock == nullptr) return;
    // The block is host memory of the call; the holder keeps its value.
    std::memcpy(&holder.object, result.m_pBlock, sizeof holder.object);
    holder.type = LibraryTypeWord(type);
    m_form.Runtime().EditorServices()->ReleaseBlock(result.m_pBlock);
  });
  return holder;
}

void CComponentCalls::FetchInterfaces(SComponentInterfaces& into) {
  into.workSheet = Fetch(kGetIWorkSheet, kWorkSheetType);
  into.table = Fetch(kGetITable, kTableType);
  into.emend = Fetch(kGetIEmend, kEmendType);
  into.page = Fetch(kGetIPage, kPageType);
  into.object = Fetch(kGetIObject, kObjectType);
}

void CComponentCalls::Unit(EUnitCommand command, const std::vector<int>& numbers) {
  Log(command, numbers);
  std::vector<SHostArg> args;
  for (int number : numbers) args.push_back(IntArg(number));
  Guarded([&] { m_form.CallUnit(m_unit, command, args); });
}

void CComponentCalls::SetSelFont(const SFontRecord& font) {
  Log(kSetSelFont, {font.angle, font.bold, font.italic, font.strikeOut, font.underline, font.points}, font.face);
  const std::string face = GbFromUtf8(font.face);
  SHostArg faceArg{};
  faceArg.m_pText = face.c_str();
  faceArg.m_dtDataType = kHostTypeText;
  Guarded([&] {
    m_form.CallUnit(m_unit, kSetSelFont,
                    {IntArg(font.angle), LogicalArg(font.bold), LogicalArg(font.italic), LogicalArg(font.strikeOut),
                     LogicalArg(font.underline), IntArg(font.points), faceArg});
  });
}

void CComponentCalls::OpenFile(const std::string& path) {
  Log(kOpenFile, {}, path);
  const std::string gbPath = GbFromUtf8(path), none;
  auto text = [](const std::string& value) {
    SHostArg arg{};
    arg.m_pText = value.c_str();
    arg.m_dtDataType = kHostTypeText;
    return arg;
  };
  Guarded([&] { m_form.CallUnit(m_unit, kOpenFile, {text(gbPath), text(none), LogicalArg(false), LogicalArg(true)}); });
}

void CComponentCalls::Interface(const SInterfaceHolder& on, EInterfaceCommand command,
                                const std::vector<int>& numbers) {
  Log(command, numbers);
  CSupportLibrary* library = m_form.Runtime().EditorLibrary();
  const PFN_HOST_COMMAND function = library != nullptr ? library->Command(command) : nullptr;
  if (function == nullptr || on.IsEmpty()) return;
  void* block = on.object;
  std::vector<SHostArg> args(1);
  args[0].m_pBlock = &block;
  args[0].m_dtDataType = on.type;
  for (int number : numbers) args.push_back(IntArg(number));
  Guarded([&] {
    SHostArg result{};
    function(&result, int32_t(args.size()), args.data());
  });
}
