/*
 * Holds the library's descriptor as static tables and serves it to the host. GetNewInf first
 * composes the library through StartLibrary, then on its first call converts the tables' texts in
 * place, hooks in the command records and function table, and returns the address of g_libInfo.
 * From there the host reaches the data types, and through them the unit's members, events and
 * properties. The descriptor also carries the address of vexellib_ProcessNotifyLib, which answers
 * the host's later requests by code.
 */
#include "hostlib/LibraryDescriptor.h"

#include <iterator>

#include "hostlib/CommandRecords.h"
#include "hostlib/CommandTable.h"
#include "hostlib/ExtensionChannel.h"
#include "hostlib/DataTypes.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostText.h"
#include "hostlib/LibraryComposition.h"
#include "hostlib/UnitInterface.h"

namespace {

// The records' texts are written in UTF-8 and handed to the host as code
// page 936 bytes, converted once at start-up.
const char kEmpty[] = "";

constexpr uint32_t kEventState = 0xc0000000;
constexpr uint32_t kEventStateTextArgs = 0xc0000001;
constexpr uint32_t kEventStateKey = 0xc0000004;

// The argument arrays are not const, because start-up overwrites each name pointer with its
// converted text.
SEventArgInfo g_fontNameArgs[] = {{"字体名称", kEmpty, 0, kHostTypeText}};
SEventArgInfo g_fontSizeArgs[] = {{"字号", kEmpty, 0, kHostTypeInt}};
// Three events point to this array, so a change to its two arguments reaches all of them.
SEventArgInfo g_cellArgs[] = {{"单元格别名", kEmpty, 0, kHostTypeText}, {"单元格内容", kEmpty, 0, kHostTypeText}};
SEventArgInfo g_buttonArgs[] = {{"按钮别名", kEmpty, 0, kHostTypeText}};
SEventArgInfo g_keyArgs[] = {{"键代码", kEmpty, 0, kHostTypeInt}, {"Ctrl键被按下", kEmpty, 0, kHostTypeLogical}};
SEventArgInfo g_menuItemArgs[] = {{"菜单项标题", kEmpty, 0, kHostTypeText}};

// The number before each argument array is written by hand and must match that array's length: 2
// for g_cellArgs, 1 for g_buttonArgs, and 0 with a null pointer where an event has no arguments.
SEventInfo g_unitEvents[] = {
    {"组件鼠标左键被按下", kEmpty, kEventState, 0, nullptr, 0},
    {"组件被双击", kEmpty, kEventState, 0, nullptr, 0},
    {"组件鼠标左键被放开", kEmpty, kEventState, 0, nullptr, 0},
    {"字体被改变", kEmpty, kEventStateTextArgs, 1, g_fontNameArgs, 0},
    {"字号被改变", kEmpty, kEventStateTextArgs, 1, g_fontSizeArgs, 0},
    {"即将打开文件", kEmpty, kEventState, 0, nullptr, 0},
    {"打开文件完毕", kEmpty, kEventState, 0, nullptr, 0},
    {"即将保存文件", kEmpty, kEventState, 0, nullptr, 0},
    {"保存文件完毕", kEmpty, kEventState, 0, nullptr, 0},
    {"单元格结束编辑", kEmpty, kEventStateTextArgs, 2, g_cellArgs, 0},
    {"单元格开始编辑", kEmpty, kEventStateTextArgs, 2, g_cellArgs, 0},
    {"按钮对象被单击", kEmpty, kEventStateTextArgs, 1, g_buttonArgs, 0},
    {"单元格被单击", kEmpty, kEventState, 2, g_cellArgs, 0},
    {"组件按下某键", kEmpty, kEventStateKey, 2, g_keyArgs, 0},
    {"右键菜单被弹出", kEmpty, kEventState, 0, nullptr, 0},
    {"自定义右键菜单项被单击", kEmpty, kEventStateTextArgs, 1, g_menuItemArgs, 0},
};

constexpr int16_t kPropInt = 1001;
constexpr int16_t kPropLogical = 1003;
constexpr int16_t kPropText = 1005;
constexpr int16_t kPropMousePointer = 1011;

// The first eight are the host's standard window properties.
SPropertyInfo g_unitProperties[] = {
    {"左边", "left", nullptr, kPropInt, 0xe000, nullptr},
    {"顶边", "top", nullptr, kPropInt, 0xe000, nullptr},
    {"宽度", "width", nullptr, kPropInt, 0xe000, nullptr},
    {"高度", "height", nullptr, kPropInt, 0xe000, nullptr},
    {"标记", "tag", nullptr, kPropText, 0xe000, nullptr},
    {"可视", "visible", nullptr, kPropLogical, 0xe000, nullptr},
    {"禁止", "disable", nullptr, kPropLogical, 0xe000, nullptr},
    {"鼠标指针", "MousePointer", nullptr, kPropMousePointer, 0xe000, nullptr},
    {"文本框自动增高", "TextBoxAutoInc", kEmpty, kPropLogical, 0x8010, kEmpty},
    {"右键菜单", "ContextMenu", kEmpty, kPropLogical, 0x8000, kEmpty},
    {"工作表菜单", "WorkSheetMenu", kEmpty, kPropLogical, 0x8000, kEmpty},
    {"水平标尺", "HorRuler", kEmpty, kPropLogical, 0x8000, kEmpty},
    {"垂直标尺", "VerRuler", kEmpty, kPropLogical, 0x8000, kEmpty},
    {"打印参数设置对话框", "PrintSetupDlg", kEmpty, kPropLogical, 0x8010, kEmpty},
};

// The window unit's member commands, in the host's listing order.
const int32_t kUnitMembers[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   52,  10,  11,  12,  13,  14,  124, 15,
    16,  17,  18,  19,  20,  21,  22,  112, 120, 23,  204, 205, 206, 207, 208, 209, 210, 211,
    212, 213, 214, 277, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229,
    230, 231, 232, 233, 234, 242, 243, 273, 274, 275, 276, 281, 26,  53,  70,  138, 259, 282,
};

constexpr uint32_t kUnitTypeState = 0x80000040;
constexpr uint32_t kUnitBitmapId = 3000;


// The member, event and property counts come from std::size, so a new entry in those arrays is
// counted without a change here. Only the first record is spelled out; the whole array is passed
// to FillLibraryTypes at start-up.
SDataTypeInfo g_dataTypes[kDataTypeCount] = {
    {"zozi", "Vexel",
     "报告文档编辑组件：按页面编辑文字、表格、图形和图表，读入纯文本和RTF文档，存为本组件自己的.kdc格式。",
     int32_t(std::size(kUnitMembers)), kUnitMembers, kUnitTypeState, kUnitBitmapId, int32_t(std::size(g_unitEvents)),
     g_unitEvents, int32_t(std::size(g_unitProperties)), g_unitProperties, &GetUnitInterface, 0, nullptr},
};

// These names are handed out as bare addresses, so they need static storage that outlives the
// notify call.
const char kNotifyName[] = "vexellib_ProcessNotifyLib";
const char kStaticLibraryPath[] = "VexelLib\\VexelOCX2.lib";

// Not const, as start-up replaces three of its texts and sets the two command pointers, which are
// null until then.
SLibInfo g_libInfo = {
    kDescriptorFormat,
    kLibraryIdentity,
    4, 0, 0,  // library version
    3, 8,     // host version required
    3, 8,     // host core library version required
    "zozi支持库",
    1,
    "该支持库实现了对Korvelzozi的支持。",
    0x80000000,
    "Vexel",  // author
    kEmpty,   // postal code
    kEmpty,   // address
    kEmpty,   // telephone
    kEmpty,   // fax
    kEmpty,   // e-mail
    kEmpty,   // home page
    "祝您一帆风顺，心想事成",
    kDataTypeCount,
    g_dataTypes,
    0,
    kEmpty,
    kCommandCount,
    nullptr,  // the command records and
    nullptr,  // the function table, set at start-up
    0,
    kEmpty,
    &vexellib_ProcessNotifyLib,
    {0, 0, 0, 0, 0},
};

// Taking the array by reference lets N be deduced, so the loop covers exactly the entries the
// array has.
template <size_t N>
void ConvertNames(SEventArgInfo (&args)[N]) {
  // The converted pointer replaces its own source. A second pass would read code page 936 bytes as
  // UTF-8, so no array may come through here twice.
  for (SEventArgInfo& arg : args) arg.m_szName = ToHostText(arg.m_szName);
}

// Once, before the host reads anything.
void ConvertRecordTexts() {
  // Argument records are shared between events: each array once.
  ConvertNames(g_fontNameArgs);
  ConvertNames(g_fontSizeArgs);
  ConvertNames(g_cellArgs);
  ConvertNames(g_buttonArgs);
  ConvertNames(g_keyArgs);
  ConvertNames(g_menuItemArgs);
  // Only the events' own names are converted here; their argument names were done above, through
  // the arrays.
  for (SEventInfo& event : g_unitEvents) event.m_szName = ToHostText(event.m_szName);
  // The English names stay as written: they are ASCII, which has the same bytes in code page 936.
  for (SPropertyInfo& property : g_unitProperties) property.m_szName = ToHostText(property.m_szName);
  g_dataTypes[0].m_szName = ToHostText(g_dataTypes[0].m_szName);
  g_dataTypes[0].m_szExplain = ToHostText(g_dataTypes[0].m_szExplain);
  FillLibraryTypes(g_dataTypes);
  g_libInfo.m_szName = ToHostText(g_libInfo.m_szName);
  g_libInfo.m_szExplain = ToHostText(g_libInfo.m_szExplain);
  g_libInfo.m_szOther = ToHostText(g_libInfo.m_szOther);
}

}  // namespace

void StartLibrary() {
  // The initialiser of a local static runs once, and a thread that arrives meanwhile waits for it
  // to finish. The returned true only gives the static a value.
  static const bool composed = [] {
    ComposeLibrary();
    return true;
  }();
  (void)composed;
}

extern "C" const SLibInfo* GetNewInf() {
  StartLibrary();
  // A static initialiser again, so the in-place conversion cannot be repeated, and both command
  // pointers are set before a caller gets the address.
  static const SLibInfo* info = [] {
    ConvertRecordTexts();
    g_libInfo.m_pBeginCmdInfo = CommandRecords();
    g_libInfo.m_pCmdsFunc = CommandFunctionTable();
    return &g_libInfo;
  }();
  return info;
}

// The meaning of value1 depends on the code: a function's address for kLibSetHostNotify, the
// argument of RunExtension for kLibExtension, and unused otherwise. Addresses are returned as
// integers, and a code not listed is answered with -1.
intptr_t vexellib_ProcessNotifyLib(int32_t code, intptr_t value1, intptr_t) {
  switch (code) {
    case kLibCommandNames: {
      const CHostBuffer& names = CommandNameList();
      // An empty name list is answered with 0 instead of the buffer's address.
      return names.IsEmpty() ? 0 : reinterpret_cast<intptr_t>(names.Data());
    }
    case kLibNotifyName: return reinterpret_cast<intptr_t>(kNotifyName);
    case kLibStaticLibrary: return reinterpret_cast<intptr_t>(kStaticLibraryPath);
    case kLibSetHostNotify: SetHostNotify(reinterpret_cast<PFN_NOTIFY_HOST>(value1)); return 0;
    case kLibExtension: return RunExtension(value1);
    default: return -1;
  }
}
